// The player from start to end on the null backend: which file it plays,
// the window of each mode, and the ends without a window.
#include <sys/stat.h>
#include <w16/automation.h>

#include <filesystem>
#include <fstream>

#include "engine/engine.h"
#include "player/player.h"
#include "seqfile/bmp_builder.h"
#include "seqfile/seqfile_fixture.h"
#include "seqfile/sequence_bytes.h"

namespace {

class PlayerStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    w16::automation::reset();
    w16::gdi::resetDisplay(640, 480, 256);
    w16::clearMessageBoxes();
    FrameDC = nullptr;
  }

  // A sequence and its one frame in folder `where` ("" the root of D:).
  void writeSequence(const std::string& name, BYTE playFlags = 0, const std::string& where = "") {
    SequenceHeader h = sequenceHeader(1);
    h.playFlags = playFlags;
    h.windowWidth = 400;
    h.windowHeight = 250;
    std::strcpy(h.title, "Ball");
    std::strcpy(h.nextFile, "NOSUCHPROGRAM.EXE");
    folder.write(where + name, sequenceBytes(h, {frameRecord("F%D.BMP")}));
    BmpSpec frame;
    frame.width = 20, frame.height = 10;
    folder.write(where + "F0.BMP", makeBmp(frame));
  }

  // Runs the player; `whileShown` sees its window once it waits for input, then it is closed.
  int play(const char* commandLine, std::function<void(HWND)> whileShown = {}, HINSTANCE previous = nullptr) {
    w16::automation::callback([whileShown] {
      HWND window = FindWindow(AnimationClassName, nullptr);
      Shown = bool(window);
      if (window && whileShown) whileShown(window);
      if (IsWindow(window)) DestroyWindow(window);
    });
    Shown = false;
    return playerMain(HINSTANCE(WORD(1)), previous, commandLine);
  }

  static inline bool Shown = false;
  ScratchFolder folder;
};

TEST_F(PlayerStartup, CommandLineIsTheWholePathElseTheFirstSequenceOfTheFolder) {
  writeSequence("INTRO.ANS");
  writeSequence("BALL.ANS", 0, "ANIM/");
  writeSequence("MY SHOW.ANS", 0, "SHOWS/");
  struct Case {
    std::string commandLine;
    const char* played;
  } cases[] = {
      {"D:\\ANIM\\BALL.ANS", "D:\\ANIM\\BALL.ANS"},
      {"d:\\anim\\ball.ans", "d:\\anim\\ball.ans"},
      {"D:\\SHOWS\\MY SHOW.ANS", "D:\\SHOWS\\MY SHOW.ANS"},  // blanks belong to the path
      {"D:\\ANIM\\BALL.ANS -fast", "INTRO.ANS"},             // used whole: no such file
      {" D:\\ANIM\\BALL.ANS", "INTRO.ANS"},
      {"", "INTRO.ANS"},
      {"D:\\ANIM\\MISSING.ANS", "INTRO.ANS"},
      {"D:\\" + std::string(60, 'A') + ".ANS", "INTRO.ANS"},  // longer than 63 characters
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(findSequenceFile(c.commandLine.c_str())) << c.commandLine;
    EXPECT_STREQ(PathBuffer, c.played) << c.commandLine;
  }
}

TEST_F(PlayerStartup, NoSequenceEndsAtOnceWithMinusOneAndNothingCreated) {
  EXPECT_EQ(play(""), -1);
  EXPECT_EQ(play("D:\\MISSING.ANS"), -1);
  EXPECT_FALSE(Shown);
  EXPECT_FALSE(FrameDC);
  EXPECT_TRUE(w16::shownMessageBoxes().empty());
  EXPECT_EQ(w16::automation::pending(), 2);  // nobody waited for input
}

TEST_F(PlayerStartup, NormalWindowSitsInTheUpperLeftWithTheStoredClientSize) {
  writeSequence("BALL.ANS");
  for (int run = 0; run < 5; ++run) {
    w16::automation::reset();
    RECT outer{}, client{};
    BOOL iconic = TRUE, visible = FALSE;
    EXPECT_EQ(play("D:\\BALL.ANS",
                   [&](HWND w) {
                     GetWindowRect(w, &outer);
                     GetClientRect(w, &client);
                     iconic = IsIconic(w);
                     visible = IsWindowVisible(w);
                   }),
              0);
    ASSERT_TRUE(Shown);
    EXPECT_GE(outer.left, 0);
    EXPECT_LE(outer.left, 119);  // (640 - 400) / 2 - 1
    EXPECT_GE(outer.top, 0);
    EXPECT_LE(outer.top, 114);  // (480 - 250) / 2 - 1
    EXPECT_EQ(client.right, 400);
    EXPECT_EQ(client.bottom, 250);
    EXPECT_FALSE(iconic);
    EXPECT_TRUE(visible);
    EXPECT_FALSE(SaverMode);
  }
  EXPECT_FALSE(FrameDC);  // freed at the end
  EXPECT_EQ(FrameCount, 0);
}

