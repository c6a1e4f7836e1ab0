// The frame: AdjustWindowRect agrees with the client area, hit testing finds
// the parts, and the look draws active and inactive captions.
#include "gdi/gdi_internal.h"
#include "user_fixture.h"

namespace {

// Checks the frame around a window from three sides: the size it adds, the part found at a point,
// and the colours drawn. Expected places are worked out from the system metrics where frame or
// button sizes matter, so they follow the metrics when these change. The drawing test reads pixels
// straight from the screen after all painting is done.
class NonClient : public UserTest {};

TEST_F(NonClient, AdjustWindowRectGivesTheClientSizeBack) {
  const std::pair<DWORD, DWORD> styles[] = {{WS_OVERLAPPEDWINDOW, 0},
                                            {WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, WS_EX_DLGMODALFRAME},
                                            {WS_POPUP | WS_BORDER, 0},
                                            {WS_POPUP, 0},
                                            {WS_POPUP | WS_CAPTION, 0}};
  for (auto [style, ex] : styles) {
    // Starts as the wanted client area and grows by the frame on each side. Left and top can
    // become negative, so the window's size is taken as a difference.
    RECT r{0, 0, 200, 120};
    AdjustWindowRectEx(&r, style, FALSE, ex);
    HWND w = createLogged(style, 50, 50, r.right - r.left, r.bottom - r.top, HWND(), ex);
    RECT client;
    GetClientRect(w, &client);
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    EXPECT_EQ(client.right, 200) << std::hex << style;
    EXPECT_EQ(client.bottom, 120) << std::hex << style;
  }
}

TEST_F(NonClient, HitTestFindsThePartsOfTheFrame) {
  HWND w = createLogged(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200);
  int f = GetSystemMetrics(SM_CXFRAME), b = GetSystemMetrics(SM_CXSIZE), c = GetSystemMetrics(SM_CYCAPTION);
  // The window covers 100 to 399 across and 100 to 299 down, so 398, 298 is just inside the
  // corner. From the right edge come the frame, the maximise button, and one button width further
  // the minimise button.
  const std::pair<POINT, LRESULT> points[] = {
      {{101, 101}, HTTOPLEFT},
      {{250, 101}, HTTOP},
      {{398, 298}, HTBOTTOMRIGHT},
      {{101, 200}, HTLEFT},
      {{398, 200}, HTRIGHT},
      {{100 + f + 2, 100 + f + 2}, HTSYSMENU},
      {{250, 100 + f + 5}, HTCAPTION},
      {{400 - f - 3, 100 + f + 5}, HTMAXBUTTON},
      {{400 - f - b - 3, 100 + f + 5}, HTMINBUTTON},
      {{250, 100 + f + c + 5}, HTCLIENT},
      {{90, 90}, HTNOWHERE},
  };
  for (auto [p, hit] : points)
    EXPECT_EQ(SendMessage(w, WM_NCHITTEST, 0, MAKELPARAM(WORD(p.x), WORD(p.y))), hit) << p.x << "," << p.y;
}

TEST_F(NonClient, ActiveAndInactiveCaptionsAndAnIconOnTheDesktop) {
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.hIcon = LoadIcon(HINSTANCE(), IDI_APPLICATION);
  // A system colour stands in for a brush as its index plus one, which keeps index 0 apart from no
  // brush.
  wc.hbrBackground = HBRUSH(WORD(COLOR_WINDOW + 1));
  wc.lpszClassName = "WithIcon";
  ASSERT_TRUE(RegisterClass(&wc));
  HWND inactive = CreateWindow("Logger", "Inactive window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 360,
                               240, HWND(), HMENU(), HINSTANCE(), nullptr);
  HWND icon = CreateWindow("WithIcon", "An icon", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 200, 100, HWND(),
                           HMENU(), HINSTANCE(), nullptr);
  // Minimises without activating; the window created next becomes the active one.
  ShowWindow(icon, SW_SHOWMINNOACTIVE);
  HWND active = CreateWindow("Logger", "Active window", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE,
                             240, 160, 320, 200, HWND(), HMENU(), HINSTANCE(), nullptr);
  w16::automation::runUntilIdle();
  EXPECT_EQ(GetActiveWindow(), active);
  const auto& screen = w16::gdi::screen();
  int f = GetSystemMetrics(SM_CXFRAME);
  auto colourAt = [&](int x, int y) {
    // The screen holds palette indexes, which must be looked up before they can be compared with
    // an RGB value.
    auto c = w16::gdi::systemPalette()[screen.row(y)[x]];
    return RGB(c.red, c.green, c.blue);
  };
  // This window has no sizing frame, so its caption begins nearer the top than f would suggest.
  EXPECT_EQ(colourAt(300, 160 + 6), GetSysColor(COLOR_ACTIVECAPTION));
  // The active window starts at y 160 and so does not cover this caption.
  EXPECT_EQ(colourAt(300, 40 + f + 2), GetSysColor(COLOR_INACTIVECAPTION));
  EXPECT_EQ(colourAt(900, 20), GetSysColor(COLOR_BACKGROUND));
  EXPECT_TRUE(IsIconic(icon));
  w16::automation::saveScreenshot(testing::TempDir() + "desktop_look.png");
  (void)inactive;
}

}  // namespace
