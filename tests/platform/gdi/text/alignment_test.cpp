// The reference point of TextOut under each alignment, and the current
// position with TA_UPDATECP.
#include "text_fixture.h"

namespace {
struct AlignCase {
  UINT align;
  int horizontal;  // 0 left, 1 centre, 2 right
  int vertical;    // 0 top, 1 baseline, 2 bottom
};
}  // namespace

class AlignmentTest : public TextTest, public ::testing::WithParamInterface<AlignCase> {};

// In opaque mode the cell itself is painted: its rectangle shows exactly
// where the reference point put the text.
TEST_P(AlignmentTest, CellLiesWhereTheReferencePointSays) {
  const AlignCase c = GetParam();
  SelectObject(dc, font("DejaVu Sans", -20));
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(0, 0, 0));
  SetTextAlign(dc, c.align);
  const std::string text = "Hxgy";
  const DWORD extent = GetTextExtent(dc, text.data(), int(text.size()));
  const int width = LOWORD(extent);
  const TEXTMETRIC tm = metrics();
  ASSERT_EQ(HIWORD(extent), tm.tmHeight);
  const int x = 300, y = 200;
  draw(x, y, text);
  const int left = x - (c.horizontal == 0 ? 0 : c.horizontal == 1 ? width / 2 : width);
  const int top = y - (c.vertical == 0 ? 0 : c.vertical == 1 ? tm.tmAscent : tm.tmHeight);
  const RECT box = ink();
  EXPECT_EQ(box.left, left);
  EXPECT_EQ(box.top, top);
  EXPECT_EQ(box.right, left + width);
  EXPECT_EQ(box.bottom, top + tm.tmHeight);
  EXPECT_EQ(GetTextAlign(dc), c.align);
}

INSTANTIATE_TEST_SUITE_P(
    NineCombinations, AlignmentTest,
    ::testing::Values(AlignCase{TA_LEFT | TA_TOP, 0, 0}, AlignCase{TA_CENTER | TA_TOP, 1, 0},
                      AlignCase{TA_RIGHT | TA_TOP, 2, 0}, AlignCase{TA_LEFT | TA_BASELINE, 0, 1},
                      AlignCase{TA_CENTER | TA_BASELINE, 1, 1}, AlignCase{TA_RIGHT | TA_BASELINE, 2, 1},
                      AlignCase{TA_LEFT | TA_BOTTOM, 0, 2}, AlignCase{TA_CENTER | TA_BOTTOM, 1, 2},
                      AlignCase{TA_RIGHT | TA_BOTTOM, 2, 2}));

TEST_F(TextTest, BaselineAlignmentPutsTheBaselineOnTheReferenceRow) {
  // 'H' stands on the baseline: its lowest ink row is the one above y.
  SelectObject(dc, font("DejaVu Sans", -20));
  SetTextAlign(dc, TA_BASELINE);
  draw(50, 100, "H");
  EXPECT_EQ(ink().bottom, 100);
}

TEST_F(TextTest, UpdateCpDrawsAtAndAdvancesTheCurrentPosition) {
  SetTextAlign(dc, TA_UPDATECP);
  w16::gdi::dcFromHandle(dc)->position = POINT{40, 30};
  draw(0, 0, "ab");
  const int width = LOWORD(GetTextExtent(dc, "ab", 2));
  POINT p = w16::gdi::dcFromHandle(dc)->position;
  EXPECT_EQ(p.x, 40 + width);
  EXPECT_EQ(p.y, 30);
  const RECT box = ink();
  EXPECT_GE(box.left, 40);
  EXPECT_GE(box.top, 30);
  // Right-aligned text runs leftwards from the position.
  SetTextAlign(dc, TA_UPDATECP | TA_RIGHT);
  draw(0, 0, "ab");
  EXPECT_EQ(w16::gdi::dcFromHandle(dc)->position.x, 40);
}
