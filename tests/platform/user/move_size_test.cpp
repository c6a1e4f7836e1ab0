// Moving and sizing: by keys from the system menu, with the cursor where the
// keys work and Escape putting all back; the drag frame a half-tone band as
// thick as the window's border.
#include <vector>

#include "gdi/gdi_internal.h"
#include "user_fixture.h"

namespace {

using namespace w16::automation;

class MoveSize : public UserTest {
 protected:
  static RECT rectOf(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    return r;
  }
  static POINT cursor() {
    POINT p;
    GetCursorPos(&p);
    return p;
  }
};

struct KeyCase {
  const char* name;
  int menuKey;            // M or S in the system menu
  std::vector<int> keys;  // then these
  bool escape;            // ends with Escape instead of Enter
  RECT change;            // of the window's rectangle
};

class MoveSizeByKeys : public MoveSize, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MoveSizeByKeys, ArrowsMoveTheCursorAndTheFrameEnterEndsEscapeRestores) {
  const KeyCase& c = GetParam();
  HWND w = createLogged(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150, 300, 200);
  runUntilIdle();
  const RECT before = rectOf(w);
  mouseMove(700, 600);
  runUntilIdle();
  POINT startCursor{};
  HCURSOR startShape{};
  key(VK_SPACE, Alt);
  key(c.menuKey);
  callback([&] {
    startCursor = cursor();
    startShape = GetCursor();
  });
  for (int k : c.keys) key(k);
  key(c.escape ? VK_ESCAPE : VK_RETURN);
  runUntilIdle();
  const int f = GetSystemMetrics(SM_CXFRAME), caption = GetSystemMetrics(SM_CYCAPTION);
  if (c.menuKey == 'M') {
    // The four-headed cursor at the caption's centre.
    EXPECT_EQ(startShape, LoadCursor(HINSTANCE(), IDC_SIZE));
    EXPECT_EQ(startCursor.x, (before.left + before.right) / 2);
    EXPECT_NEAR(startCursor.y, before.top + f + caption / 2, 2);
  } else {
    EXPECT_EQ(startShape, LoadCursor(HINSTANCE(), IDC_SIZE));  // until an arrow picks the edge
  }
  const RECT after = rectOf(w);
  EXPECT_EQ(after.left - before.left, c.change.left);
  EXPECT_EQ(after.top - before.top, c.change.top);
  EXPECT_EQ(after.right - before.right, c.change.right);
  EXPECT_EQ(after.bottom - before.bottom, c.change.bottom);
  if (c.escape) {
    EXPECT_EQ(cursor().x, 700);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MoveSizeByKeys,
    ::testing::Values(KeyCase{"Move", 'M', {VK_RIGHT, VK_RIGHT, VK_DOWN}, false, {16, 8, 16, 8}},
                      KeyCase{"MoveEscaped", 'M', {VK_LEFT, VK_UP}, true, {0, 0, 0, 0}},
                      // The first arrow picks the edge, the next ones move it.
                      KeyCase{"SizeRight", 'S', {VK_RIGHT, VK_RIGHT, VK_RIGHT}, false, {0, 0, 16, 0}},
                      KeyCase{"SizeLeft", 'S', {VK_LEFT, VK_LEFT}, false, {-8, 0, 0, 0}},
                      // A perpendicular arrow makes it a corner.
                      KeyCase{"SizeCorner", 'S', {VK_DOWN, VK_RIGHT, VK_RIGHT, VK_DOWN}, false, {0, 0, 8, 8}},
                      KeyCase{"SizeEscaped", 'S', {VK_RIGHT, VK_RIGHT}, true, {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveSize, TheDragFrameIsAHalfToneBandAsThickAsTheBorder) {
  for (DWORD style : {DWORD(WS_OVERLAPPEDWINDOW), DWORD(WS_POPUP | WS_CAPTION | WS_BORDER)}) {
    HWND w = createLogged(style | WS_VISIBLE, 200, 150, 300, 200);
    runUntilIdle();
    const RECT r = rectOf(w);
    RECT client;
    GetClientRect(w, &client);
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    const int border = origin.x - r.left;  // the frame's thickness beside the client area
    const auto& screen = w16::gdi::screen();
    const std::vector<BYTE> before(screen.pixels.begin(), screen.pixels.end());
    const BYTE mask = BYTE((1 << screen.bitsPixel) - 1);
    int inBand = 0, elsewhere = 0, notInverted = 0;
    mouseDown(r.left + 150, r.top + border + 5);
    mouseMove(r.left + 150 - 60, r.top + border + 5 + 300);  // over the desktop below
    callback([&] {
      const RECT moved{r.left - 60, r.top + 300, r.right - 60, r.bottom + 300};
      for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
          const BYTE old = before[std::size_t(y * screen.width + x)], now = screen.row(y)[x];
          if (old == now) continue;
          const bool inside = x >= moved.left && x < moved.right && y >= moved.top && y < moved.bottom;
          const bool band = inside && (x < moved.left + border || x >= moved.right - border ||
                                       y < moved.top + border || y >= moved.bottom - border);
          ++(band ? inBand : elsewhere);
          notInverted += now != (old ^ mask);
        }
      mouseUp(r.left + 150 - 60, r.top + border + 5 + 300);
    });
    runUntilIdle();
    const int bandArea = 2 * 300 * border + 2 * (200 - 2 * border) * border;
    EXPECT_EQ(elsewhere, 0) << std::hex << style;
    EXPECT_EQ(notInverted, 0) << std::hex << style;
    EXPECT_EQ(inBand, bandArea / 2) << std::hex << style;  // every other pixel: a half tone
    DestroyWindow(w);
  }
}

}  // namespace
