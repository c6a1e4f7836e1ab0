// DIBs in and out: round trips at every depth, both row orders, both header
// forms, RLE runs, and headers that lie.
#include <random>

#include "dib_builder.h"
#include "gdi/colour_match.h"
#include "gdi/dib_format.h"
#include "gdi_fixture.h"

using namespace w16::gdi;

namespace {

// The system index of VGA colour i on the 256-colour display.
BYTE staticIndexFor(int i) { return BYTE(i < 8 ? i : 240 + i); }

// The colours are read from the system palette itself, so a DIB with this table maps without loss:
// entry 9 is red and lands on index 249. RGBQUAD stores blue first, unlike RgbEntry's use
// elsewhere by name. The count may be at most 16.
std::vector<RGBQUAD> vgaTable(int count) {
  std::vector<RGBQUAD> t;
  for (int i = 0; i < count; ++i) {
    RgbEntry c = indexColour(staticIndexFor(i), 8);
    t.push_back(RGBQUAD{c.blue, c.green, c.red, 0});
  }
  return t;
}

}  // namespace

// Each image is drawn with StretchDIBits and fetched again with GetDIBits. Colours are compared
// instead of stored indices, because the table that comes back may be ordered differently from the
// one sent.
TEST_F(GdiTest, DibRoundTripsAtEveryDepth) {
  struct Case {
    int bits;
    int height;  // negative: top-down
  };
  std::mt19937 random(3);
  for (Case c : {Case{1, 5}, Case{4, 5}, Case{8, 5}, Case{24, 5}, Case{8, -5}, Case{4, -3}}) {
    const int w = 13, rows = std::abs(c.height);
    // 24-bit pixels carry their colour themselves and have no table.
    const int tableSize = c.bits <= 8 ? 1 << c.bits : 0;
    // A table of colours the default palette shows exactly.
    std::vector<RGBQUAD> table;
    if (c.bits == 1) table = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
    if (c.bits >= 4 && c.bits <= 8) table = vgaTable(16);
    TestDib dib = makeDib(w, c.height, c.bits, table);
    // Rows are padded to 4 bytes: 13 pixels take 4 bytes at 1 bit, 8 at 4 bits, 16 at 8 bits and
    // 40 at 24 bits.
    const long rowBytes = long(dib.bits.size()) / rows;
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < w; ++x) {
        BYTE* row = dib.bits.data() + y * rowBytes;
        // Values stay below 16 even at 8 bits, where the table given has just 16 entries.
        int v = int(random() % (tableSize ? std::min(tableSize, 16) : 16));
        // The leftmost pixel lies in the highest bits: pixel 9 is in byte 1, shifted by 6. OR is
        // enough because makeDib zeroed the rows.
        if (c.bits == 1) row[x / 8] |= BYTE(v << (7 - x % 8));
        if (c.bits == 4) row[x / 2] |= BYTE(x % 2 ? v : v << 4);
        if (c.bits == 8) row[x] = BYTE(v);
        if (c.bits == 24) {
          RgbEntry col = indexColour(staticIndexFor(v), 8);
          row[3 * x] = col.blue;
          row[3 * x + 1] = col.green;
          row[3 * x + 2] = col.red;
        }
      }
    auto m = memoryDc(w, rows);
    ASSERT_EQ(StretchDIBits(m.dc, 0, 0, w, rows, 0, 0, w, rows, dib.bits.data(), DWORD(dib.bits.size()),
                            dib.header(), DWORD(dib.info.size()), DIB_RGB_COLORS, SRCCOPY),
              rows)
        << c.bits;
    TestDib out = makeDib(w, c.height, c.bits, std::vector<RGBQUAD>(std::size_t(tableSize)));
    // Zero stands for the full table of the depth, for which makeDib has just reserved the room.
    out.header()->bmiHeader.biClrUsed = 0;
    ASSERT_EQ(GetDIBits(m.dc, m.bitmap, 0, UINT(rows), out.bits.data(), DWORD(out.bits.size()), out.header(),
                        DWORD(out.info.size()), DIB_RGB_COLORS),
              rows);
    // Compare colours, pixel by pixel, through each image's own table.
    auto colourAt = [&](const TestDib& d, const std::vector<BYTE>& bits, int x, int y) {
      const BYTE* row = bits.data() + y * rowBytes;
      const RGBQUAD* t = reinterpret_cast<const RGBQUAD*>(d.info.data() + 40);
      int v = 0;
      if (c.bits == 1) v = (row[x / 8] >> (7 - x % 8)) & 1;
      if (c.bits == 4) v = x % 2 ? row[x / 2] & 15 : row[x / 2] >> 4;
      if (c.bits == 8) v = row[x];
      // This return comes before the table is used, since a 24-bit DIB has no entries to read.
      if (c.bits == 24) return RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
      return RGB(t[v].rgbRed, t[v].rgbGreen, t[v].rgbBlue);
    };
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(colourAt(out, out.bits, x, y), colourAt(dib, dib.bits, x, y))
            << c.bits << " at " << x << "," << y;
  }
}

