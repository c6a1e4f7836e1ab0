// The editor from entry to end: the splash, the caption of each instance
// (also as two real processes), and the command line that only plays.
#include <sys/wait.h>
#include <w16/automation.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "editor/editor_fixture.h"
#include "engine/engine.h"
#include "seqfile/bmp_builder.h"
#include "seqfile/seqfile_fixture.h"
#include "seqfile/sequence_bytes.h"

namespace {

// Each test runs velumoMain inside the test process, so velumoMain returns only once its windows
// are gone. Automation callbacks play the user. SetUp resets the display, the automation state and
// the list of message boxes, because all three outlive a single test.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w16::gdi::resetDisplay(1024, 768, 256);
    w16::automation::reset();
    w16::clearMessageBoxes();
  }

  void writeSequence(const std::string& name) {
    // One frame, so one file is enough: the record's pattern F%D.BMP stands for F0.BMP, written
    // below.
    SequenceHeader h = sequenceHeader(1);
    std::strcpy(h.title, "Ball");
    folder.write(name, sequenceBytes(h, {frameRecord("F%D.BMP")}));
    BmpSpec frame;
    frame.width = 20, frame.height = 10;
    folder.write("F0.BMP", makeBmp(frame));
  }

  // velumoMain with `whileRunning` called once it waits for input; the
  // windows it finds are closed afterwards.
  int runEditor(const std::string& commandLine, const std::function<void()>& whileRunning) {
    // The callback is queued before velumoMain is called, because that call blocks until the
    // editor ends.
    w16::automation::callback([whileRunning] {
      whileRunning();
      if (HWND about = FindWindow("#32770", nullptr); about && IsWindowVisible(about))
        SendMessage(about, WM_LBUTTONDOWN, 0, 0);
      // Closing waits for a second callback, so the click on the splash is dealt with first. Which
      // of the two windows exists depends on the command line, hence both lookups.
      w16::automation::callback([] {
        if (HWND w = FindWindow(AnimationClassName, nullptr)) DestroyWindow(w);
        if (HWND w = FindWindow(MainClassName, nullptr)) DestroyWindow(w);
      });
    });
    return velumoMain(HINSTANCE(WORD(1)), HINSTANCE(), commandLine.c_str(), SW_SHOWNORMAL);
  }

  ScratchFolder folder;
};

TEST_F(StartupTest, CaptionsNumberTheInstancesUpToNine) {
  // velumoMain does not run in this test, so the instance handle is set by hand.
  EditorInstance = HINSTANCE(WORD(1));
  // Entry 0 is a filler, since instances count from 1. From the tenth on there is no number word,
  // and the caption keeps its trailing space.
  const char* expected[] = {
      "",           "Velumo ONE",   "Velumo TWO",   "Velumo THREE", "Velumo FOUR", "Velumo FIVE",
      "Velumo SIX", "Velumo SEVEN", "Velumo EIGHT", "Velumo NINE",  "Velumo ",     "Velumo "};
  for (int n = 1; n <= 11; ++n) {
    char caption[24];
    mainCaption(n, caption, sizeof caption);
    EXPECT_STREQ(caption, expected[n]) << n;
  }
}

TEST_F(StartupTest, TheSplashClosesItselfAndTheMainWindowStays) {
  // All three start false, so a callback that never runs fails the test.
  bool splash = false, mainShown = false, splashGone = false;
  w16::automation::callback([&] {
    HWND about = FindWindow("#32770", nullptr);
    splash = about && IsWindowVisible(about);
    mainShown = IsWindowVisible(FindWindow(MainClassName, nullptr));
  });
  // Nothing clicks the splash here, unlike in runEditor, so it must have gone by itself by now.
  // Destroying the main window then lets velumoMain return.
  w16::automation::at(4000, [&] {
    HWND about = FindWindow("#32770", nullptr);
    splashGone = !about || !IsWindowVisible(about);
    DestroyWindow(FindWindow(MainClassName, nullptr));
  });
  EXPECT_EQ(velumoMain(HINSTANCE(WORD(1)), HINSTANCE(), "", SW_SHOWNORMAL), 0);
  EXPECT_TRUE(splash);
  EXPECT_TRUE(mainShown);
  EXPECT_TRUE(splashGone);
  EXPECT_FALSE(MainWindow);
}

TEST_F(StartupTest, ASequenceOnTheCommandLineOnlyPlays) {
  writeSequence("BALL.ANS");
  // Both flags start at the opposite of what is expected, so they prove that the callback ran.
  bool main = true, animation = false;
  EXPECT_EQ(runEditor("D:\\BALL.ANS",
                      [&] {
                        main = bool(FindWindow(MainClassName, nullptr));
                        animation = bool(FindWindow(AnimationClassName, nullptr));
                      }),
            0);
  EXPECT_FALSE(main);
  EXPECT_TRUE(animation);
  EXPECT_EQ(FrameCount, 0);  // freed when the window closed
  EXPECT_TRUE(w16::shownMessageBoxes().empty());
}

