// The real editor end to end: a new 40 x 30 frame, a few red pixels, the
// Window dialog taken as it comes, Run; the preview's screenshot shows the
// frame's red pixels at the starting point over the black background, with
// the white of the frame transparent. Headless with a script, and on the SDL
// backend in a virtual X display driven by xdotool (drive_sdl.sh).
#include <gtest/gtest.h>
#include <unistd.h>
#include <w16/types.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "indexed_screenshot.h"
#include "run_program.h"

namespace {

constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Black = RGB(0, 0, 0);

// The main window stands at the screen's top-left corner; its client area
// starts 4 pixels in and 41 down (frame, caption, menu bar). The About box
// of the start closes itself before 4 seconds.
constexpr char Script[] = R"(at 4000 key alt+f
at 4200 key N
at 4600 key TAB
at 4700 type 40
at 4800 key TAB
at 4900 type 30
at 5000 key ENTER
at 5500 click left 43 164
at 5600 click left 100 130
at 5700 click left 108 130
at 5800 click left 116 138
at 6500 key alt+a
at 6700 key W
at 7100 key ENTER
at 7500 key F9
)";

class VelumoRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/velumo-run-XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::string host(const std::string& name) const { return folder + "/" + name; }
  std::string read(const std::string& name) const {
    std::ifstream in(host(name));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  int runEditor(int exitAfterMs, bool underX) {
    std::vector<std::string> env{underX ? "VELUMO_BACKEND=sdl" : "VELUMO_BACKEND=null"};
    for (auto& s : scriptSettings(host("run.script"), Script, exitAfterMs)) env.push_back(s);
    for (const std::string& s :
         {"VELUMO_SCREENSHOT=" + host("end.bmp"), "VELUMO_TRACE=" + host("trace.txt"),
          "VELUMO_RUNTIME_DIR=" + host("runtime"), std::string("VELUMO_SCREEN=1024x768")})
      env.push_back(s);
    // The host's desktop libraries keep memory to the end; not ours to report.
    if (underX) env.emplace_back("ASAN_OPTIONS=detect_leaks=0");
    std::vector<std::string> args{VELUMO_PATH};
    if (underX)
      args = {"xvfb-run",
              "-a",
              "-s",
              "-screen 0 1280x1024x24",
              VELUMO_SOURCE_DIR "/tests/editor/animation/velumo_run/drive_sdl.sh",
              VELUMO_PATH};
    return runProgram(args, env, folder);
  }

  // The preview's client origin from the trace line of its window, whose
  // client area is 400 x 250 (the Window dialog's defaults).
  bool previewOrigin(POINT& origin) const {
    std::istringstream lines(read("trace.txt"));
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("window\tAnimation\t", 0) != 0) continue;
      std::istringstream fields(line);
      std::string kind, cls, title;
      int x = 0, y = 0, w = 0, h = 0;
      std::getline(fields, kind, '\t');
      std::getline(fields, cls, '\t');
      std::getline(fields, title, '\t');
      fields >> x >> y >> w >> h;
      const int border = (w - 400) / 2;
      origin = POINT{x + border, y + h - border - 250};
      return true;
    }
    return false;
  }

  void expectFrameInPreview() {
    IndexedScreenshot shot;
    ASSERT_TRUE(shot.load(host("end.bmp"))) << read("trace.txt");
    POINT o;
    ASSERT_TRUE(previewOrigin(o)) << read("trace.txt");
    // Frame pixels (2, 2), (3, 2) and (4, 3) are red, the rest white; the
    // picture stands at (200, 100).
    EXPECT_EQ(shot.at(o.x + 202, o.y + 102), Red);
    EXPECT_EQ(shot.at(o.x + 203, o.y + 102), Red);
    EXPECT_EQ(shot.at(o.x + 204, o.y + 103), Red);
    EXPECT_EQ(shot.at(o.x + 201, o.y + 102), Black) << "white is transparent";
    EXPECT_EQ(shot.at(o.x + 10, o.y + 10), Black);
    EXPECT_EQ(shot.at(o.x + 399, o.y + 249), Black);
  }

  std::string folder;
};

TEST_F(VelumoRunTest, ANewFrameRunsInThePreviewHeadless) {
  ASSERT_EQ(runEditor(8500, false), 0) << read("trace.txt");
  EXPECT_NE(read("trace.txt").find("window\tAnimation\tAnimation\t"), std::string::npos) << read("trace.txt");
  expectFrameInPreview();
}

// The same driven by xdotool in real time.
TEST_F(VelumoRunTest, ANewFrameRunsInThePreviewOnTheSdlBackend) {
  if (std::system("command -v xvfb-run xdotool > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "no xvfb-run or xdotool";
  ASSERT_EQ(runEditor(16000, true), 0) << read("trace.txt");
  expectFrameInPreview();
}

}  // namespace