TEST_F(GdiTest, BottomUpSourceRectangleCountsFromTheBottom) {
  // 2x3 bottom-up: stored rows bottom first with values 1, 2, 3.
  TestDib dib = makeDib(2, 3, 8, vgaTable(16));
  // Two 8-bit pixels are padded to 4 bytes, so row r starts at r * 4.
  for (int r = 0; r < 3; ++r) dib.bits[std::size_t(r * 4)] = dib.bits[std::size_t(r * 4 + 1)] = BYTE(r + 1);
  auto m = memoryDc(2, 2);
  // The lower-left 2x2 part drawn upright: top row shows stored row 1.
  StretchDIBits(m.dc, 0, 0, 2, 2, 0, 0, 2, 2, dib.bits.data(), DWORD(dib.bits.size()), dib.header(),
                DWORD(dib.info.size()), DIB_RGB_COLORS, SRCCOPY);
  // Source y 0 with height 2 covers the two lowest rows, values 1 and 2. Drawn upright, the higher
  // of them is on top; counting from the top of the image would give 3 and 2.
  EXPECT_EQ(pixel(m.bitmap, 0, 0), 2);
  EXPECT_EQ(pixel(m.bitmap, 0, 1), 1);
}

TEST_F(GdiTest, CoreHeaderDibsDecode) {
  std::vector<BYTE> info(12 + 2 * 3);
  // The core form is 12 bytes with 16-bit width and height, and its table has 3-byte entries
  // without the reserved byte. Reading it as RGBQUADs would shift the second colour.
  BITMAPCOREHEADER h{12, 8, 1, 1, 1};
  std::memcpy(info.data(), &h, 12);
  const BYTE table[6] = {0, 0, 0, 255, 255, 255};  // black, white as triples
  std::memcpy(info.data() + 12, table, 6);
  // 0xA5 is 1010 0101, highest bit leftmost, and a 1 picks white. Three zero bytes pad the row to
  // 4.
  std::vector<BYTE> bits = {0xA5, 0, 0, 0};
  auto m = memoryDc(8, 1);
  ASSERT_EQ(
      SetDIBitsToDevice(m.dc, 0, 0, 8, 1, 0, 0, 0, 1, bits.data(), 4,
                        reinterpret_cast<const BITMAPINFO*>(info.data()), DWORD(info.size()), DIB_RGB_COLORS),
      1);
  const BYTE expected[8] = {255, 0, 255, 0, 0, 255, 0, 255};
  for (int x = 0; x < 8; ++x) EXPECT_EQ(pixel(m.bitmap, x, 0), expected[x]) << x;
}

