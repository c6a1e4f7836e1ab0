// What ends the show, and what becomes of it.
#include "saver_fixture.h"

namespace {

struct MoveCase {
  int dx, dy;
  bool wakes;
};

class SaverMovement : public SaverTest, public ::testing::WithParamInterface<MoveCase> {};

struct InputCase {
  const char* name;
  void (*input)(POINT at);
  bool wakes;
};

void PrintTo(const InputCase& c, std::ostream* out) { *out << c.name; }

class SaverInput : public SaverTest, public ::testing::WithParamInterface<InputCase> {};

using namespace w16::automation;

const InputCase InputCases[] = {
    {"Alt", [](POINT) { key(VK_MENU); }, false},
    {"AltF", [](POINT) { key('F', Alt); }, false},
    {"KeyRelease", [](POINT) { keyUp(VK_SPACE); }, false},
    {"ButtonRelease", [](POINT at) { mouseUp(at.x, at.y, Left); }, false},
    {"Letter", [](POINT) { keyDown('A'); }, true},
    {"Escape", [](POINT) { keyDown(VK_ESCAPE); }, true},
    {"LeftButton", [](POINT at) { mouseDown(at.x, at.y, Left); }, true},
    {"RightButton", [](POINT at) { mouseDown(at.x, at.y, Right); }, true},
    {"MiddleButton", [](POINT at) { mouseDown(at.x, at.y, Middle); }, true},
};

}  // namespace

TEST_P(SaverMovement, WakesFromTenPixelsOn) {
  const POINT start{200, 150};
  showAt(start);
  moveTo({start.x + GetParam().dx, start.y + GetParam().dy});
  run();
  EXPECT_EQ(!SaverActive, GetParam().wakes);
  EXPECT_EQ(IsIconic(hwnd) != 0, GetParam().wakes);
}

INSTANTIATE_TEST_SUITE_P(Distances, SaverMovement,
                         ::testing::Values(MoveCase{9, 9, false}, MoveCase{-9, -9, false},
                                           MoveCase{10, 0, true}, MoveCase{0, 10, true},
                                           MoveCase{-10, 0, true}, MoveCase{0, -10, true}));

TEST_P(SaverInput, OnlyPressesWake) {
  const POINT at{200, 150};
  showAt(at);
  GetParam().input(at);
  run();
  EXPECT_EQ(!SaverActive, GetParam().wakes);
}

INSTANTIATE_TEST_SUITE_P(Inputs, SaverInput, ::testing::ValuesIn(InputCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaverTest, WithoutPasswordAKeyShowsTheCursorMinimisesAndCountsAnew) {
  showAt({200, 150});
  idleTicks(1);  // plays; the count stands
  key('Q');
  run();  // a password dialog would wait here for input that never comes
  EXPECT_FALSE(SaverActive);
  EXPECT_FALSE(SaverEnding);
  EXPECT_TRUE(IsIconic(hwnd));
  EXPECT_GE(cursorCount(), 0);
  EXPECT_EQ(IdleTicks, 0u);
  EXPECT_GT(AnimTimer, 0);
  idleTicks(2);
  EXPECT_EQ(IdleTicks, 2u);
}

// The press that ends the show goes no further: the space bar reaching the
// icon would open its system menu, and the open menu would stop the count.
TEST_F(SaverTest, WithoutPasswordTheWakingKeyIsConsumed) {
  for (UINT vk : {UINT(VK_SPACE), UINT('A'), UINT(VK_RETURN)}) {
    showAt({200, 150});
    BOOL menuWasOpen = TRUE;
    key(vk);
    at(now() + 3 * TickMs, [&] { menuWasOpen = MenuOpen; });
    at(now() + 6 * TickMs, [] { key(VK_ESCAPE); });  // closes a menu if one opened
    runFor(10 * TickMs);
    EXPECT_FALSE(menuWasOpen) << vk;
    EXPECT_FALSE(SaverActive) << vk;
    EXPECT_TRUE(IsIconic(hwnd)) << vk;
    idleTicks(2);
    EXPECT_GE(IdleTicks, 2u) << vk;  // counting again
  }
}

TEST_F(SaverTest, TheHookPassesNegativeCodesOnAndAnswersZero) {
  EXPECT_EQ(HOOKFKT(HC_ACTION, 0, 0), 0);  // no event record
  EVENTMSG press{WM_KEYDOWN, 'A', 1, 0};
  IdleTicks = 7;
  EXPECT_EQ(HOOKFKT(HC_ACTION, 0, PtrToLParam(&press)), 0);
  EXPECT_EQ(IdleTicks, 0u);
  IdleTicks = 7;
  EXPECT_EQ(HOOKFKT(-1, 0, PtrToLParam(&press)), 0);
  EXPECT_EQ(IdleTicks, 7u);
}
