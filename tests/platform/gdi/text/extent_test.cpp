// Extents and metrics: character extra, the system font, dialog base units.
#include "text_fixture.h"

TEST_F(TextTest, ExtentGrowsByTheCharacterExtraPerCharacter) {
  SelectObject(dc, font("DejaVu Sans", -14));
  struct Case {
    const char* text;
    int extra;
  };
  // The extra counts for the last character too: "Hello" grows by 10 with an extra of 2 and
  // shrinks by 5 with -1.
  for (Case c : {Case{"W", 3}, Case{"Hello", 2}, Case{"Hello", -1}, Case{"a b c", 7}}) {
    const int n = int(std::strlen(c.text));
    // Back to 0 before measuring, since the DC keeps the extra of the case before; the next call
    // then returns this 0 as the previous value.
    SetTextCharacterExtra(dc, 0);
    const int plain = LOWORD(GetTextExtent(dc, c.text, n));
    EXPECT_EQ(SetTextCharacterExtra(dc, c.extra), 0);
    EXPECT_EQ(GetTextCharacterExtra(dc), c.extra);
    EXPECT_EQ(LOWORD(GetTextExtent(dc, c.text, n)), plain + n * c.extra) << c.text << " " << c.extra;
  }
}

TEST_F(TextTest, CharacterExtraSpreadsTheDrawnText) {
  SelectObject(dc, font("DejaVu Sans", -14));
  draw(10, 10, "IIII");
  const RECT tight = ink();
  clear();
  SetTextCharacterExtra(dc, 5);
  draw(10, 10, "IIII");
  const RECT spread = ink();
  EXPECT_EQ(spread.left, tight.left);
  // Four letters have three gaps, so the ink widens by 15. The extra after the last letter leaves
  // no ink.
  EXPECT_EQ(spread.right - spread.left, tight.right - tight.left + 3 * 5);
}

TEST_F(TextTest, ExtentOfNothingAndOfBadArguments) {
  const TEXTMETRIC tm = metrics();
  // An empty string has no width but still a line height in the high word, which sets it apart
  // from the 0 of the failing calls below.
  EXPECT_EQ(GetTextExtent(dc, "", 0), DWORD(tm.tmHeight) << 16);
  EXPECT_EQ(GetTextExtent(dc, nullptr, 3), 0u);
  EXPECT_EQ(GetTextExtent(dc, "abc", -1), 0u);
  EXPECT_EQ(GetTextExtent(HDC(), "abc", 3), 0u);
  SIZE size;
  EXPECT_TRUE(GetTextExtentPoint(dc, "abc", 3, &size));
  EXPECT_EQ(DWORD(MAKELONG(WORD(size.cx), WORD(size.cy))), GetTextExtent(dc, "abc", 3));
}

TEST_F(TextTest, SystemFontHasTheClassicCellAndGivesTheDialogUnits) {
  const TEXTMETRIC tm = metrics();  // a fresh DC draws with the system font
  EXPECT_EQ(tm.tmHeight, 16);
  EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
  EXPECT_EQ(tm.tmWeight, FW_BOLD);
  EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH);  // variable pitch
  EXPECT_GE(tm.tmAveCharWidth, 6);
  EXPECT_LE(tm.tmAveCharWidth, 9);
  const SIZE units = w16::gdi::text::dialogBaseUnits();
  EXPECT_EQ(units.cx, tm.tmAveCharWidth);
  EXPECT_EQ(units.cy, tm.tmHeight);
  char face[LF_FACESIZE];
  // The returned length leaves out the terminating zero: "System" gives 6.
  EXPECT_EQ(GetTextFace(dc, sizeof face, face), 6);
  EXPECT_STREQ(face, "System");
  EXPECT_TRUE(GetStockObject(SYSTEM_FONT) == HGDIOBJ(w16::gdi::text::systemFont()));
}

TEST_F(TextTest, HeightsMeanCellOrCharacterHeight) {
  // A positive height asks for the cell, which may come out slightly smaller but not larger. A
  // negative one asks for the em, and the internal leading comes on top of it.
  SelectObject(dc, font("DejaVu Sans", 30));
  EXPECT_LE(metrics().tmHeight, 30);
  EXPECT_GE(metrics().tmHeight, 28);
  SelectObject(dc, font("DejaVu Sans", -30));
  const TEXTMETRIC tm = metrics();
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 30);  // the em
  EXPECT_GT(tm.tmHeight, 30);
}

TEST_F(TextTest, WidthAskedForSetsTheAverageCharacterWidth) {
  SelectObject(dc, font("DejaVu Sans", -20));
  const int natural = metrics().tmAveCharWidth;
  for (int width : {natural / 2, natural * 2}) {
    SelectObject(dc, CreateFont(-20, width, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans"));
    const TEXTMETRIC tm = metrics();
    EXPECT_NEAR(tm.tmAveCharWidth, width, 1);
    // A width changes the glyphs sideways only; the em stays at the 20 asked for.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20);
    // SelectObject returns the font it replaces, so the created font is out of the DC before it is
    // deleted.
    DeleteObject(SelectObject(dc, w16::gdi::text::systemFont()));
  }
}
