// The automatic frame cycle and motion, tick by tick, on the state alone.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/engine.h"

namespace {

// Drives the engine's frame cycle and motion by direct calls, with no window, timer or bitmaps. A
// test fills the global header, calls start() to load the running state from it, then calls
// advanceFrameCycle() and advanceMotion() and reads ShownFrame, PosX, MoveX or FrameStep. Header
// fields changed after start() show what the engine reads again while running. The window is 400 x
// 250 and a frame 40 x 20, which gives the edge positions expected below.
class FrameCycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Sequence = newSequenceHeader();
    FrameCount = 3;
    FrameWidth = 40;
    FrameHeight = 20;
    AnimationRect = RECT{0, 0, 400, 250};
  }
  // The count has no bitmaps behind it, so it goes back to 0 before other code can take it for
  // real frames.
  void TearDown() override { FrameCount = 0; }

  void start() { resetAnimationState(); }

  // ShownFrame after each of `ticks` frame-cycle steps.
  std::vector<int> frames(int ticks) {
    // The frame shown before the first step is not in the list: three repeating frames give 1, 2,
    // 0.
    std::vector<int> shown;
    for (int i = 0; i < ticks; ++i) {
      advanceFrameCycle();
      shown.push_back(ShownFrame);
    }
    return shown;
  }
  // Runs the motion alone, so the shown frame stays put while PosX is collected.
  std::vector<int> xs(int ticks) {
    std::vector<int> shown;
    for (int i = 0; i < ticks; ++i) {
      advanceMotion();
      shown.push_back(PosX);
    }
    return shown;
  }
};

struct DelayCase {
  const char* name;
  int delay;
  std::vector<int> changeTicks;  // 1-based ticks on which the frame changes, within 20
};

class DelayTest : public FrameCycleTest, public ::testing::WithParamInterface<DelayCase> {};

// The countdown starts at the delay and the change comes on the tick that finds it used up: delay
// 3 waits on ticks 1 to 3, changes on tick 4 and reloads, so the next change is on tick 8.
TEST_P(DelayTest, FrameAndMotionChangeEveryDelayPlusOneTicks) {
  const auto& c = GetParam();
  Sequence.cycleDelay = i16(c.delay);
  Sequence.motionDelay = i16(c.delay);
  Sequence.stepX = 1;
  // More frames than ticks, so the cycle cannot come round within the 20 ticks and each step shows
  // as a new number.
  FrameCount = 200;
  start();
  std::vector<int> frameChanges, moveChanges;
  for (int tick = 1; tick <= 20; ++tick) {
    int frame = ShownFrame, x = PosX;
    advanceFrameCycle();
    advanceMotion();
    if (ShownFrame != frame) frameChanges.push_back(tick);
    if (PosX != x) moveChanges.push_back(tick);
  }
  EXPECT_EQ(frameChanges, c.changeTicks);
  EXPECT_EQ(moveChanges, c.changeTicks);
}

