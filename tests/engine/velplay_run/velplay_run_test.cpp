// The real player, headless: a sequence made here, played by velplay on the
// null backend with a script, its screenshot read back.

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "indexed_screenshot.h"
#include "run_program.h"
#include "seqfile/seqfile_fixture.h"

namespace {

constexpr COLORREF Blue = RGB(0, 0, 255);
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Yellow = RGB(255, 255, 0);

class VelplayRunTest : public SeqfileTest {
 protected:
  // BALL.ANS: 200 x 100, blue, a red 16 x 16 ball with a yellow centre and
  // white (transparent) corners, starting at (20, 30), 4 pixels a tick.
  void writeBallSequence() {
    restartProgram(SeqfileProgram::Editor, 256);
    ColourMode = 16;
    buildPalette();
    FrameWidth = FrameHeight = 16;
    FrameCount = 1;
    FrameBitmaps[0] = CreateCompatibleBitmap(FrameDC, 16, 16);
    SelectObject(FrameDC, FrameBitmaps[0]);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const bool corner = (x < 3 || x > 12) && (y < 3 || y > 12);
        const bool centre = x >= 6 && x < 10 && y >= 6 && y < 10;
        SetPixel(FrameDC, x, y, corner ? RGB(255, 255, 255) : centre ? Yellow : Red);
      }
    std::strcpy(FrameRecords[0].fileName, "BALL0.BMP");
    setPath("BALL0.BMP");
    ASSERT_EQ(writeFrameFile(0), 1);
    Sequence = newSequenceHeader();
    Sequence.sequenceDefined = 1;
    Sequence.windowWidth = 200;
    Sequence.windowHeight = 100;
    Sequence.startX = 20;
    Sequence.startY = 30;
    Sequence.stepX = 4;
    Sequence.cycleDelay = 0;
    Sequence.motionDelay = 0;
    Sequence.backgroundColour = 4;
    std::strcpy(Sequence.title, "Ball");
    setPath("BALL.ANS");
    ASSERT_EQ(saveSequence(), 1);
  }

  // Runs velplay in the scratch folder (headless, or on the SDL backend in
  // a virtual X display); its exit code.
  int runPlayer(const std::string& script, int exitAfterMs, bool underX = false) {
    std::vector<std::string> env{underX ? "VELUMO_BACKEND=sdl" : "VELUMO_BACKEND=null"};
    for (auto& s : scriptSettings(folder.host("run.script"), script, exitAfterMs)) env.push_back(s);
    for (const std::string& s :
         {"VELUMO_SCREENSHOT=" + folder.host("end.bmp"), "VELUMO_TRACE=" + folder.host("trace.txt"),
          "VELUMO_RUNTIME_DIR=" + folder.host("runtime"), std::string("VELUMO_SCREEN=640x480")})
      env.push_back(s);
    // The host's desktop libraries keep memory to the end; not ours to report.
    if (underX) env.emplace_back("ASAN_OPTIONS=detect_leaks=0");
    std::vector<std::string> args{VELPLAY_PATH, "BALL.ANS"};
    if (underX) args.insert(args.begin(), {"xvfb-run", "-a", "-s", "-screen 0 1024x768x24"});
    return runProgram(args, env, folder.host(""));
  }

  // The client area: where the blue background is.
  static RECT clientOf(const IndexedScreenshot& shot) { return shot.bounds(Blue); }
};

TEST_F(VelplayRunTest, PlaysTheBallAcrossItsWindow) {
  writeBallSequence();
  ASSERT_EQ(runPlayer("at 560 screenshot early.bmp\nat 1110 screenshot later.bmp\n", 1500), 0)
      << folder.read("trace.txt");

  const std::string trace = folder.read("trace.txt");
  EXPECT_NE(trace.find("window\tAnimation\tBall\t"), std::string::npos) << trace;

  IndexedScreenshot early, later;
  ASSERT_TRUE(early.load(folder.host("early.bmp")));
  ASSERT_TRUE(later.load(folder.host("later.bmp")));
  const RECT client = clientOf(early);
  EXPECT_EQ(client.right - client.left, 200);
  EXPECT_EQ(client.bottom - client.top, 100);

  // About 18 ticks a second, 4 pixels each: 10 ticks by 560 ms, 20 by 1110 ms.
  const RECT ballEarly = early.bounds(Red), ballLater = later.bounds(Red);
  EXPECT_EQ(ballEarly.right - ballEarly.left, 16);
  EXPECT_EQ(ballEarly.top - client.top, 30);
  EXPECT_EQ(ballEarly.left - client.left, 20 + 4 * 10);
  EXPECT_EQ(ballLater.left - client.left, 20 + 4 * 20);
  EXPECT_EQ(later.bounds(Yellow).left - ballLater.left, 6);
  // The white corners let the background through, and the old place is clean.
  EXPECT_EQ(later.at(ballLater.left, ballLater.top), Blue);
  EXPECT_EQ(later.at(ballEarly.left + 8, ballEarly.top + 8), Blue);
}

TEST_F(VelplayRunTest, ClosingTheWindowEndsThePlayer) {
  writeBallSequence();
  EXPECT_EQ(runPlayer("at 300 quit\n", 5000), 0);
  const std::string trace = folder.read("trace.txt");
  EXPECT_NE(trace.find("exit\t0"), std::string::npos) << trace;
}

TEST_F(VelplayRunTest, PlaysOnTheSdlBackendInAVirtualDisplay) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  writeBallSequence();
  ASSERT_EQ(runPlayer("", 1500, true), 0) << folder.read("trace.txt");
  IndexedScreenshot shot;
  ASSERT_TRUE(shot.load(folder.host("end.bmp")));
  const RECT client = clientOf(shot);
  EXPECT_EQ(client.right - client.left, 200);
  EXPECT_EQ(client.bottom - client.top, 100);
  // Real time: the ball stands somewhere on its row.
  const RECT ball = shot.bounds(Red);
  EXPECT_EQ(ball.top - client.top, 30);
  EXPECT_EQ(ball.bottom - ball.top, 16);
  EXPECT_GT(ball.right, ball.left);
}

}  // namespace