TEST_F(PlayerStartup, ScreenSaverStartsAsAFullScreenIcon) {
  writeSequence("SAVER.ANS", playFlag::screenSaver);
  RECT outer{};
  BOOL iconic = FALSE;
  i16 width = 0, height = 0;
  EXPECT_EQ(play("D:\\SAVER.ANS",
                 [&](HWND w) {
                   iconic = IsIconic(w);
                   width = ScreenWidth;
                   height = ScreenHeight;
                   ShowWindow(w, SW_SHOWNORMAL);  // back to the place it was created at
                   GetWindowRect(w, &outer);
                 }),
            0);
  ASSERT_TRUE(Shown);
  EXPECT_TRUE(iconic);
  EXPECT_TRUE(SaverMode);
  EXPECT_EQ(outer.left, 0);
  EXPECT_EQ(outer.top, 0);
  EXPECT_EQ(outer.right, 640);
  EXPECT_EQ(outer.bottom, 480);
  EXPECT_EQ(width, 641);
  EXPECT_EQ(height, 481);
  EXPECT_EQ(Sequence.leftButtonStops, 1);
  EXPECT_FALSE(JournalHookInstalled);  // removed at the end
}

TEST_F(PlayerStartup, SecondScreenSaverEndsWithoutAWindow) {
  writeSequence("SAVER.ANS", playFlag::screenSaver);
  play("D:\\SAVER.ANS", {}, HINSTANCE(WORD(1)));
  EXPECT_FALSE(Shown);
  EXPECT_EQ(w16::automation::pending(), 1);
  EXPECT_FALSE(FrameDC);
}

// A later player whose first never recorded the class (it ended, or started
// at the same moment), or recorded one that is refused, registers the class
// itself and plays: it never ends without a window and without a word.
TEST_F(PlayerStartup, ALaterPlayerWithoutAUsableClassRecordRegistersTheClassItself) {
  const std::string runtime = folder.host("runtime");
  setenv("VELUMO_RUNTIME_DIR", runtime.c_str(), 1);
  writeSequence("BALL.ANS");
  const char* records[] = {
      "",
      "Animation\t0\tANIMATION\t0\t2000000000\t0\n",
      "Animation\t0\tANIMATION\t-1\t0\t0\n",
      "Animation\t0\tNOSUCHPROC\t0\t0\t0\n",
  };
  for (const char* record : records) {
    std::filesystem::remove_all(runtime);
    ::mkdir(runtime.c_str(), 0700);
    if (*record) std::ofstream(runtime + "/classes-test_player.txt") << record;
    UnregisterClass(AnimationClassName, HINSTANCE());
    w16::clearMessageBoxes();
    play("D:\\BALL.ANS", {}, HINSTANCE(WORD(1)));
    EXPECT_TRUE(Shown) << record;
    EXPECT_TRUE(w16::shownMessageBoxes().empty()) << record;
  }
  unsetenv("VELUMO_RUNTIME_DIR");
}

TEST_F(PlayerStartup, FailedLoadShowsItsMessageAndCreatesNoWindow) {
  folder.write("BAD.ANS", "not a sequence");
  play("D:\\BAD.ANS");
  EXPECT_FALSE(Shown);
  ASSERT_EQ(w16::shownMessageBoxes().size(), 1u);
  EXPECT_EQ(w16::shownMessageBoxes()[0].text, "Unknown file format");
  EXPECT_EQ(w16::shownMessageBoxes()[0].caption, "D:\\BAD.ANS");
}

// Each text field ends within its 64 bytes, also when a file fills them all.
TEST_F(PlayerStartup, TextFieldsWithoutTheirZeroEndAtSixtyThreeCharacters) {
  SequenceHeader h = sequenceHeader(1);
  h.backgroundColour = -1;
  std::memset(h.title, 'T', sizeof h.title);
  std::memset(h.backgroundBitmap, 'B', sizeof h.backgroundBitmap);
  std::memset(h.nextFile, 'N', sizeof h.nextFile);
  folder.write("FULL.ANS", sequenceBytes(h, {frameRecord("F0.BMP")}));
  BmpSpec frame;
  frame.width = 20, frame.height = 10;
  folder.write("F0.BMP", makeBmp(frame));
  char caption[200] = {};
  play("D:\\FULL.ANS", [&](HWND w) { GetWindowText(w, caption, sizeof caption); });
  ASSERT_TRUE(Shown);
  EXPECT_EQ(std::string(caption), std::string(63, 'T'));
  EXPECT_EQ(std::string(Sequence.backgroundBitmap), std::string(63, 'B'));
  EXPECT_EQ(std::string(Sequence.nextFile), std::string(63, 'N'));
}

TEST_F(PlayerStartup, ClosingTheWindowByHandNeverStartsTheEndProgram) {
  writeSequence("END.ANS", playFlag::useCycleProgram | continueMode::startProgram);
  play("D:\\END.ANS", [](HWND w) { SendMessage(w, WM_SYSCOMMAND, SC_CLOSE, 0); });
  EXPECT_TRUE(Shown);
  EXPECT_EQ(Sequence.playFlags & (playFlag::useCycleProgram | continueMode::startProgram), 0);
}

}  // namespace
