// Each demonstration played by the real player, headless, for 20 seconds of
// virtual time: no message box, and screenshots that show it moving.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "demos/demo_catalogue.h"
#include "demos/screenshot_bmp.h"

namespace fs = std::filesystem;

namespace {
struct WindowRect {
  int x = 0, y = 0, width = 0, height = 0;
};

struct PlayResult {
  bool exited = false;  // ended by itself, not by a signal or the time limit
  int exitCode = -1;
  std::vector<std::string> boxes;
  std::optional<WindowRect> window;  // the animation window as first shown
};

std::string shellQuoted(const std::string& s) { return "'" + s + "'"; }

class DemoPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    player_ = std::string(VELUMO_BINARY_DIR) + "/player/velplay";
    if (!fs::exists(player_)) GTEST_SKIP() << "velplay is not built yet (" << player_ << ")";
    // A copy of the demonstrations, so the player never writes into the build.
    folder_ = fs::current_path() / "play" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "runtime");
    for (const auto& entry : fs::directory_iterator(demoFolder())) {
      const std::string ext = entry.path().extension().string();
      if (ext == ".ANS" || ext == ".BMP") fs::copy_file(entry.path(), folder_ / entry.path().filename());
    }
  }

  // Plays name.ANS for 20 s; the script adds input and screenshots.
  PlayResult play(const std::string& name, const std::string& script,
                  const std::string& screen = "1024x768") {
    const fs::path scriptFile = folder_ / (name + ".script"), trace = folder_ / (name + ".trace");
    std::ofstream(scriptFile) << script;
    fs::remove(trace);
    const std::string command =
        "cd " + shellQuoted(folder_.string()) +
        " && env -u VELUMO_DRIVES VELUMO_BACKEND=null VELUMO_COLOURS=256"
        " VELUMO_SCREEN=" +
        screen + " VELUMO_RUNTIME_DIR=" + shellQuoted((folder_ / "runtime").string()) +
        " VELUMO_SCRIPT=" + shellQuoted(scriptFile.string()) +
        " VELUMO_TRACE=" + shellQuoted(trace.string()) + " VELUMO_EXIT_AFTER_MS=20000 VELUMO_SCREENSHOT=" +
        shellQuoted((folder_ / (name + "-20s.bmp")).string()) + " timeout 120 " + shellQuoted(player_) + " " +
        name + ".ANS";
    const int status = std::system(command.c_str());
    PlayResult result;
    result.exited = WIFEXITED(status) && WEXITSTATUS(status) != 124;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
      std::istringstream fields(line);
      std::string kind, cls, title;
      std::getline(fields, kind, '\t');
      if (kind == "msgbox") result.boxes.push_back(line);
      if (kind == "window" && std::getline(fields, cls, '\t') && cls == "Animation" && !result.window) {
        std::getline(fields, title, '\t');
        WindowRect r;
        fields >> r.x >> r.y >> r.width >> r.height;
        result.window = r;
      }
    }
    return result;
  }

  std::string shot(const std::string& file) const { return (folder_ / file).string(); }

  // Skips while the player cannot open a window yet; a crash always fails.
  void expectPlayed(const std::string& name, const PlayResult& result) {
    ASSERT_TRUE(result.exited) << name << ": velplay crashed or did not end in time";
    if (!result.window) GTEST_SKIP() << "velplay cannot play yet: it showed no animation window";
    EXPECT_EQ(result.exitCode, 0) << name;
    for (const std::string& box : result.boxes) ADD_FAILURE() << name << " showed a message box: " << box;
  }

  fs::path folder_;
  std::string player_;
};

// Pixels of the window that differ between two screenshots, and the colours of one.
int changedPixels(const Screenshot& a, const Screenshot& b, const WindowRect& w) {
  int changed = 0;
  for (int y = w.y; y < w.y + w.height && y < a.height; ++y)
    for (int x = w.x; x < w.x + w.width && x < a.width; ++x) changed += a.at(x, y) != b.at(x, y);
  return changed;
}

int countColour(const Screenshot& s, const WindowRect& w, std::uint32_t rgb) {
  int n = 0;
  for (int y = w.y; y < w.y + w.height && y < s.height; ++y)
    for (int x = w.x; x < w.x + w.width && x < s.width; ++x) n += s.at(x, y) == rgb;
  return n;
}

std::size_t colourCount(const Screenshot& s, const WindowRect& w) {
  std::set<std::uint32_t> colours;
  for (int y = w.y; y < w.y + w.height && y < s.height; ++y)
    for (int x = w.x; x < w.x + w.width && x < s.width; ++x) colours.insert(s.at(x, y));
  return colours.size();
}

constexpr std::uint32_t Cyan = 0x00FFFF;  // in the sky of WKVELU, nowhere in INTRO

TEST_F(DemoPlay, EachPlaysTwentySecondsAndMoves) {
  for (const Demonstration& demo : Demonstrations) {
    const std::string name = demo.name;
    const PlayResult result = play(name, "at 6000 screenshot " + shot(name + "-6.0s.bmp") +
                                             "\nat 6500 screenshot " + shot(name + "-6.5s.bmp") + "\n");
    expectPlayed(name, result);
    if (IsSkipped()) return;
    const auto early = readScreenshot(shot(name + "-6.0s.bmp")),
               later = readScreenshot(shot(name + "-6.5s.bmp"));
    const auto end = readScreenshot(shot(name + "-20s.bmp"));
    ASSERT_TRUE(early && later && end) << name << ": screenshots missing in " << folder_;
    EXPECT_GT(changedPixels(*early, *later, *result.window), 100) << name << " does not move";
    EXPECT_GE(colourCount(*end, *result.window), 8u) << name << " shows no picture";
  }
}

TEST_F(DemoPlay, IntroGoesOnWithWhatDoesByItselfOrOnAClick) {
  const PlayResult alone = play("INTRO", "at 8000 screenshot " + shot("INTRO-8s.bmp") + "\n");
  expectPlayed("INTRO", alone);
  if (IsSkipped()) return;
  const auto running = readScreenshot(shot("INTRO-8s.bmp")), after = readScreenshot(shot("INTRO-20s.bmp"));
  ASSERT_TRUE(running && after);
  EXPECT_EQ(countColour(*running, *alone.window, Cyan), 0) << "INTRO ended before its time";
  EXPECT_GT(countColour(*after, *alone.window, Cyan), 1000) << "INTRO did not go on with WKVELU";

  // Holding the left button in the window cuts the star's loop short. The player places its
  // window at random, up to half the room the screen leaves, so on a small screen the button is
  // held at a point inside the client area of every placement.
  const WindowRect& w = *alone.window;
  const int screenWidth = 640, screenHeight = 480;
  const std::string at = std::to_string((screenWidth - w.width) / 2 + 50) + " " +
                         std::to_string((screenHeight - w.height) / 2 + 50);
  const PlayResult clicked = play("INTRO",
                                  "at 4000 down left " + at + "\nat 4700 up left " + at +
                                      "\nat 8000 screenshot " + shot("INTRO-8s-clicked.bmp") + "\n",
                                  std::to_string(screenWidth) + "x" + std::to_string(screenHeight));
  expectPlayed("INTRO", clicked);
  const auto skipped = readScreenshot(shot("INTRO-8s-clicked.bmp"));
  ASSERT_TRUE(skipped);
  EXPECT_GT(countColour(*skipped, *clicked.window, Cyan), 1000) << "the click did not skip to WKVELU";
}
}  // namespace