// Colours of the 256-colour palette that no static colour matches: the
// frames read before any canvas exists still keep them.
TEST_F(StartupTest, A256ColourSequenceOnTheCommandLinePlaysInItsOwnColours) {
  // RGBQUAD lists blue, green, red: entry 1, {64, 96, 192}, is the RGB(192, 96, 64) expected on
  // the left. No pixel uses entry 0, the white.
  const std::vector<RGBQUAD> colours{{255, 255, 255, 0}, {64, 96, 192, 0}, {96, 160, 64, 0}};
  SequenceHeader h = sequenceHeader(1);
  folder.write("COLOURS.ANS", sequenceBytes(h, {frameRecord("C%D.BMP")}));
  BmpSpec frame;
  frame.width = 30, frame.height = 10;
  frame.colours = colours;
  // Columns 0 to 14 get palette index 1 and columns 15 to 29 index 2. The probes at 5 and 20
  // therefore land in different halves.
  frame.pixel = [](int x, int) { return DWORD(1 + x / 15); };
  folder.write("C0.BMP", makeBmp(frame));
  COLORREF left = 0, right = 0;
  // Some ticks in, the frame has been drawn.
  w16::automation::at(600, [&] {
    HWND preview = FindWindow(AnimationClassName, nullptr);
    HDC dc = GetDC(preview);
    left = GetPixel(dc, h.startX + 5, h.startY + 5);
    right = GetPixel(dc, h.startX + 20, h.startY + 5);
    ReleaseDC(preview, dc);
    DestroyWindow(preview);
  });
  EXPECT_EQ(velumoMain(HINSTANCE(WORD(1)), HINSTANCE(), "D:\\COLOURS.ANS", SW_SHOWNORMAL), 0);
  EXPECT_EQ(left, RGB(192, 96, 64));
  EXPECT_EQ(right, RGB(64, 160, 96));
}

TEST_F(StartupTest, AnUnusableCommandLineStartsTheEditor) {
  writeSequence("BALL.ANS");
  folder.write("BROKEN.ANS", "not a sequence");
  // A sequence whose path has exactly 63 characters plays; one character more
  // is no path, even though its first 63 name that sequence.
  std::string dirs;
  // Six folders of eight letters and a slash make 54 characters; with "D:\" (3) and "BB.ANS" (6)
  // the path has 63.
  for (char c = 'A'; c < 'G'; ++c) dirs += std::string(8, c) + "/";
  folder.write(dirs + "BB.ANS", folder.read("BALL.ANS"));
  // The copied sequence names its frame without a folder, so the frame is copied beside it.
  folder.write(dirs + "F0.BMP", folder.read("F0.BMP"));
  std::string path63 = "D:\\" + dirs + "BB.ANS";
  std::replace(path63.begin(), path63.end(), '/', '\\');
  ASSERT_EQ(path63.size(), 63u);
  bool played = false;
  runEditor(path63, [&] { played = bool(FindWindow(AnimationClassName, nullptr)); });
  EXPECT_TRUE(played);
  const std::string tooLong = path63 + "X";
  // The last line starts with the name of a sequence that exists; the text after it is what makes
  // it unusable.
  for (const std::string& line : {std::string("D:\\MISSING.ANS"), std::string("D:\\BROKEN.ANS"), tooLong,
                                  std::string("D:\\BALL.ANS -fast")}) {
    w16::automation::reset();  // a new process: no classes yet
    bool main = false, animation = true;
    runEditor(line, [&] {
      main = bool(FindWindow(MainClassName, nullptr));
      animation = bool(FindWindow(AnimationClassName, nullptr));
    });
    EXPECT_TRUE(main) << line;
    EXPECT_FALSE(animation) << line;
  }
  EXPECT_TRUE(w16::shownMessageBoxes().empty());
}

// Two real editors sharing one runtime folder: the second reads the first's
// number.
TEST(TwoInstances, TheSecondEditorIsNumberTwo) {
  const std::string velumo = std::string(VELUMO_BINARY_DIR) + "/editor/velumo";
  ASSERT_TRUE(std::filesystem::exists(velumo));
  // The process id keeps test runs at the same time out of each other's folder.
  const auto scratch =
      std::filesystem::temp_directory_path() / ("velumo-instances-" + std::to_string(getpid()));
  std::filesystem::create_directories(scratch / "runtime");
  // The string ends in an open VELUMO_TRACE= so that each command can add its own trace file,
  // while the runtime folder stays common to both.
  const std::string env =
      "VELUMO_BACKEND=null VELUMO_RUNTIME_DIR=" + (scratch / "runtime").string() + " VELUMO_TRACE=";
  // The & lets std::system return at once. The 4000 ms of real time keep the first editor alive
  // while the second starts; if it had ended, there would be no first number to read.
  const std::string first = env + (scratch / "first.txt").string() +
                            " VELUMO_CLOCK=real VELUMO_EXIT_AFTER_MS=4000 " + velumo + " &";
  // With the command in the background, 0 says only that the shell launched it. The trace checks
  // below tell whether the editor worked.
  ASSERT_EQ(std::system(first.c_str()), 0);
  // The first has registered and shown its window once its trace says so.
  for (int i = 0; i < 100 && !std::filesystem::exists(scratch / "first.txt"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Without an &, this call returns only after the second editor has ended, so its trace needs no
  // waiting loop.
  const std::string second = env + (scratch / "second.txt").string() + " VELUMO_EXIT_AFTER_MS=500 " + velumo;
  EXPECT_EQ(std::system(second.c_str()), 0);
  // The file is opened afresh on each call, and a missing one reads as an empty string, which lets
  // the loop below poll it.
  auto read = [&](const char* name) {
    std::ifstream in(scratch / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // Waits at most 100 x 100 ms, ten seconds, for the first editor to log its exit, so that its
  // folder is not removed while it still writes there.
  for (int i = 0; i < 100 && read("first.txt").find("exit\t") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_NE(read("first.txt").find("window\tAnimator\tVelumo ONE\t"), std::string::npos) << read("first.txt");
  EXPECT_NE(read("second.txt").find("window\tAnimator\tVelumo TWO\t"), std::string::npos)
      << read("second.txt");
  std::filesystem::remove_all(scratch);
}

}  // namespace
