// WM_QUERYNEWPALETTE on activation and WM_PALETTECHANGED after a foreground
// realisation that changed the system palette.
#include "gdi/dc_state.h"
#include "user_fixture.h"

namespace {

// The tests here realise palettes, so the fixture sets up its own display and restores the shared
// one afterwards. Teardown runs in reverse order: palette, window system, display.
class PaletteMessages : public UserTest {
 protected:
  void SetUp() override {
    w16::gdi::resetDisplay(640, 480, 256);
    UserTest::SetUp();
  }
  void TearDown() override {
    // Only a test that stored a palette has one to delete. It must have selected the palette out
    // of its DC by now.
    if (palette) DeleteObject(palette);
    UserTest::TearDown();
    w16::gdi::resetDisplay(1024, 768, 256);  // the screen the other tests start on
  }
  // Same leading layout as LOGPALETTE, whose entry array is declared with one element, but with
  // room for four. That is what lets makePalette cast it.
  struct LogPalette4 {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[4];
  };
  HPALETTE makePalette(BYTE red) {
    LogPalette4 lp{};
    lp.palVersion = 0x300;
    lp.palNumEntries = 4;
    // The entries share the red value and differ in green (0, 40, 80, 120). PC_NOCOLLAPSE asks for
    // unused system entries instead of matches with existing colours, so a first realisation has
    // something to change.
    for (int i = 0; i < 4; ++i) lp.palPalEntry[i] = PALETTEENTRY{red, BYTE(i * 40), 10, PC_NOCOLLAPSE};
    return CreatePalette(reinterpret_cast<const LOGPALETTE*>(&lp));
  }
  HPALETTE palette{};
};

TEST_F(PaletteMessages, ActivationAsksForTheNewPalette) {
  HWND a = createLogged(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100);
  // Created last and visible, so it holds the activation and activating the first window is a real
  // change.
  HWND b = createLogged(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200, 100);
  clearLog();
  SetActiveWindow(a);
  ASSERT_EQ(logged(WM_QUERYNEWPALETTE).size(), 1u);
  EXPECT_EQ(logged(WM_QUERYNEWPALETTE)[0].hwnd, a);
  SetActiveWindow(a);  // already active: not again
  EXPECT_EQ(logged(WM_QUERYNEWPALETTE).size(), 1u);
  (void)b;
}

TEST_F(PaletteMessages, AForegroundRealisationThatChangesEntriesTellsEveryTopLevelWindow) {
  HWND a = createLogged(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100);
  HWND b = createLogged(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200, 100);
  palette = makePalette(200);
  clearLog();
  HDC dc = GetDC(a);
  SelectPalette(dc, palette, FALSE);
  EXPECT_GT(RealizePalette(dc), 0u);
  auto told = logged(WM_PALETTECHANGED);
  ASSERT_EQ(told.size(), 2u);
  // Both windows are told, the realising one included, and wParam names the window whose DC caused
  // the change.
  for (const auto& m : told) EXPECT_EQ(m.wParam, WPARAM(a.value));
  // The same again changes nothing, so nobody is told.
  clearLog();
  EXPECT_EQ(RealizePalette(dc), 0u);
  EXPECT_TRUE(logged(WM_PALETTECHANGED).empty());
  // A background realisation is not the foreground's news.
  HPALETTE other = makePalette(90);
  HDC dcB = GetDC(b);
  // TRUE forces the palette into the background, even for a window that could realise in the
  // foreground.
  SelectPalette(dcB, other, TRUE);
  RealizePalette(dcB);
  EXPECT_TRUE(logged(WM_PALETTECHANGED).empty());
  // The stock palette goes back into both DCs before either palette is deleted, here or in
  // TearDown.
  SelectPalette(dcB, handle_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), TRUE);
  SelectPalette(dc, handle_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  ReleaseDC(b, dcB);
  ReleaseDC(a, dc);
  DeleteObject(other);
}

}  // namespace
