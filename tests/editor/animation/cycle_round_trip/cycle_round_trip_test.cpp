// A cycle program's way through the real programs, headless: velumo makes a
// sequence NEXT.ANS, then a second one whose frames get new names and an
// offset, and whose program loops on a counter, waits for the left button
// and continues with NEXT.ANS in the same window; velplay plays it while the
// script presses the button.
#include <gtest/gtest.h>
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
#include "seqfile/sequence_format.h"

namespace {

// NEXT.ANS: a new 40 x 30 frame with three red points, Insert and Copy with
// two yellow ones added; the Window dialog titles it "Next", 600 x 500.
constexpr char NextScript[] = R"(at 3100 key alt+f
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
at 4900 click left 178 30
at 5000 key C
at 5200 click left 153 61
at 5300 click left 44 228
at 5400 click left 129 146
at 5500 click left 169 170
at 5550 click left 85 61
at 5700 key alt+a
at 5800 key W
at 6000 type Next
at 6050 key TAB
at 6100 type 600
at 6150 key TAB
at 6200 type 500
at 6400 key ENTER
at 6600 key alt+f
at 6700 key DOWN
at 6750 key DOWN
at 6800 key DOWN
at 6850 key DOWN
at 7000 key ENTER
at 7300 key ENTER
at 7600 key alt+f
at 7700 key DOWN
at 7750 key DOWN
at 7800 key DOWN
at 7850 key DOWN
at 7900 key DOWN
at 7950 key DOWN
at 8100 key ENTER
at 8400 type NEXT.ANS
at 8500 key ENTER
at 8900 key alt+f
at 9000 key Q
)";

// MAIN.ANS: the same frames with the colours swapped; Window 600 x 500;
// Offsets names the frames walk0.bmp and walk1.bmp and moves frame 1 by
// (20, 10); Define Cycle makes four steps (frame 0 at 50,50; frame 1 10 to
// the right, back to step 0 while its counter of 3 runs; frame 0 until the
// left button is pressed; frame 1 at 200,100) and Additional Options
// continues with NEXT.ANS in the same window. The dialogs stand where the
// main window at the screen's top-left puts them.
constexpr char MainScript[] = R"(at 3100 key alt+f
at 3200 key N
at 3600 key TAB
at 3700 type 40
at 3800 key TAB
at 3900 type 30
at 4100 key ENTER
at 4500 click left 44 228
at 4600 click left 113 130
at 4700 click left 121 138
at 4800 click left 161 202
at 4900 click left 178 30
at 5000 key C
at 5200 click left 153 61
at 5300 click left 44 164
at 5400 click left 129 146
at 5500 click left 169 170
at 5550 click left 85 61
at 5700 key alt+a
at 5800 key W
at 6050 key TAB
at 6100 type 600
at 6150 key TAB
at 6200 type 500
at 6400 key ENTER
at 6700 key alt+a
at 6800 key O
at 7000 type 1
at 7100 key TAB
at 7130 key TAB
at 7160 key shift+TAB
at 7200 type walk1.bmp
at 7300 key TAB
at 7400 type 20
at 7500 key TAB
at 7600 type 10
at 7700 key ENTER
at 7800 key shift+TAB
at 7900 key shift+TAB
at 8000 type walk0.bmp
at 8200 click left 160 305
at 8500 key alt+a
at 8600 key D
# step 0: frame 0 at 50,50 absolute, delay 2
at 8900 click left 119 131
at 9000 click left 140 339
at 9050 type 50
at 9100 click left 167 339
at 9150 click left 140 369
at 9200 type 50
at 9250 click left 167 369
at 9300 click left 150 399
at 9350 type 2
at 9400 click left 89 279
# step 1: frame 1 moved 10 right; counter less than 3 back to step 0
at 9500 click left 211 131
at 9550 click left 167 339
at 9600 click left 167 369
at 9650 click left 140 339
at 9700 key BACK
at 9720 key BACK
at 9750 type 10
at 9800 click left 140 369
at 9850 key BACK
at 9870 key BACK
at 9900 type 0
at 9950 click left 89 279
at 10000 click left 295 403
at 10050 click left 505 403
at 10100 type 3
at 10150 click left 440 443
at 10200 type 0
at 10250 click left 105 461
# step 2: frame 0 where it stands until the left button is pressed
at 10300 click left 119 131
at 10350 click left 140 339
at 10400 key BACK
at 10420 key BACK
at 10450 type 0
at 10500 click left 89 279
at 10550 click left 295 377
at 10600 click left 440 443
at 10650 type 2
at 10700 click left 105 461
# step 3: frame 1 at 200,100 absolute, delay 5
at 10750 click left 211 131
at 10800 click left 167 339
at 10850 click left 167 369
at 10900 click left 140 339
at 10920 key BACK
at 10940 key BACK
at 10960 type 200
at 11000 click left 140 369
at 11020 key BACK
at 11040 key BACK
at 11060 type 100
at 11100 click left 150 399
at 11120 key BACK
at 11140 key BACK
at 11160 type 5
at 11200 click left 89 279
at 11250 screenshot ablauf.bmp
at 11300 click left 117 507
at 11500 click left 147 306
at 11600 click left 176 372
at 11900 type NEXT.ANS
at 12000 key ENTER
at 12200 screenshot zusopt.bmp
at 12300 click left 227 424
at 12500 click left 435 507
# File > Save all Frames, OK
at 12800 key alt+f
at 12900 key DOWN
at 12950 key DOWN
at 13000 key DOWN
at 13050 key DOWN
at 13200 key ENTER
at 13500 key ENTER
# File > Save Sequence... as MAIN.ANS
at 13800 key alt+f
at 13900 key DOWN
at 13950 key DOWN
at 14000 key DOWN
at 14050 key DOWN
at 14100 key DOWN
at 14150 key DOWN
at 14300 key ENTER
at 14600 type MAIN.ANS
at 14700 key ENTER
at 15100 key alt+f
at 15200 key Q
)";

