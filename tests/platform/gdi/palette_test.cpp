// Logical palettes on the 256-colour display: realisation of the sequence
// palette, palette-index colours and AnimatePalette.
#include <memory>

#include "gdi_fixture.h"

using namespace w16::gdi;

namespace {

// The sequence palette: 16 standard colours (flags 0), then 240 further
// entries marked PC_NOCOLLAPSE.
std::vector<PALETTEENTRY> sequenceEntries() {
  std::vector<PALETTEENTRY> e;
  const BYTE standard[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
  for (auto& c : standard) e.push_back(PALETTEENTRY{c[0], c[1], c[2], 0});
  // Red is i, green 255 - i and blue i / 2, so no two of these entries share a colour and a test
  // can tell an entry by its red alone: entry 16 is (16, 239, 8), entry 20 is (20, 235, 10).
  // PC_NOCOLLAPSE asks for a system entry of its own instead of a match with a colour already
  // there.
  for (int i = 16; i < 256; ++i)
    e.push_back(PALETTEENTRY{BYTE(i), BYTE(255 - i), BYTE(i / 2), PC_NOCOLLAPSE});
  return e;
}

HPALETTE makePalette(const std::vector<PALETTEENTRY>& entries) {
  // LOGPALETTE ends in a one-entry array that stands for a variable tail, so the entries need
  // storage behind the struct. Its own entry is counted as well, which leaves one spare.
  std::vector<BYTE> storage(sizeof(LOGPALETTE) + entries.size() * sizeof(PALETTEENTRY));
  auto* lp = reinterpret_cast<LOGPALETTE*>(storage.data());
  lp->palVersion = 0x300;
  lp->palNumEntries = WORD(entries.size());
  std::copy(entries.begin(), entries.end(), lp->palPalEntry);
  return CreatePalette(lp);
}

class PaletteTest : public GdiTest {
 protected:
  void SetUp() override {
    GdiTest::SetUp();
    palette = makePalette(sequenceEntries());
    screenDc = createScreenDc();
    // Selecting does not realise: a test that needs the mapping to system entries calls
    // RealizePalette itself.
    SelectPalette(screenDc, palette, FALSE);
  }
  void TearDown() override {
    // The default palette goes back in first, so that the palette is in no screen DC when it is
    // deleted.
    SelectPalette(screenDc, handle_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteDC(screenDc);
    DeleteObject(palette);
    GdiTest::TearDown();
  }
  HPALETTE palette;
  HDC screenDc;
};

TEST_F(PaletteTest, RealizeMapsStandardColoursOntoStaticsAndTheRestOntoFreeEntries) {
  // The count is of entries newly mapped: 16 to 255 take 240 free system entries, while the 16
  // standard colours are found among the static ones.
  EXPECT_EQ(RealizePalette(screenDc), 240u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(colourIndex(screenDc, PALETTEINDEX(WORD(i))), i);
  // The static colours sit at both ends of the system palette, 0 to 7 and 248 to 255, so logical
  // entry 8 lands on 248. The free entries between them are filled in order: 16 goes to 8 and 255
  // to 247.
  for (int i = 8; i < 16; ++i) EXPECT_EQ(colourIndex(screenDc, PALETTEINDEX(WORD(i))), 240 + i);
  for (int i = 16; i < 256; ++i) EXPECT_EQ(colourIndex(screenDc, PALETTEINDEX(WORD(i))), i - 8);
  PALETTEENTRY sys{};
  ASSERT_EQ(GetSystemPaletteEntries(screenDc, 8, 1, &sys), 1u);
  EXPECT_EQ(sys.peRed, 16);
  EXPECT_EQ(sys.peGreen, 239);
  // Realising again changes nothing.
  EXPECT_EQ(RealizePalette(screenDc), 0u);
}

TEST_F(PaletteTest, MemoryDcWithThePaletteDrawsSystemIndices) {
  RealizePalette(screenDc);
  auto m = memoryDc(2, 1);
  // The memory DC is never realised itself. It relies on the mapping the screen DC made, by which
  // entry 20 is stored as 12 and entry 9 as 249.
  SelectPalette(m.dc, palette, FALSE);
  SetPixel(m.dc, 0, 0, PALETTEINDEX(20));
  SetPixel(m.dc, 1, 0, PALETTEINDEX(9));
  EXPECT_EQ(pixel(m.bitmap, 0, 0), 12);
  EXPECT_EQ(pixel(m.bitmap, 1, 0), 249);
  // This answers with an index into the logical palette, hence 20 and not the system index 12.
  EXPECT_EQ(GetNearestPaletteIndex(palette, RGB(20, 235, 10)), 20u);
  EXPECT_EQ(GetNearestColor(m.dc, PALETTEINDEX(20)), RGB(20, 235, 10));
  SelectPalette(m.dc, handle_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
}

TEST_F(PaletteTest, AnimatePaletteChangesTheScreenColourNotThePixels) {
  RealizePalette(screenDc);
  static int notices = 0;
  static bool subscribed = false;
  // The callback outlives the test, so its counter is static, and the flag keeps a repeated run in
  // the same process from subscribing twice and counting double.
  if (!subscribed) onSystemPaletteChanged([] { ++notices; });
  subscribed = true;
  SetPixel(screenDc, 3, 3, PALETTEINDEX(100));
  const BYTE before = screen().row(3)[3];
  EXPECT_EQ(before, 92);
  // Only an entry made PC_RESERVED animates.
  PALETTEENTRY entry{10, 20, 30, PC_RESERVED};
  // Realising may already have raised notices, so later counts are compared with this one and not
  // with zero.
  const int seen = notices;
  // Entry 100 still carries PC_NOCOLLAPSE in the palette. The flag in the passed entry does not
  // count, so system entry 92 keeps red 100 and no notice goes out.
  AnimatePalette(palette, 100, 1, &entry);
  EXPECT_EQ(systemPalette()[92].red, 100);
  EXPECT_EQ(notices, seen);
  // This sets the flag in the palette itself. No new realisation follows: the next AnimatePalette
  // reaches system entry 92 through the existing mapping.
  SetPaletteEntries(palette, 100, 1, &entry);
  PALETTEENTRY changed{200, 100, 50, PC_RESERVED};
  AnimatePalette(palette, 100, 1, &changed);
  EXPECT_EQ(notices, seen + 1);
  EXPECT_EQ(systemPalette()[92].red, 200);
  EXPECT_EQ(systemPalette()[92].blue, 50);
  // The stored byte is still 92; GetPixel below reports the new colour because it looks that index
  // up in the changed palette.
  EXPECT_EQ(screen().row(3)[3], before);
  PALETTEENTRY back{};
  GetPaletteEntries(palette, 100, 1, &back);
  EXPECT_EQ(back.peRed, 200);
  EXPECT_EQ(GetPixel(screenDc, 3, 3), RGB(200, 100, 50));
}

TEST_F(GdiTest, PaletteCallsRefuseBadInput) {
  LOGPALETTE empty{0x300, 0};
  EXPECT_FALSE(CreatePalette(&empty));
  LOGPALETTE wrongVersion{0x200, 0};
  EXPECT_FALSE(CreatePalette(&wrongVersion));
  HPALETTE p = makePalette({PALETTEENTRY{1, 2, 3, 0}, PALETTEENTRY{4, 5, 6, 0}});
  PALETTEENTRY out[4]{};
  EXPECT_EQ(GetPaletteEntries(p, 1, 4, out), 1u);  // only what exists
  EXPECT_EQ(out[0].peRed, 4);
  // Index 2 is one past the last of two entries, so nothing is set.
  EXPECT_EQ(SetPaletteEntries(p, 2, 1, out), 0u);
  DeleteObject(p);
}

TEST_F(GdiTest, DeletingASelectedPaletteFallsBackToTheDefault) {
  HPALETTE p = makePalette({PALETTEENTRY{1, 2, 3, 0}});
  auto m = memoryDc(1, 1);
  SelectPalette(m.dc, p, FALSE);
  EXPECT_TRUE(DeleteObject(p));
  // SelectPalette returns the palette that was selected before, which shows what the DC held after
  // the deletion.
  EXPECT_EQ(SelectPalette(m.dc, handle_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE),
            handle_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)));
}

}  // namespace