// A header that contradicts itself or the sizes passed with it must make the call return 0 and
// draw nothing. The valid base has 40 + 16 * 4 = 104 bytes of info and 16 bytes of bits, and each
// case spoils one thing in it.
TEST_F(GdiTest, DibsThatLieAreRefused) {
  auto m = memoryDc(4, 4);
  fill(m.bitmap, {7});
  struct Case {
    const char* what;
    // The sizes are passed separately from the vectors, so a case can claim less data than there
    // is without moving the buffers.
    void (*spoil)(TestDib&, DWORD& infoSize, DWORD& bitsSize);
  };
  const Case cases[] = {
      {"header size", [](TestDib& d, DWORD&, DWORD&) { d.header()->bmiHeader.biSize = 20; }},
      {"info cut short", [](TestDib&, DWORD& info, DWORD&) { info = 30; }},
      {"table past the info", [](TestDib&, DWORD& info, DWORD&) { info -= 4; }},
      {"too many colours", [](TestDib& d, DWORD&, DWORD&) { d.header()->bmiHeader.biClrUsed = 300; }},
      {"bit count", [](TestDib& d, DWORD&, DWORD&) { d.header()->bmiHeader.biBitCount = 16; }},
      {"planes", [](TestDib& d, DWORD&, DWORD&) { d.header()->bmiHeader.biPlanes = 2; }},
      {"zero width", [](TestDib& d, DWORD&, DWORD&) { d.header()->bmiHeader.biWidth = 0; }},
      {"compression", [](TestDib& d, DWORD&, DWORD&) { d.header()->bmiHeader.biCompression = BI_RLE4; }},
      {"bits cut short", [](TestDib&, DWORD&, DWORD& bits) { bits -= 1; }},
  };
  for (const Case& c : cases) {
    TestDib dib = makeDib(4, 4, 8, vgaTable(16));
    DWORD infoSize = DWORD(dib.info.size()), bitsSize = DWORD(dib.bits.size());
    c.spoil(dib, infoSize, bitsSize);
    EXPECT_EQ(StretchDIBits(m.dc, 0, 0, 4, 4, 0, 0, 4, 4, dib.bits.data(), bitsSize, dib.header(), infoSize,
                            DIB_RGB_COLORS, SRCCOPY),
              0)
        << c.what;
    // The 7 filled in before the loop is still there, so a refused DIB has not been drawn in part.
    EXPECT_EQ(pixel(m.bitmap, 0, 0), 7) << c.what;
  }
}

TEST(RleDecoding, RunsAndEscapes) {
  struct Case {
    const char* what;
    bool four;
    std::vector<BYTE> data;
    int width, rows;
    bool ok;
    std::vector<BYTE> expected;  // top row first
  };
  // Streams begin with the bottom row while the expected pixels begin with the top one. In the
  // first case 5 5 6 is the lower row and 7 7 7 the upper. In the delta case, 0 2 1 1 moves one
  // right and one up from (0, 0), so the 9 falls in the upper row's second column.
  const Case cases[] = {
      {"encoded runs and end of line", false, {2, 5, 1, 6, 0, 0, 3, 7, 0, 1}, 3, 2, true, {7, 7, 7, 5, 5, 6}},
      {"absolute run padded to a word", false, {0, 3, 1, 2, 3, 0, 0, 1}, 3, 1, true, {1, 2, 3}},
      {"delta skips pixels", false, {0, 2, 1, 1, 1, 9, 0, 1}, 2, 2, true, {0, 9, 0, 0}},
      {"run into the row padding is cut", false, {4, 5, 0, 1}, 3, 1, true, {5, 5, 5}},
      {"run past the image", false, {3, 5, 0, 0, 3, 6, 0, 1}, 3, 1, false, {}},
      {"delta past the image", false, {0, 2, 0, 5, 0, 1}, 3, 2, false, {}},
      {"absolute run cut short", false, {0, 4, 1, 2}, 4, 1, false, {}},
      {"no end of bitmap", false, {3, 5}, 3, 1, false, {}},
      {"rle4 alternating nibbles", true, {3, 0x12, 0, 1}, 3, 1, true, {1, 2, 1}},
      {"rle4 absolute", true, {0, 3, 0x45, 0x60, 0, 1}, 3, 1, true, {4, 5, 6}},
      {"rle4 run into the padding is cut", true, {5, 0x12, 0, 1}, 4, 1, true, {1, 2, 1, 2}},
  };
  for (const Case& c : cases) {
    std::vector<BYTE> out;
    bool ok = c.four ? decodeRle4(c.data.data(), c.data.size(), c.width, c.rows, out)
                     : decodeRle8(c.data.data(), c.data.size(), c.width, c.rows, out);
    EXPECT_EQ(ok, c.ok) << c.what;
    // After a refusal the content of the buffer is left open, so it is compared only on success.
    if (c.ok) {
      EXPECT_EQ(out, c.expected) << c.what;
    }
  }
}

