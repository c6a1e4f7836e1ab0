// At two colours the desktop looks as a monochrome one: a white desktop,
// black frames and an active caption in reverse, so window edges show.
#include "gdi/dc_state.h"
#include "gdi/gdi_internal.h"
#include "user_fixture.h"

namespace {

class MonoLook : public UserTest {
 protected:
  void SetUp() override {
    w16::gdi::resetDisplay(640, 480, 2);
    UserTest::SetUp();
  }
  void TearDown() override {
    UserTest::TearDown();
    w16::gdi::resetDisplay(1024, 768, 256);
  }
  static bool white(int x, int y) { return w16::gdi::screen().row(y)[x] == 1; }
};

TEST_F(MonoLook, WhiteDesktopBlackFramesCaptionsInReverse) {
  HWND inactive = createLogged(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 300, 200);
  SetWindowText(inactive, "");
  HWND active = createLogged(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 340, 60, 280, 200);
  SetWindowText(active, "");
  w16::automation::runUntilIdle();
  ASSERT_EQ(GetActiveWindow(), active);
  const int f = GetSystemMetrics(SM_CXFRAME);
  EXPECT_TRUE(white(5, 5));              // the desktop
  EXPECT_TRUE(white(5, 470));            //
  EXPECT_FALSE(white(20, 100));          // the outer edge of a frame
  EXPECT_TRUE(white(21, 100));           // the border between its lines
  EXPECT_FALSE(white(20 + f - 1, 100));  // the inner line
  EXPECT_FALSE(white(480, 60 + f + 8));  // the active caption: black
  EXPECT_TRUE(white(170, 20 + f + 8));   // the inactive one: white
  EXPECT_TRUE(white(170, 20 + f + 40));  // a white client area inside a black outline
  EXPECT_FALSE(white(319, 100));         // the right edge against the white desktop
  EXPECT_EQ(GetSysColor(COLOR_BACKGROUND), RGB(255, 255, 255));
  // A colour a program set itself stays.
  const int index = COLOR_BACKGROUND;
  const COLORREF grey = RGB(128, 128, 128);
  SetSysColors(1, &index, &grey);
  EXPECT_EQ(GetSysColor(COLOR_BACKGROUND), grey);
}

TEST_F(MonoLook, DisabledTextIsAHalfTone) {
  HWND w = createLogged(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 400, 200);
  HWND enabled = CreateWindow("BUTTON", "Same text", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 120, 30,
                              w, HMENU(1), HINSTANCE(), nullptr);
  HWND disabled = CreateWindow("BUTTON", "Same text", WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_PUSHBUTTON, 10,
                               60, 120, 30, w, HMENU(2), HINSTANCE(), nullptr);
  w16::automation::runUntilIdle();
  // Black pixels inside each button, away from its outline.
  auto ink = [](HWND b) {
    RECT r;
    GetWindowRect(b, &r);
    int n = 0;
    for (int y = r.top + 4; y < r.bottom - 4; ++y)
      for (int x = r.left + 4; x < r.right - 4; ++x) n += !white(x, y);
    return n;
  };
  const int full = ink(enabled), half = ink(disabled);
  EXPECT_GT(full, 20);
  EXPECT_GT(half, full / 4);  // still there
  EXPECT_LT(half, full * 3 / 4);
}

}  // namespace