INSTANTIATE_TEST_SUITE_P(Timing, DelayTest,
                         ::testing::Values(DelayCase{"Zero", 0, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                                 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
                                           DelayCase{"One", 1, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20}},
                                           DelayCase{"Three", 3, {4, 8, 12, 16, 20}},
                                           DelayCase{"Nine", 9, {10, 20}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameCycleTest, ADelayChangedWhileRunningTakesEffectAtTheNextReload) {
  Sequence.cycleDelay = 0;
  start();
  EXPECT_EQ(frames(1), (std::vector<int>{1}));
  // Tick 2 still finds the countdown at 0, shows frame 2 and reloads with 2. Ticks 3 and 4 use
  // that up, and tick 5 moves on to frame 0.
  Sequence.cycleDelay = 2;
  EXPECT_EQ(frames(5), (std::vector<int>{2, 2, 2, 0, 0})) << "the reload on tick 1 used the old delay 0";
}

TEST_F(FrameCycleTest, NextFrameModeIgnoresTheDelays) {
  // With this flag at 0 each call moves on at once, although both delays are 9; x goes from 200 to
  // 203 and 206.
  Sequence.leftButtonStops = 0;
  Sequence.cycleDelay = 9;
  Sequence.motionDelay = 9;
  Sequence.stepX = 3;
  start();
  EXPECT_EQ(frames(4), (std::vector<int>{1, 2, 0, 1}));
  EXPECT_EQ(xs(2), (std::vector<int>{203, 206}));
}

struct CycleCase {
  const char* name;
  int frameCount;
  bool repeat;
  std::vector<int> shown;
};

class CycleOrderTest : public FrameCycleTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(CycleOrderTest, FramesRunInOrder) {
  const auto& c = GetParam();
  FrameCount = c.frameCount;
  Sequence.repeatCycle = c.repeat;
  Sequence.cycleDelay = 0;
  start();
  EXPECT_EQ(frames(int(c.shown.size())), c.shown);
}

// Without repeat the cycle turns at each end and shows the end frame once: four frames run 1, 2,
// 3, 2, 1, 0. A single frame is both ends at once and has to stay at 0.
INSTANTIATE_TEST_SUITE_P(Cycle, CycleOrderTest,
                         ::testing::Values(CycleCase{"RepeatThree", 3, true, {1, 2, 0, 1, 2, 0}},
                                           CycleCase{"ReverseFour", 4, false, {1, 2, 3, 2, 1, 0, 1, 2, 3}},
                                           CycleCase{"ReverseTwo", 2, false, {1, 0, 1, 0, 1}},
                                           CycleCase{"ReverseOne", 1, false, {0, 0, 0}},
                                           CycleCase{"RepeatOne", 1, true, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameCycleTest, ToggleMovementReversesTheMotionAtBothEndsOfTheCycle) {
  Sequence.repeatCycle = 0;
  Sequence.toggleMovement = 1;
  Sequence.cycleDelay = 0;
  Sequence.stepX = 4;
  Sequence.stepY = -2;
  start();
  std::vector<int> moves;
  for (int i = 0; i < 6; ++i) {
    advanceFrameCycle();
    moves.push_back(MoveX);
    // The steps 4 and -2 keep this ratio only if both axes turn on the same tick.
    EXPECT_EQ(MoveY, -MoveX / 2);
  }
  // Frames 1, 2 (last: turn), 1, 0 (first: turn), 1, 2 (turn).
  EXPECT_EQ(moves, (std::vector<int>{4, -4, -4, 4, 4, -4}));
}

// The picture may stand just out of sight, at 400 or at -40, the negative frame width. The step
// that would go beyond puts it at the opposite limit: 400 + 5 gives -40, and -40 - 5 gives 400.
TEST_F(FrameCycleTest, WrappingLeavesOnOneSideAndComesBackOnTheOther) {
  Sequence.motionDelay = 0;
  Sequence.stepX = 5;
  Sequence.startX = 395;
  start();
  EXPECT_EQ(xs(3), (std::vector<int>{400, -40, -35}));

  Sequence.stepX = -5;
  Sequence.startX = -35;
  start();
  EXPECT_EQ(xs(3), (std::vector<int>{-40, 400, 395}));
}

TEST_F(FrameCycleTest, VerticalWrapUsesTheWindowHeightAndFrameHeight) {
  Sequence.motionDelay = 0;
  Sequence.stepY = 10;
  // 250 + 10 passes the window height, so y becomes -20, the negative frame height.
  Sequence.startY = 250;
  start();
  advanceMotion();
  EXPECT_EQ(PosY, -20);
}

TEST_F(FrameCycleTest, SolidBorderBouncesWithoutClamping) {
  Sequence.solidBorder = 1;
  Sequence.motionDelay = 0;
  Sequence.stepX = 7;
  Sequence.startX = 350;
  start();
  // The frame fits up to x = 360, yet 364 is kept and only the direction changes; the third step
  // then returns to 357.
  EXPECT_EQ(xs(3), (std::vector<int>{357, 364, 357})) << "364 + 40 >= 400 turns it, one step past the edge";
  EXPECT_EQ(MoveX, -7);
}

struct StillBorderCase {
  const char* name;
  bool toggleCycle;
  std::vector<int> frameSteps;
};

class StillBorderTest : public FrameCycleTest, public ::testing::WithParamInterface<StillBorderCase> {};

// Touching the edge counts as a bounce even when the step is 0. Turning a zero step changes
// nothing in x, but with toggleCycle each bounce also flips FrameStep, hence -1, 1, -1, 1.
TEST_P(StillBorderTest, AtTheEdgeWithNoStepEveryMotionStepBounces) {
  Sequence.solidBorder = 1;
  Sequence.toggleCycle = GetParam().toggleCycle;
  Sequence.motionDelay = 0;
  Sequence.startX = 0;
  // Clear of the top and bottom, so that the left edge alone causes the bounces.
  Sequence.startY = 50;
  Sequence.stepX = 0;
  start();
  std::vector<int> steps;
  for (int i = 0; i < 4; ++i) {
    advanceMotion();
    EXPECT_EQ(PosX, 0);
    steps.push_back(FrameStep);
  }
  EXPECT_EQ(steps, GetParam().frameSteps);
}

INSTANTIATE_TEST_SUITE_P(Motion, StillBorderTest,
                         ::testing::Values(StillBorderCase{"Plain", false, {1, 1, 1, 1}},
                                           StillBorderCase{"ToggleCycle", true, {-1, 1, -1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// One step takes the picture from (5, 5) to (0, 0), where both axes bounce. FrameStep goes from 1
// to -1 and back to 1.
TEST_F(FrameCycleTest, ABounceOnBothAxesFlipsTheFrameDirectionTwice) {
  Sequence.solidBorder = 1;
  Sequence.toggleCycle = 1;
  Sequence.motionDelay = 0;
  Sequence.startX = 5;
  Sequence.startY = 5;
  Sequence.stepX = -5;
  Sequence.stepY = -5;
  start();
  advanceMotion();
  EXPECT_EQ(FrameStep, 1);
  EXPECT_EQ(MoveX, 5);
  EXPECT_EQ(MoveY, 5);
}

struct MarginCase {
  int x, y;
  bool within;
};

class MarginTest : public FrameCycleTest, public ::testing::WithParamInterface<MarginCase> {};

// The limits are inclusive. On the far sides the frame size counts too: x may reach 400 + 15 - 40
// = 375 and y 250 + 15 - 20 = 245.
TEST_P(MarginTest, UnionOnlyWithinFifteenPixelsOfTheWindow) {
  PosX = i16(GetParam().x);
  PosY = i16(GetParam().y);
  EXPECT_EQ(withinUnionMargin(), GetParam().within) << PosX << "," << PosY;
}

// Window 400 x 250, frame 40 x 20.
INSTANTIATE_TEST_SUITE_P(Margin, MarginTest,
                         ::testing::Values(MarginCase{-15, -15, true}, MarginCase{-16, 0, false},
                                           MarginCase{0, -16, false}, MarginCase{375, 245, true},
                                           MarginCase{376, 0, false}, MarginCase{0, 246, false},
                                           MarginCase{100, 100, true}));

}  // namespace
