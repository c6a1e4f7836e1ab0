// A fresh window system forgets what the last one left: the next default
// place of the cascade too.
#include "user_fixture.h"

namespace {

class Reset : public UserTest {};

TEST_F(Reset, TheDefaultCascadeStartsAgainAfterAReset) {
  auto defaultPlace = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "Cascaded";
    RegisterClass(&wc);
    HWND w = CreateWindow("Cascaded", "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, HWND(),
                          HMENU(), HINSTANCE(), nullptr);
    RECT r;
    GetWindowRect(w, &r);
    return POINT{r.left, r.top};
  };
  const POINT first = defaultPlace();
  const POINT second = defaultPlace();
  EXPECT_NE(first.x, second.x);  // the cascade moves on
  w16::automation::reset();
  const POINT afterReset = defaultPlace();
  EXPECT_EQ(afterReset.x, first.x);
  EXPECT_EQ(afterReset.y, first.y);
}

}  // namespace
