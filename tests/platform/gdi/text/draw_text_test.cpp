// DrawText: measuring, line breaks, alignment in the rectangle, tabs and
// the '&' mnemonic.
#include "text_fixture.h"

namespace {
// Measures with the font selected in dc at the time of the call; the width is the low word of the
// extent.
int extentOf(HDC dc, const char* s) { return LOWORD(GetTextExtent(dc, s, int(std::strlen(s)))); }
}  // namespace

TEST_F(TextTest, CalcRectMeasuresLinesWithoutDrawing) {
  const int line = metrics().tmHeight;
  struct Case {
    const char* text;
    UINT format;
    int lines;
    const char* widest;
  };
  // CR LF, a lone LF and a lone CR each end one line, so "a\r\nlonger\nb" counts 3. DT_SINGLELINE
  // leaves the break characters in the text and measures them. "&File" measures as "File" and "&&"
  // as one '&'.
  for (Case c :
       {Case{"One line", DT_SINGLELINE, 1, "One line"}, Case{"a\r\nlonger\nb", 0, 3, "longer"},
        Case{"a\rb", 0, 2, "a"}, Case{"a\r\nb", DT_SINGLELINE, 1, "a\r\nb"}, Case{"&File", 0, 1, "File"},
        Case{"&&", 0, 1, "&"}, Case{"&File", DT_NOPREFIX, 1, "&File"}}) {
    // Starting from a 1 by 1 rectangle, the right and bottom edges checked below can only come
    // from the measuring.
    RECT r{10, 20, 11, 21};
    EXPECT_EQ(DrawText(dc, c.text, -1, &r, c.format | DT_CALCRECT), c.lines * line) << c.text;
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 10 + extentOf(dc, c.widest)) << c.text;
    EXPECT_EQ(r.bottom, 20 + c.lines * line) << c.text;
  }
  EXPECT_EQ(inkCount(), 0);
}

