// Glyphs: the cp1252 characters outside ASCII, synthesis, the cache.
#include "gdi/text/font_object.h"
#include "text_fixture.h"

using namespace w16::gdi::text;

TEST_F(TextTest, Cp1252SignsProduceInk) {
  for (const char* face : {"System", "DejaVu Sans", "Helvetica", "DejaVu Serif"}) {
    SelectObject(dc, font(face, -16));
    // In cp1252 these bytes are the multiplication, currency, degree and euro signs.
    for (char c : {'\xD7', '\xA4', '\xB0', '\x80'}) {
      clear();
      draw(10, 10, std::string(1, c));
      // The mask is needed where char is signed: without it '\xD7' would print as ffffffd7.
      EXPECT_GT(inkCount(), 3) << face << " 0x" << std::hex << (int(c) & 0xFF);
    }
  }
}

// Underline and strike-out each add full rows across the text: below the
// baseline and through the lower-case letters.
TEST_F(TextTest, UnderlineAndStrikeOutAddFullRows) {
  SelectObject(dc, font("DejaVu Sans", -16));
  draw(10, 10, "ace");
  const int plain = inkCount();
  struct Case {
    bool underline, strikeOut;
  };
  for (Case c : {Case{true, false}, Case{false, true}}) {
    clear();
    HFONT f = CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, c.underline, c.strikeOut, 0, 0, 0, 0, 0, "DejaVu Sans");
    SelectObject(dc, f);
    const TEXTMETRIC tm = metrics();
    EXPECT_EQ(tm.tmUnderlined, c.underline);
    EXPECT_EQ(tm.tmStruckOut, c.strikeOut);
    draw(10, 10, "ace");
    const int width = LOWORD(GetTextExtent(dc, "ace", 3));
    std::vector<int> fullRows;
    for (int y = 10; y < 10 + tm.tmHeight; ++y) {
      bool full = true;
      // A row is full only if every pixel across the text's extent is inked, gaps between letters
      // included, which the letters alone do not manage.
      for (int x = 10; x < 10 + width; ++x) full = full && pixel(x, y) != kWhite;
      if (full) fullRows.push_back(y - 10);
    }
    ASSERT_FALSE(fullRows.empty());
    // Rows count from the top of the cell, so those from tmAscent on lie below the baseline. Full
    // rows must all be there for underline and all above it for strike-out.
    for (int row : fullRows) EXPECT_EQ(row >= tm.tmAscent, c.underline) << "row " << row;
    if (c.underline) {
      // "ace" has no descenders, so the underline covers no letter ink and adds exactly rows times
      // width. A strike-out crosses the letters, so its gain is smaller and only its sign is
      // checked.
      EXPECT_EQ(inkCount() - plain, int(fullRows.size()) * width);
    } else {
      EXPECT_GT(inkCount(), plain);
    }
    SelectObject(dc, w16::gdi::text::systemFont());
    DeleteObject(f);
  }
}

TEST_F(TextTest, BoldHasMoreInkThanRegular) {
  for (const char* face : {"DejaVu Sans", "Helvetica"}) {
    SelectObject(dc, font(face, -14));
    draw(10, 10, "Bold text");
    const int regular = inkCount();
    clear();
    SelectObject(dc, font(face, -14, FW_BOLD));
    EXPECT_EQ(metrics().tmWeight, FW_BOLD) << face;
    draw(10, 10, "Bold text");
    // Asks for more than a fifth extra: 500 inked pixels in regular need over 600 in bold.
    EXPECT_GT(inkCount(), regular * 6 / 5) << face;
    clear();
  }
}

// A face without a bold or italic file gets them made from its regular glyphs.
TEST_F(TextTest, SynthesisedBoldWidensEveryGlyphByOnePixel) {
  LOGFONT lf;
  lf.lfHeight = -14;
  std::strcpy(lf.lfFaceName, "DejaVu Sans");
  FontSource source = matchFont(lf);
  // The match must be a plain regular face, so that the flag set below is the only difference
  // between the two fonts.
  ASSERT_FALSE(source.synthBold);
  RealizedFont& regular = *RealizedFont::get(source);
  source.synthBold = true;
  RealizedFont& bold = *RealizedFont::get(source);
  for (BYTE c : {BYTE('l'), BYTE('W'), BYTE('\xD7')}) {
    const Glyph& r = regular.glyph(c);
    const Glyph& b = bold.glyph(c);
    ASSERT_EQ(b.width, r.width + 1);
    ASSERT_EQ(b.height, r.height);
    EXPECT_EQ(b.advance, r.advance + 1);
    for (int y = 0; y < r.height; ++y)
      for (int x = 0; x < b.width; ++x) {
        // Columns outside the regular glyph count as empty. A bold pixel is then the regular one
        // at x or its left neighbour: a stem in column 0 alone inks columns 0 and 1, and the added
        // last column repeats column r.width - 1.
        auto at = [&](int px) { return px >= 0 && px < r.width && r.mask[std::size_t(y * r.width + px)]; };
        EXPECT_EQ(bool(b.mask[std::size_t(y * b.width + x)]), at(x) || at(x - 1))
            << c << " " << x << "," << y;
      }
  }
}

TEST_F(TextTest, SynthesisedItalicLeansTheSystemFont) {
  draw(10, 10, "I");
  const RECT upright = ink();
  clear();
  // FW_BOLD is the weight the system font already has, so the slant is all that is asked for on
  // top.
  SelectObject(dc, font("System", 16, FW_BOLD, true));
  EXPECT_GT(metrics().tmOverhang, 0);
  draw(10, 10, "I");
  const RECT leaning = ink();
  EXPECT_GT(leaning.right - leaning.left, upright.right - upright.left);
  // The top of the stroke moved right, its foot stayed.
  auto firstInk = [&](int y) {
    for (int x = 0; x < kWidth; ++x)
      if (pixel(x, y) != kWhite) return x;
    return -1;
  };
  EXPECT_GT(firstInk(leaning.top), firstInk(leaning.bottom - 1));
}

TEST_F(TextTest, GlyphsAreRenderedOncePerFontAndShared) {
  HFONT a = font("DejaVu Sans", -18, FW_BOLD);
  HFONT b = font("DejaVu Sans", -18, FW_BOLD);
  RealizedFont& fa = findFont(a)->realized();
  RealizedFont& fb = findFont(b)->realized();
  // Addresses are compared, not contents: two handles with equal requests must share one realized
  // font.
  EXPECT_EQ(&fa, &fb);
  const Glyph* first = &fa.glyph('Q');
  SelectObject(dc, a);
  draw(0, 0, "QQQ");
  // Drawing must use the cached glyph and leave it at the same address.
  EXPECT_EQ(&fa.glyph('Q'), first);
  // A raster strike asked for by character or by cell height is one font.
  RealizedFont& byEm = findFont(font("Helvetica", -12))->realized();
  // Passes back the cell height that the first font reported, as a positive height, so both
  // requests name the same strike.
  RealizedFont& byCell = findFont(font("Helvetica", byEm.metrics().tmHeight))->realized();
  EXPECT_EQ(&byEm, &byCell);
}
