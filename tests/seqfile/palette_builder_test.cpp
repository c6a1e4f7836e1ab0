// The palettes buildPalette makes for each colour mode and colour table.
#include <set>
#include <tuple>

#include "seqfile_fixture.h"

namespace {

using Rgb = std::tuple<int, int, int>;

// Asks for up to 256 entries and trims to the number GetPaletteEntries returns, so the vector's
// size is the palette's own.
std::vector<PALETTEENTRY> entries(HPALETTE palette) {
  std::vector<PALETTEENTRY> out(256);
  out.resize(GetPaletteEntries(palette, 0, 256, out.data()));
  return out;
}

Rgb rgb(const PALETTEENTRY& e) { return {e.peRed, e.peGreen, e.peBlue}; }

using PaletteBuilder = SeqfileTest;

TEST_F(PaletteBuilder, StandardPaletteOf256Colours) {
  ColourMode = 256;
  auto e = entries(buildPalette());
  ASSERT_EQ(e.size(), 256u);
  // Entries 16 to 31 are greys from 8 to 233. From 32 a cube has six levels per channel, 64 to 224
  // in steps of 32, blue fastest: entry 38 = 32 + 6 is one green step, (64, 96, 64), and 32 + 216
  // = 248 starts the last eight.
  struct Case {
    int entry;
    Rgb colour;
  } cases[] = {{0, {0, 0, 0}},        {1, {128, 0, 0}},      {7, {192, 192, 192}},  {8, {128, 128, 128}},
               {15, {255, 255, 255}}, {16, {8, 8, 8}},       {31, {233, 233, 233}}, {32, {64, 64, 64}},
               {33, {64, 64, 96}},    {37, {64, 64, 224}},   {38, {64, 96, 64}},    {247, {224, 224, 224}},
               {248, {255, 0, 128}},  {254, {255, 180, 80}}, {255, {128, 56, 56}}};
  for (const Case& c : cases) EXPECT_EQ(rgb(e[std::size_t(c.entry)]), c.colour) << "entry " << c.entry;
  // PC_NOCOLLAPSE asks for a system palette slot of its own instead of a match with an existing
  // colour; the sixteen standard colours go without it.
  for (int i = 0; i < 256; ++i) EXPECT_EQ(e[std::size_t(i)].peFlags, i < 16 ? 0 : PC_NOCOLLAPSE) << i;
}

TEST_F(PaletteBuilder, TwoAndSixteenColours) {
  ColourMode = 2;
  auto two = entries(buildPalette());
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(rgb(two[0]), Rgb(0, 0, 0));
  EXPECT_EQ(rgb(two[1]), Rgb(255, 255, 255));
  ColourMode = 16;
  auto sixteen = entries(buildPalette());
  ASSERT_EQ(sixteen.size(), 16u);
  EXPECT_EQ(rgb(sixteen[3]), Rgb(128, 128, 0));
  EXPECT_EQ(rgb(sixteen[12]), Rgb(0, 0, 255));
}

// RGBQUAD stores blue first, so (1, 2, 3) becomes the bytes 3, 2, 1, 0.
std::vector<RGBQUAD> table(const std::vector<Rgb>& colours) {
  std::vector<RGBQUAD> t;
  for (auto [r, g, b] : colours) t.push_back(RGBQUAD{BYTE(b), BYTE(g), BYTE(r), 0});
  return t;
}

TEST_F(PaletteBuilder, ColourTableOfStandardsAndDistinctColoursIsTakenWhole) {
  std::vector<Rgb> colours = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                              {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                              {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                              {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
  // These 240 fill the slots after the sixteen standards. Red repeats after 200 values, so green
  // steps up: i = 0 gives (1, 3, 77) and i = 200 gives (1, 4, 77), leaving no duplicates to drop.
  for (int i = 0; i < 240; ++i) colours.push_back({1 + i % 200, 3 + i / 200, 77});
  ColourMode = 256;
  auto t = table(colours);
  auto e = entries(buildPalette(t.data(), int(t.size())));
  for (int i = 0; i < 256; ++i) EXPECT_EQ(rgb(e[std::size_t(i)]), colours[std::size_t(i)]) << i;
}

TEST_F(PaletteBuilder, GrayRampSkipsTheStandardGraysAndStopsWhenFull) {
  std::vector<Rgb> grays;
  for (int v = 0; v < 256; ++v) grays.push_back({v, v, v});
  ColourMode = 256;
  auto t = table(grays);
  auto e = entries(buildPalette(t.data(), 256));
  std::vector<int> expected;
  // 0, 128, 192 and 255 are standard already, so the 240 free slots take 1 to 242 without 128 and
  // 192. Entry 142 is 127 and entry 143 is 129.
  for (int v = 1; v <= 242; ++v)
    if (v != 128 && v != 192) expected.push_back(v);
  ASSERT_EQ(expected.size(), 240u);
  for (int i = 16; i < 256; ++i)
    EXPECT_EQ(rgb(e[std::size_t(i)]), Rgb(expected[std::size_t(i - 16)], expected[std::size_t(i - 16)],
                                          expected[std::size_t(i - 16)]))
        << i;
}

TEST_F(PaletteBuilder, RepeatedColourAppearsOnceThenRandomColours) {
  struct Case {
    Rgb colour;
    // A new colour takes entry 16, so the fill starts at 17; white is already entry 15, so it
    // starts at 16.
    int firstRandom;
  } cases[] = {{{10, 20, 30}, 17}, {{255, 255, 255}, 16}};  // a standard colour is not added again
  for (const Case& c : cases) {
    ColourMode = 256;
    auto t = table(std::vector<Rgb>(256, c.colour));
    auto e = entries(buildPalette(t.data(), 256));
    int seen = 0;
    for (const auto& entry : e) seen += rgb(entry) == c.colour;
    EXPECT_EQ(seen, 1);
    // The rest are random: not all one colour.
    std::set<Rgb> rest;
    for (int i = c.firstRandom; i < 256; ++i) rest.insert(rgb(e[std::size_t(i)]));
    EXPECT_GT(rest.size(), 100u);
  }
}

TEST_F(PaletteBuilder, ShortTableFillsTheRestAtRandom) {
  ColourMode = 256;
  auto t = table({{1, 2, 3}, {4, 5, 6}});
  // The count of 2 marks where the table ends; its colours follow the sixteen standards.
  auto e = entries(buildPalette(t.data(), 2));
  EXPECT_EQ(rgb(e[16]), Rgb(1, 2, 3));
  EXPECT_EQ(rgb(e[17]), Rgb(4, 5, 6));
}

TEST_F(PaletteBuilder, RebuildReplacesThePaletteInTheSurfaces) {
  // A first palette has to be in place for the second call to have one to replace.
  ColourMode = 16;
  buildPalette();
  ColourMode = 256;
  HPALETTE second = buildPalette();
  EXPECT_EQ(CurrentPalette, second);
  // FrameDC holds the new palette: selecting another returns it.
  HPALETTE held = SelectPalette(FrameDC, handle_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  EXPECT_EQ(held, second);
}

}  // namespace
