// A sequence's way through the real programs, headless: velumo makes two
// frames (New, points drawn, Insert and Copy), takes the Window dialog as it
// comes and saves all frames and the sequence; velplay plays it; a second
// velumo opens it and saves it all again.
#include <gtest/gtest.h>
#include <w16/types.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

// The main window stands at the screen's top-left corner. File menu items
// are reached with DOWN from "&New...": Save all Frames is 4 down, Open
// Sequence 5, Save Sequence 6. The colour bar's red is at (44, 164), its
// yellow at (44, 228); canvas cells are 8 pixels from (85, 114).
constexpr char MakeScript[] = R"(at 3100 key alt+f
at 3200 key N
at 3600 key TAB
at 3700 type 40
at 3800 key TAB
at 3900 type 30
at 4100 key ENTER
at 4500 click left 44 164
at 4600 click left 113 130
at 4700 click left 121 138
at 4800 click left 161 202
# Sequence > Insert and Copy; then frame 1 gets yellow points
at 4900 click left 178 30
at 5000 key C
at 5200 click left 153 61
at 5300 click left 44 228
at 5400 click left 129 146
at 5500 click left 169 170
at 5550 click left 85 61
# Animation > Window..., OK
at 5700 key alt+a
at 5800 key W
at 6100 key ENTER
# File > Save all Frames, OK
at 6300 key alt+f
at 6400 key DOWN
at 6450 key DOWN
at 6500 key DOWN
at 6550 key DOWN
at 6700 key ENTER
at 7000 key ENTER
# File > Save Sequence... as SEQ.ANS
at 7300 key alt+f
at 7400 key DOWN
at 7450 key DOWN
at 7500 key DOWN
at 7550 key DOWN
at 7600 key DOWN
at 7650 key DOWN
at 7800 key ENTER
at 8100 type SEQ.ANS
at 8200 key ENTER
at 8600 key alt+f
at 8700 key Q
)";

constexpr char ResaveScript[] = R"(# File > Open Sequence... SEQ.ANS
at 3100 key alt+f
at 3200 key DOWN
at 3250 key DOWN
at 3300 key DOWN
at 3350 key DOWN
at 3400 key DOWN
at 3500 key ENTER
at 3900 type SEQ.ANS
at 4000 key ENTER
# File > Save all Frames, OK
at 4400 key alt+f
at 4500 key DOWN
at 4550 key DOWN
at 4600 key DOWN
at 4650 key DOWN
at 4800 key ENTER
at 5100 key ENTER
# File > Save Sequence... under its own name
at 5600 key alt+f
at 5700 key DOWN
at 5750 key DOWN
at 5800 key DOWN
at 5850 key DOWN
at 5900 key DOWN
at 5950 key DOWN
at 6100 key ENTER
at 6400 key ENTER
at 6800 key alt+f
at 6900 key Q
)";

const std::vector<std::string> Saved{"SEQ.ANS", "FRAME0.BMP", "FRAME1.BMP"};

class RoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/frames-round-trip-XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::string host(const std::string& name) const { return folder + "/" + name; }
  std::string read(const std::string& name) const {
    std::ifstream in(host(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Runs a program in the folder (drive C:) on the null backend; its exit code.
  int run(const std::string& program, const std::vector<std::string>& arguments,
          const std::vector<std::string>& settings) {
    std::vector<std::string> env{"VELUMO_BACKEND=null", "VELUMO_RUNTIME_DIR=" + host("runtime"),
                                 "VELUMO_SCREEN=1024x768"};
    env.insert(env.end(), settings.begin(), settings.end());
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    return runProgram(args, env, folder);
  }
  int runEditor(const char* script, const std::string& trace) {
    return run(VELUMO_PATH, {}, scriptSettings(host("editor.script"), script, 20000, host(trace)));
  }

  // How many pixels of the colour an 8-bit screenshot shows.
  int countColour(const std::string& name, BYTE red, BYTE green, BYTE blue) const {
    const std::string bytes = read(name);
    if (bytes.size() < 54 + 1024 || bytes[0] != 'B' || BYTE(bytes[28]) != 8) return -1;
    DWORD offset = 0;
    std::memcpy(&offset, bytes.data() + 10, 4);
    std::vector<bool> wanted(256);
    for (int i = 0; i < 256; ++i) {
      const char* e = bytes.data() + 54 + 4 * i;
      wanted[std::size_t(i)] = BYTE(e[2]) == red && BYTE(e[1]) == green && BYTE(e[0]) == blue;
    }
    int count = 0;
    for (std::size_t i = offset; i < bytes.size(); ++i) count += wanted[BYTE(bytes[i])];
    return count;
  }

  std::string folder;
};

TEST_F(RoundTripTest, MadeSavedPlayedReopenedAndSavedAgain) {
  ASSERT_EQ(runEditor(MakeScript, "make.txt"), 0) << read("make.txt");
  std::vector<std::string> first;
  for (const auto& name : Saved) {
    first.push_back(read(name));
    ASSERT_FALSE(first.back().empty()) << name << " was not written\n" << read("make.txt");
  }
  EXPECT_EQ(first[0].size(), 2u + 230 + 2 * 74) << "two frame records, no cycle program";
  EXPECT_NE(first[1], first[2]) << "the frames differ";

  ASSERT_EQ(run(VELPLAY_PATH, {"SEQ.ANS"},
                {"VELUMO_EXIT_AFTER_MS=1500", "VELUMO_SCREENSHOT=" + host("play.bmp"),
                 "VELUMO_TRACE=" + host("play.txt")}),
            0);
  EXPECT_NE(read("play.txt").find("window\tAnimation\tAnimation\t"), std::string::npos) << read("play.txt");
  EXPECT_EQ(countColour("play.bmp", 255, 0, 0), 3) << "the three red points of both frames over black";
  const int yellow = countColour("play.bmp", 255, 255, 0);
  EXPECT_TRUE(yellow == 0 || yellow == 2) << yellow;

  ASSERT_EQ(runEditor(ResaveScript, "resave.txt"), 0) << read("resave.txt");
  EXPECT_NE(read("resave.txt").find("Open Sequence"), std::string::npos);
  for (std::size_t i = 0; i < Saved.size(); ++i) {
    std::string again = read(Saved[i]);
    if (i == 0) {
      // The header goes out before the save marks the sequence saved, so the
      // first save of a changed sequence stores 0 there and every later one 1.
      ASSERT_EQ(again.size(), first[0].size());
      EXPECT_EQ(first[0][5], 0);
      EXPECT_EQ(again[5], 1);
      again[5] = first[0][5];
    }
    EXPECT_EQ(again, first[i]) << Saved[i];
  }
}

}  // namespace
