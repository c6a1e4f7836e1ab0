// Titles under icons: the whole text, centred under its icon on its own
// background, on more lines or wider than the icon when it is long.
#include <string>

#include "gdi/gdi_internal.h"
#include "user/window_ops.h"
#include "user_fixture.h"

namespace {

class IconTitle : public UserTest {
 protected:
  // The pixels of a colour in a screen rectangle.
  static int count(const RECT& r, COLORREF colour) {
    const auto& screen = w16::gdi::screen();
    int n = 0;
    for (int y = std::max(0, int(r.top)); y < std::min(int(r.bottom), screen.height); ++y)
      for (int x = std::max(0, int(r.left)); x < std::min(int(r.right), screen.width); ++x) {
        auto c = w16::gdi::systemPalette()[screen.row(y)[x]];
        n += RGB(c.red, c.green, c.blue) == colour;
      }
    return n;
  }
  // The ink of a text drawn on one line in the system font, apart from
  // everything, in the same colour.
  static int inkOf(const std::string& text) {
    HDC dc = GetDC(HWND());
    SelectObject(dc, handle_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    RECT area{0, 0, 1000, 40};
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    FillRect(dc, &area, black);
    DeleteObject(black);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    TextOut(dc, 2, 2, text.c_str(), int(text.size()));
    ReleaseDC(HWND(), dc);
    return count(area, RGB(255, 255, 255));
  }
};

TEST_F(IconTitle, TheWholeTitleIsDrawnCentredUnderItsIcon) {
  const std::string titles[] = {"What does Velumo do?", "Ball", "A-very-long-single-word-title",
                                "Velumo - C:\\ANIMS\\SUNSET.ANS with more words than two lines hold"};
  for (const std::string& title : titles) {
    const int ink = inkOf(title);
    // An untitled icon first, so that the one looked at is not at the
    // screen's edge; a third window is the active one.
    HWND left = createLogged(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 200, 120);
    HWND w = createLogged(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 200, 120);
    HWND other = createLogged(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 60, 200, 120);
    SetWindowText(left, "");
    SetWindowText(w, title.c_str());
    ShowWindow(left, SW_SHOWMINNOACTIVE);
    ShowWindow(w, SW_SHOWMINNOACTIVE);
    SetActiveWindow(other);
    w16::automation::runUntilIdle();
    RECT icon;
    GetWindowRect(w, &icon);
    const RECT r = w16::user::iconTitleRect(*w16::user::windowFromHandle(w));
    // Inactive: white text on the desktop's colour, all of it within the title's rectangle.
    EXPECT_EQ(count(r, RGB(255, 255, 255)), ink) << title;
    EXPECT_EQ(count(r, RGB(255, 255, 255)) + count(r, GetSysColor(COLOR_BACKGROUND)),
              (r.right - r.left) * (r.bottom - r.top))
        << title;
    if (r.left > 0) {  // else kept on the screen
      EXPECT_NEAR((r.left + r.right) / 2, (icon.left + icon.right) / 2, 1) << title;
    }
    EXPECT_GE(r.top, icon.bottom) << title;
    EXPECT_LE(r.bottom, GetSystemMetrics(SM_CYSCREEN)) << title;
    DestroyWindow(other);
    DestroyWindow(w);
    DestroyWindow(left);
  }
}

}  // namespace
