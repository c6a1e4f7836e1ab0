// Fonts asked for badly still give a font; names and heights are bounded.
#include "gdi/text/font_object.h"
#include "text_fixture.h"

TEST_F(TextTest, UnknownFaceFallsBackToTheNearestFace) {
  SelectObject(dc, font("No Such Face Anywhere", -16));
  char face[LF_FACESIZE] = {};
  // The name reported is that of the face really chosen, not the one asked for.
  EXPECT_GT(GetTextFace(dc, sizeof face, face), 0);
  EXPECT_STRNE(face, "No Such Face Anywhere");
  draw(10, 10, "Still drawn");
  EXPECT_GT(inkCount(), 20);
}

TEST_F(TextTest, HeightZeroIsTheDefaultAndAbsurdHeightsAreClamped) {
  struct Case {
    int height;
    int minCell, maxCell;
  };
  // Positive heights are bounded by cell, so 513 and 100000 end in the same range. For -100000 the
  // em is bounded, and its cell may be taller than 512.
  for (Case c : {Case{0, 14, 16}, Case{100000, 480, 512}, Case{-100000, 512, 700}, Case{513, 480, 512}}) {
    SelectObject(dc, font("DejaVu Sans", c.height));
    const TEXTMETRIC tm = metrics();
    EXPECT_GE(tm.tmHeight, c.minCell) << c.height;
    EXPECT_LE(tm.tmHeight, c.maxCell) << c.height;
  }
}

// Tiny and huge heights of every kind of face still give a drawable font.
TEST_F(TextTest, ExtremeHeightsStayDrawable) {
  for (const char* face : {"DejaVu Sans", "Helvetica", "System"}) {
    // The values 513 and -513 lie just past the 512 limit, while 1, 2 and 3 leave hardly any
    // pixels to build a cell from.
    for (int h : {-100000, -513, -2, -1, 1, 2, 3, 513, 100000}) {
      SelectObject(dc, font(face, h));
      const TEXTMETRIC tm = metrics();
      EXPECT_GE(tm.tmHeight, 1) << face << " " << h;
      EXPECT_LE(tm.tmHeight, 700) << face << " " << h;  // an em of 512 has a taller cell
      EXPECT_TRUE(TextOut(dc, 5, 5, "Wg\xD7", 3));
      RECT r{0, 0, 200, 100};
      // Takes the extreme font through wrapping, tabs and the underlined prefix as well. No result
      // is checked: the call only has to return.
      DrawText(dc, "a &b\tc", -1, &r, DT_WORDBREAK | DT_EXPANDTABS);
    }
  }
}

TEST_F(TextTest, LongFaceNamesAreCutAndNeverOverrun) {
  LOGFONT lf;
  // Fills the whole array, so a copy that looked for the end of the string would read past it.
  std::memset(lf.lfFaceName, 'D', sizeof lf.lfFaceName);  // no terminating zero
  HFONT f = CreateFontIndirect(&lf);
  ASSERT_TRUE(f);
  SelectObject(dc, f);
  char face[LF_FACESIZE];
  EXPECT_GT(GetTextFace(dc, sizeof face, face), 0);
  // This refers to the LOGFONT held by the font object, so it is used only before the DeleteObject
  // below.
  LOGFONT& kept = w16::gdi::text::findFont(f)->logFont;
  // The last byte is kept for the terminating zero. strnlen bounds the search in case there is
  // none.
  EXPECT_EQ(strnlen(kept.lfFaceName, LF_FACESIZE), std::size_t(LF_FACESIZE - 1));
  SelectObject(dc, w16::gdi::text::systemFont());
  DeleteObject(f);

  const std::string longName(200, 'x');
  // CreateFont takes the name as a pointer of any length, so the same cut is checked on this
  // second way in.
  f = CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, longName.c_str());
  EXPECT_EQ(std::strlen(w16::gdi::text::findFont(f)->logFont.lfFaceName), std::size_t(LF_FACESIZE - 1));
  DeleteObject(f);
}

TEST_F(TextTest, GetTextFaceCutsAtTheBuffer) {
  SelectObject(dc, font("DejaVu Sans", -12));
  char face[6];
  std::memset(face, '#', sizeof face);
  // A buffer of 4 holds three letters and the zero, and the zero is not counted in the result. The
  // '#' behind it shows that nothing was written past the given size.
  EXPECT_EQ(GetTextFace(dc, 4, face), 3);
  EXPECT_STREQ(face, "Dej");
  EXPECT_EQ(face[4], '#');
  EXPECT_EQ(GetTextFace(dc, 0, face), 0);
}

TEST_F(TextTest, RasterFacesScaleByWholeFactors) {
  // Helvetica has no 24-pixel cell: twice the 12-pixel cell of its 10-pixel
  // strike serves, each pixel doubled.
  SelectObject(dc, font("Helvetica", 12));
  // The comparison below rests on this size being served unscaled, so the test stops here if it is
  // not.
  ASSERT_EQ(metrics().tmHeight, 12);
  draw(10, 10, "l");
  const RECT small = ink();
  clear();
  SelectObject(dc, font("Helvetica", 24));
  EXPECT_EQ(metrics().tmHeight, 24);
  draw(10, 10, "l");
  const RECT large = ink();
  // Doubling each pixel doubles the ink box exactly in both directions, which a separately drawn
  // larger strike need not do.
  EXPECT_EQ(large.right - large.left, 2 * (small.right - small.left));
  EXPECT_EQ(large.bottom - large.top, 2 * (small.bottom - small.top));
}

TEST_F(TextTest, FontObjectGivesBackItsLogicalFont) {
  HFONT f = font("DejaVu Serif", -22, FW_BOLD, true, true);
  LOGFONT lf;
  // The result is the number of bytes copied: the full size here, 4 for the short buffer below,
  // and -1 for an object that is not a font.
  EXPECT_EQ(w16::gdi::text::getFontObject(f, sizeof lf, &lf), int(sizeof lf));
  EXPECT_EQ(lf.lfHeight, -22);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_STREQ(lf.lfFaceName, "DejaVu Serif");
  char small[4];
  EXPECT_EQ(w16::gdi::text::getFontObject(f, sizeof small, small), 4);
  EXPECT_EQ(w16::gdi::text::getFontObject(GetStockObject(BLACK_BRUSH), sizeof lf, &lf), -1);
}