TEST(RleDecoding, WideRowsKeepSkippedPixelsZero) {
  // Short runs in a wide row, then end of line, a delta and the end: every
  // pixel no run wrote stays 0.
  const int width = 100;
  // The absolute run of 3 has a padding byte, which is why 3 zeros follow it: one pads and two end
  // the line. The delta starts after the two 9s at (2, 1), and adding (10, 1) leads to (12, 2).
  std::vector<BYTE> data = {3, 7, 0, 3, 1,  2, 3, 0, 0, 0,  // row 0: 7 7 7 1 2 3, rest skipped
                            2, 9, 0, 2, 10, 1, 1, 4,        // row 1: 9 9, delta to (12, 2), then 4
                            0, 1};
  std::vector<BYTE> out(400, 0xEE);  // what a reused buffer held before
  ASSERT_TRUE(decodeRle8(data.data(), data.size(), width, 3, out));
  // The buffer came in with 400 bytes and must leave with 100 * 3.
  ASSERT_EQ(out.size(), 300u);
  auto at = [&](int x, int y) { return out[std::size_t((2 - y) * width + x)]; };  // y counted from the bottom
  EXPECT_EQ(at(0, 0), 7);
  EXPECT_EQ(at(5, 0), 3);
  // These pixels held 0xEE before the call, so reading 0 shows that the decoder clears what the
  // runs skip.
  for (int x = 6; x < width; ++x) ASSERT_EQ(at(x, 0), 0) << x;
  EXPECT_EQ(at(1, 1), 9);
  for (int x = 2; x < width; ++x) ASSERT_EQ(at(x, 1), 0) << x;
  EXPECT_EQ(at(12, 2), 4);
  for (int x = 0; x < width; ++x)
    if (x != 12) {
      ASSERT_EQ(at(x, 2), 0) << x;
    }
}

TEST_F(GdiTest, Rle8DibDrawsThroughStretchDIBits) {
  TestDib dib = makeDib(3, 2, 8, vgaTable(16), BI_RLE8);
  dib.bits = {3, 9, 0, 0, 0, 3, 1, 2, 4, 0, 0, 1};  // bottom row red, top row 1 2 4
  auto m = memoryDc(3, 2);
  ASSERT_EQ(StretchDIBits(m.dc, 0, 0, 3, 2, 0, 0, 3, 2, dib.bits.data(), DWORD(dib.bits.size()), dib.header(),
                          DWORD(dib.info.size()), DIB_RGB_COLORS, SRCCOPY),
            2);
  EXPECT_EQ(pixel(m.bitmap, 0, 0), 1);
  EXPECT_EQ(pixel(m.bitmap, 2, 0), 4);
  // The run's value 9 is a table index; red's system index is 249.
  EXPECT_EQ(pixel(m.bitmap, 1, 1), 249);
  dib.bits.resize(6);  // the stream ends early: nothing is drawn
  fill(m.bitmap, {0});
  EXPECT_EQ(StretchDIBits(m.dc, 0, 0, 3, 2, 0, 0, 3, 2, dib.bits.data(), DWORD(dib.bits.size()), dib.header(),
                          DWORD(dib.info.size()), DIB_RGB_COLORS, SRCCOPY),
            0);
  // The six bytes left still hold the whole bottom row, and only the run after it lacks its data.
  // A 0 here shows that the stream is decoded in full before drawing starts.
  EXPECT_EQ(pixel(m.bitmap, 1, 1), 0);
}

TEST_F(GdiTest, CreateDIBitmapAndBitmapBits) {
  TestDib dib = makeDib(4, 2, 4, vgaTable(16));
  // The high nibble is the left pixel: 9 is red, 15 white. The first stored row is the bottom one,
  // so both appear at y = 1.
  dib.bits[0] = 0x9F;  // bottom row: red, white
  HDC dc = CreateCompatibleDC(HDC());
  HBITMAP colour = CreateBitmap(1, 1, 1, 8, nullptr, 0);
  // CreateDIBitmap makes a bitmap compatible with the DC, so a colour bitmap has to be selected
  // first; with the DC's initial one the result would be monochrome.
  HBITMAP old = SelectObject(dc, colour);
  HBITMAP b = CreateDIBitmap(dc, &dib.header()->bmiHeader, CBM_INIT, dib.bits.data(), DWORD(dib.bits.size()),
                             dib.header(), DWORD(dib.info.size()), DIB_RGB_COLORS);
  ASSERT_TRUE(b);
  EXPECT_EQ(pixel(b, 0, 1), 249);
  EXPECT_EQ(pixel(b, 1, 1), 255);
  // Packed rows, WORD aligned: 4 pixels of 8 bits = 4 bytes a row.
  BYTE bits[8]{};
  EXPECT_EQ(GetBitmapBits(b, 8, bits), 8);
  // Bitmap bits run from the top row down, unlike the DIB's, so the bottom row begins at byte 4.
  EXPECT_EQ(bits[4], 249);
  // Three 1-bit pixels take one byte, padded to a WORD. 0x80 sets the first pixel of the top row
  // and 0x40 the second pixel of the row below.
  BYTE mono[4] = {0x80, 0, 0x40, 0};  // two rows of 2 bytes
  HBITMAP m = CreateBitmap(3, 2, 1, 1, mono, sizeof mono);
  EXPECT_EQ(pixel(m, 0, 0), 1);
  EXPECT_EQ(pixel(m, 1, 1), 1);
  EXPECT_EQ(pixel(m, 1, 0), 0);
  SelectObject(dc, old);
  DeleteDC(dc);
  for (HBITMAP h : {colour, b, m}) DeleteObject(h);
}