// The player's window is 600 x 500 wherever it lands, so (400, 340) is
// always inside it.
constexpr char PlayScript[] = R"(at 2500 screenshot waiting.bmp
at 3000 down left 400 340
at 3200 screenshot pressed.bmp
at 3400 up left 400 340
at 5000 screenshot next.bmp
)";

constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Yellow = RGB(255, 255, 0);
constexpr COLORREF Black = RGB(0, 0, 0);

class CycleRoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/cycle-round-trip-XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    folder = pattern;
  }
  void TearDown() override {
    if (!HasFailure()) std::filesystem::remove_all(folder);
  }

  std::string host(const std::string& name) const { return folder + "/" + name; }
  std::string read(const std::string& name) const {
    std::ifstream in(host(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Runs a program in the folder (drive C:) on the null backend; its exit code.
  int run(const std::string& program, const std::vector<std::string>& arguments, const std::string& script,
          const std::string& name, int milliseconds) {
    std::vector<std::string> env{"VELUMO_BACKEND=null", "VELUMO_RUNTIME_DIR=" + host("runtime"),
                                 "VELUMO_SCREEN=1024x768"};
    for (auto& s : scriptSettings(host(name + ".script"), script, milliseconds, host(name + ".txt")))
      env.push_back(s);
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    return runProgram(args, env, folder);
  }

  std::string folder;
};

TEST_F(CycleRoundTripTest, AProgramMadeInTheEditorRunsInThePlayerAndContinuesWithTheNextFile) {
  ASSERT_EQ(run(VELUMO_PATH, {}, NextScript, "next", 12000), 0) << read("next.txt");
  ASSERT_FALSE(read("NEXT.ANS").empty()) << read("next.txt");
  ASSERT_EQ(run(VELUMO_PATH, {}, MainScript, "main", 17000), 0) << read("main.txt");
  EXPECT_NE(read("main.txt").find("Define Cycle"), std::string::npos) << read("main.txt");
  EXPECT_NE(read("main.txt").find("Additional Options"), std::string::npos);

  // The file as saved.
  const std::string file = read("MAIN.ANS");
  ASSERT_EQ(file.size(), 2u + sizeof(SequenceHeader) + 2 * sizeof(FrameRecord) + 4 * sizeof(CycleStep))
      << read("main.txt");
  SequenceHeader header;
  std::memcpy(&header, file.data() + 2, sizeof header);
  FrameRecord records[2];
  std::memcpy(records, file.data() + 2 + sizeof header, sizeof records);
  CycleStep steps[4];
  std::memcpy(steps, file.data() + 2 + sizeof header + sizeof records, sizeof steps);
  EXPECT_EQ(header.stepCount, 4);
  EXPECT_EQ(header.playFlags, playFlag::useCycleProgram | continueMode::maintainWindow);
  EXPECT_EQ(header.saverDelay, 30);
  EXPECT_STREQ(header.nextFile, "C:\\NEXT.ANS");
  EXPECT_STREQ(records[0].fileName, "WALK0.BMP");
  EXPECT_STREQ(records[1].fileName, "WALK1.BMP");
  EXPECT_EQ(records[1].offsetX, 20);
  EXPECT_EQ(records[1].offsetY, 10);
  struct Expected {
    int frame, delay, flags, counter, x, y, target;
  };
  const Expected expected[4] = {{0, 2, stepFlag::absoluteX | stepFlag::absoluteY, 0, 50, 50, 0},
                                {1, 2, branchKind::counterBelow, 3, 10, 0, 0},
                                {0, 2, branchKind::leftNotPressed, 0, 0, 0, 2},
                                {1, 5, stepFlag::absoluteX | stepFlag::absoluteY, 0, 200, 100, 0}};
  for (int i = 0; i < 4; ++i) {
    const CycleStep& s = steps[i];
    const Expected& e = expected[i];
    EXPECT_EQ(
        (std::vector<int>{s.frameIndex, s.delay, s.stepFlags, s.counterLimit, s.x, s.y, s.branchTarget}),
        (std::vector<int>{e.frame, e.delay, e.flags, e.counter, e.x, e.y, e.target}))
        << "step " << i;
  }
  EXPECT_FALSE(read("WALK0.BMP").empty());
  EXPECT_FALSE(read("WALK1.BMP").empty());
  IndexedScreenshot dialog;
  ASSERT_TRUE(dialog.load(host("ablauf.bmp")));

  ASSERT_EQ(run(VELPLAY_PATH, {"MAIN.ANS"}, PlayScript, "play", 5500), 0) << read("play.txt");
  const std::string trace = read("play.txt");
  int x = 0, y = 0, w = 0, h = 0;
  const auto at = trace.find("window\tAnimation\tAnimation\t");
  ASSERT_NE(at, std::string::npos) << trace;
  ASSERT_EQ(std::sscanf(trace.c_str() + at, "window\tAnimation\tAnimation\t%d\t%d\t%d\t%d", &x, &y, &w, &h),
            4);
  const int left = x + (w - 600) / 2, top = y + h - 500 - (w - 600) / 2;

  // Waiting at step 2: frame 0 (yellow points at 3,2 4,3 9,11) where step 1 left it.
  IndexedScreenshot waiting, pressed, next;
  ASSERT_TRUE(waiting.load(host("waiting.bmp")));
  EXPECT_EQ(waiting.count(Yellow), 3);
  EXPECT_EQ(waiting.count(Red), 0);
  for (POINT p : {POINT{3, 2}, POINT{4, 3}, POINT{9, 11}})
    EXPECT_EQ(waiting.at(left + 60 + p.x, top + 50 + p.y), Yellow);

  // Pressed: step 3, frame 1 at 200,100 moved by its offset.
  ASSERT_TRUE(pressed.load(host("pressed.bmp")));
  EXPECT_EQ(pressed.count(Yellow), 3);
  EXPECT_EQ(pressed.count(Red), 2);
  EXPECT_EQ(pressed.at(left + 220 + 5, top + 110 + 4), Red);
  EXPECT_EQ(pressed.at(left + 220 + 3, top + 110 + 2), Yellow);

  // Then NEXT.ANS plays in the same window, from where the picture stood.
  ASSERT_TRUE(next.load(host("next.bmp")));
  for (POINT p : {POINT{3, 2}, POINT{4, 3}, POINT{9, 11}})
    EXPECT_EQ(next.at(left + 200 + p.x, top + 100 + p.y), Red);
  EXPECT_EQ(next.at(left + 220 + 3, top + 110 + 2), Black) << "the last picture of MAIN.ANS went";
  EXPECT_EQ(trace.find("window\tAnimation\tNext"), std::string::npos) << "no new window";
}

}  // namespace