TEST_F(TextTest, WordBreakWrapsAtBlanksToFitTheWidth) {
  const char* text = "alpha beta gamma";
  // Two pixels to spare hold "alpha beta" but not the third word.
  const int width = extentOf(dc, "alpha beta") + 2;
  RECT r{0, 0, width, 0};
  const int height = DrawText(dc, text, -1, &r, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(height, 2 * metrics().tmHeight);  // "alpha beta" / "gamma"
  // The right edge moves in to the widest line, so the 2 spare pixels go and the blank at the
  // break adds nothing.
  EXPECT_EQ(r.right, extentOf(dc, "alpha beta"));
  // A word wider than the rectangle keeps a line of its own.
  RECT narrow{0, 0, 5, 0};
  EXPECT_EQ(DrawText(dc, "alpha beta", -1, &narrow, DT_WORDBREAK | DT_CALCRECT), 2 * metrics().tmHeight);
}

TEST_F(TextTest, AlignmentWithinTheRectangle) {
  const TEXTMETRIC tm = metrics();
  const int width = extentOf(dc, "Mid");
  struct Case {
    UINT format;
    int left, top;
  };
  // The rectangle is 200 wide and 100 high; the centred cases split what the text leaves over of
  // these.
  const RECT r{100, 50, 300, 150};
  for (Case c :
       {Case{DT_LEFT | DT_SINGLELINE, 100, 50}, Case{DT_CENTER | DT_SINGLELINE, 100 + (200 - width) / 2, 50},
        Case{DT_RIGHT | DT_SINGLELINE, 300 - width, 50},
        Case{DT_VCENTER | DT_SINGLELINE, 100, 50 + (100 - tm.tmHeight) / 2},
        Case{DT_BOTTOM | DT_RIGHT | DT_SINGLELINE, 300 - width, 150 - tm.tmHeight}}) {
    clear();
    // An opaque background paints the whole cell, so the ink box gives the cell's edges and not
    // those of the letter shapes.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(0, 0, 0));
    RECT rect = r;
    DrawText(dc, "Mid", 3, &rect, c.format);
    const RECT box = ink();
    EXPECT_EQ(box.left, c.left) << c.format;
    EXPECT_EQ(box.top, c.top) << c.format;
    EXPECT_EQ(box.right - box.left, width);
    EXPECT_EQ(box.bottom - box.top, tm.tmHeight);
  }
}

TEST_F(TextTest, TextIsClippedToTheRectangleUnlessNoClip) {
  RECT r{20, 20, 40, 60};
  DrawText(dc, "Wide text here", -1, &r, DT_SINGLELINE);
  RECT box = ink();
  EXPECT_GE(box.left, 20);
  EXPECT_LE(box.right, 40);
  clear();
  DrawText(dc, "Wide text here", -1, &r, DT_SINGLELINE | DT_NOCLIP);
  // The same text passes the right edge here, which shows that it was long enough for the clipping
  // check above to mean something.
  EXPECT_GT(ink().right, 40);
}

TEST_F(TextTest, PrefixesUnderlineTheirCharactersOnly) {
  RECT r{10, 10, 300, 60};
  DrawText(dc, "F&ile E&dit", -1, &r, DT_SINGLELINE);
  const TEXTMETRIC tm = metrics();
  // The row under the baseline inked exactly from x0 to x1, or -1.
  auto underlineRow = [&](int x0, int x1) {
    // Searches from the baseline to the foot of the cell. The pixels just outside x0 and x1 must
    // be white, so a line running on under a neighbouring letter does not count.
    for (int y = 10 + tm.tmAscent; y < 10 + tm.tmHeight; ++y) {
      bool all = pixel(x0 - 1, y) == kWhite && pixel(x1, y) == kWhite;
      for (int x = x0; x < x1; ++x) all = all && pixel(x, y) != kWhite;
      if (all) return y;
    }
    return -1;
  };
  struct Mark {
    const char* before;
    const char* marked;
  };
  for (Mark m : {Mark{"F", "i"}, Mark{"File E", "d"}}) {
    // The '&' takes no width, so the second mark starts after "File E" and not after "F&ile E".
    const int start = 10 + extentOf(dc, m.before);
    EXPECT_GE(underlineRow(start, start + extentOf(dc, m.marked)), 0) << m.marked;
  }
  // Without prefixes nothing is underlined and the '&' is drawn.
  clear();
  DrawText(dc, "F&ile", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_GT(ink().right, 10 + extentOf(dc, "File"));
  const int start = 10 + extentOf(dc, "F&");
  EXPECT_LT(underlineRow(start, start + extentOf(dc, "i")), 0);
}

TEST_F(TextTest, ExpandTabsJumpToEightCharacterStops) {
  const int stop = 8 * metrics().tmAveCharWidth;
  RECT r{0, 0, 400, 100};
  DrawText(dc, "a\tb", 3, &r, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
  // The 'a' is narrower than a stop, so its own width drops out: 'b' starts at 8 average widths.
  EXPECT_EQ(r.right, stop + extentOf(dc, "b"));
  // Drawn: 'I' starts at the stop; DT_TABSTOP sets stops in its high byte.
  struct Case {
    UINT format;
    int stop;
  };
  // The value 4 in the high byte asks for stops every 4 characters, half the default distance of
  // 8.
  for (Case c : {Case{DT_EXPANDTABS, stop}, Case{DT_EXPANDTABS | DT_TABSTOP | (4 << 8), stop / 2}}) {
    clear();
    r = RECT{0, 0, 400, 100};
    DrawText(dc, "\tI", 2, &r, DT_SINGLELINE | c.format);
    // A glyph's ink may begin a little inside its cell, so the test allows a range one 'I' wide.
    EXPECT_GE(ink().left, c.stop);
    EXPECT_LT(ink().left, c.stop + extentOf(dc, "I"));
  }
}

TEST_F(TextTest, DrawTextRefusesMissingArguments) {
  RECT r{0, 0, 100, 100};
  // Each call has one bad argument: no text, no rectangle, a negative count other than -1 (which
  // means zero-terminated), and no DC.
  EXPECT_EQ(DrawText(dc, nullptr, 3, &r, 0), 0);
  EXPECT_EQ(DrawText(dc, "abc", 3, nullptr, 0), 0);
  EXPECT_EQ(DrawText(dc, "abc", -2, &r, 0), 0);
  EXPECT_EQ(DrawText(HDC(), "abc", 3, &r, 0), 0);
}