TEST_F(GdiTest, FrameFilesRoundTripOnSixteenAndTwoColours) {
  struct Case {
    int colours, bits;
  };
  for (Case c : {Case{16, 4}, Case{2, 1}}) {
    resetDisplay(64, 64, c.colours);
    // The sequence palette of the mode, selected but never realised.
    const int entries = c.colours;
    // A LOGPALETTE is 4 bytes of version and count followed by 4 bytes an entry, so the buffer is
    // sized by hand.
    std::vector<BYTE> lp(4 + 4 * std::size_t(entries));
    auto* log = reinterpret_cast<LOGPALETTE*>(lp.data());
    log->palVersion = 0x300;
    log->palNumEntries = WORD(entries);
    std::vector<RGBQUAD> table;
    for (int i = 0; i < entries; ++i) {
      RgbEntry col =
          c.colours == 2 ? RgbEntry{BYTE(i * 255), BYTE(i * 255), BYTE(i * 255)} : indexColour(BYTE(i), 4);
      // The palette and the DIB's table get the same colours in the same order, so pixel values
      // can come back unchanged. The byte orders differ: PALETTEENTRY starts with red, RGBQUAD
      // with blue.
      log->palPalEntry[i] = PALETTEENTRY{col.red, col.green, col.blue, 0};
      table.push_back(RGBQUAD{col.blue, col.green, col.red, 0});
    }
    HPALETTE palette = CreatePalette(log);
    TestDib dib = makeDib(8, 2, c.bits, table);
    // The bytes step by 37 and wrap at 256, from 31 and 68 up to 34 at index 7, so both rows and
    // their bytes differ.
    for (std::size_t i = 0; i < dib.bits.size(); ++i) dib.bits[i] = BYTE(0x1F + 37 * i);
    auto frame = memoryDc(8, 2, c.colours == 2);
    SelectPalette(frame.dc, palette, FALSE);
    ASSERT_EQ(StretchDIBits(frame.dc, 0, 0, 8, 2, 0, 0, 8, 2, dib.bits.data(), DWORD(dib.bits.size()),
                            dib.header(), DWORD(dib.info.size()), DIB_RGB_COLORS, SRCCOPY),
              2);
    TestDib out = makeDib(8, 2, c.bits, std::vector<RGBQUAD>(std::size_t(1 << c.bits)));
    ASSERT_EQ(GetDIBits(frame.dc, frame.bitmap, 0, 2, out.bits.data(), DWORD(out.bits.size()), out.header(),
                        DWORD(out.info.size()), DIB_RGB_COLORS),
              2);
    // Rows keep their pixel bits (the padding is 0 in the output).
    const std::size_t used = c.bits == 4 ? 4 : 1;
    for (int r = 0; r < 2; ++r)
      for (std::size_t k = 0; k < used; ++k)
        EXPECT_EQ(out.bits[std::size_t(r) * 4 + k], dib.bits[std::size_t(r) * 4 + k]) << c.colours;
    // The default palette replaces this one in the DC before it is deleted.
    SelectPalette(frame.dc, handle_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(palette);
  }
}

TEST_F(GdiTest, SetDIBitsToDeviceDrawsTheBandItIsGiven) {
  // A 1 x 4 bottom-up image of which the caller holds rows 1 and 2 (from
  // the bottom): they land on device rows 2 and 1.
  TestDib dib = makeDib(1, 4, 8, vgaTable(16));
  std::vector<BYTE> band = {9, 0, 0, 0, 12, 0, 0, 0};  // row 1 red, row 2 blue
  auto m = memoryDc(1, 4);
  fill(m.bitmap, {7});
  // The arguments 1, 2 are the first row held and the number of rows. The header still describes
  // all 4 rows, so the target row is 3 minus the stored row: row 1 lands on 2 and row 2 on 1. The
  // bits pointer starts at the band, not at the image's row 0.
  ASSERT_EQ(SetDIBitsToDevice(m.dc, 0, 0, 1, 4, 0, 0, 1, 2, band.data(), DWORD(band.size()), dib.header(),
                              DWORD(dib.info.size()), DIB_RGB_COLORS),
            2);
  EXPECT_EQ(pixel(m.bitmap, 0, 0), 7);
  EXPECT_EQ(pixel(m.bitmap, 0, 1), 252);
  EXPECT_EQ(pixel(m.bitmap, 0, 2), 249);
  EXPECT_EQ(pixel(m.bitmap, 0, 3), 7);
  // A band that claims more rows than its bytes hold is refused.
  EXPECT_EQ(SetDIBitsToDevice(m.dc, 0, 0, 1, 4, 0, 0, 0, 4, band.data(), DWORD(band.size()), dib.header(),
                              DWORD(dib.info.size()), DIB_RGB_COLORS),
            0);
}

// A new bitmap reads 0 wherever nothing was drawn, also when pictures are
// drawn into it row band by row band (the rows they cover are never cleared
// first) and the memory it got held other pixels before.
TEST_F(GdiTest, NewBitmapsReadZeroAroundTheBandsDrawnIntoThem) {
  struct Band {
    int left, top, rows;
  };
  struct Case {
    const char* name;
    std::vector<Band> bands;
  };
  // The bands touch, overlap, leave holes or start away from an edge, in different orders. For
  // "overlapping", rows 2 to 5 and then 4 to 6 are drawn, so 0, 1 and 7 must read 0. In "not whole
  // rows" the first band begins at column 1, and column 0 beside it must read 0 too.
  const Case cases[] = {
      {"bottom", {{0, 5, 3}}},
      {"top", {{0, 0, 2}}},
      {"middle", {{0, 3, 2}}},
      {"bottom then above it", {{0, 6, 2}, {0, 4, 2}}},
      {"top then below it", {{0, 0, 2}, {0, 2, 1}}},
      {"apart", {{0, 0, 1}, {0, 7, 1}, {0, 3, 1}}},
      {"overlapping", {{0, 2, 4}, {0, 4, 3}}},
      {"again over drawn rows", {{0, 0, 2}, {0, 1, 1}}},
      {"whole", {{0, 0, 8}}},
      {"not whole rows", {{1, 2, 2}, {0, 6, 2}}},
  };
  constexpr int W = 4, H = 8;
  for (const Case& c : cases) {
    {
      auto used = memoryDc(W, H);  // memory a later bitmap may be given
      fill(used.bitmap, {0xAB, 0x12});
    }
    // The fixture's TearDown runs here in every round and once more when the test ends, so it has
    // to allow repeated calls.
    TearDown();
    HDC dc = CreateCompatibleDC(HDC());
    // This 8-bit bitmap is selected only so that the compatible bitmap made next is a colour one.
    HBITMAP placeholder = CreateBitmap(1, 1, 1, 8, nullptr, 0);
    HBITMAP old = SelectObject(dc, placeholder);
    HBITMAP fresh = CreateCompatibleBitmap(dc, W, H);
    SelectObject(dc, fresh);
    // A plain model of what has been covered, kept beside the bitmap and consulted for each pixel
    // at the end.
    std::vector<bool> drawn(std::size_t(W * H), false);
    for (const Band& b : c.bands) {
      TestDib dib = makeDib(W - b.left, b.rows, 8, vgaTable(16));
      std::fill(dib.bits.begin(), dib.bits.end(), BYTE(9));  // red
      ASSERT_EQ(StretchDIBits(dc, b.left, b.top, W - b.left, b.rows, 0, 0, W - b.left, b.rows,
                              dib.bits.data(), DWORD(dib.bits.size()), dib.header(), DWORD(dib.info.size()),
                              DIB_RGB_COLORS, SRCCOPY),
                b.rows)
          << c.name;
      for (int y = b.top; y < b.top + b.rows; ++y)
        for (int x = b.left; x < W; ++x) drawn[std::size_t(y * W + x)] = true;
    }
    // Pixels are read only after the last band, so a read between bands cannot influence how the
    // rows are cleared.
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        ASSERT_EQ(pixel(fresh, x, y), drawn[std::size_t(y * W + x)] ? 249 : 0)
            << c.name << " " << x << "," << y;
    // The DC must let go of the fresh bitmap before it can be deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(fresh);
    DeleteObject(placeholder);
  }
}
