// The flood fill's searches (marking taken pixels, or painting as they go)
// against the plain rule that classifies every pixel first, on pictures
// whose regions are ragged, over clips of one and several rectangles.
#include <random>
#include <tuple>

#include "gdi/flood_spans.h"
#include "gdi/raster.h"
#include "gdi_fixture.h"

using namespace w16::gdi;

namespace {

// Holds flood fills to a reference: floodSpans must take the same pixels as floodSpansReference,
// and ExtFloodFill must leave the bitmap as if the brush had been laid over the reference spans.
// The first test runs small pictures from ragged through several brushes and clips, the second a
// single wide comb. Both span searches have to run before ExtFloodFill, because they read the
// bitmap that it then paints.
constexpr int W = 61, H = 37;  // rows that end in the middle of a word
constexpr BYTE Red = 249, White = 255, Blue = 252;

// A picture of white, red and blue; kind 0 noise, 1 a comb, 2 blobs.
std::vector<BYTE> ragged(int kind, std::mt19937& random) {
  // In the comb, columns 0 and 1 of every four are white and the top three rows join them. At y 5,
  // 14, 23 and 32 the pixel at x 2, 10, 18 and so on is white too, a spur that the red column
  // beside it still closes off.
  std::vector<BYTE> p(std::size_t(W) * H, White);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      BYTE& v = p[std::size_t(y) * W + std::size_t(x)];
      if (kind == 0)
        v = random() % 3 == 0 ? Red : random() % 5 == 0 ? Blue : White;
      else if (kind == 1)
        v = y < 3 || x % 4 < 2 || (x % 8 == 2 && y % 9 == 5) ? White : Red;
      else
        v = ((x / 5 + y / 4) % 3 == 0) != (random() % 11 == 0) ? Red : White;
    }
  return p;
}

// Counts instead of marking, so a pixel covered by two spans shows as 2 and differs from the
// reference, while the order of spans and the way a row is split do not matter. Spans must lie
// within W by H, as nothing is checked here.
std::vector<BYTE> coverage(const std::vector<FloodSpan>& spans) {
  std::vector<BYTE> c(std::size_t(W) * H, 0);
  for (const FloodSpan& s : spans)
    for (int x = s.left; x <= s.right; ++x) c[std::size_t(s.y) * W + std::size_t(x)] += 1;
  return c;
}

class FloodFillTest : public GdiTest {};

TEST_F(FloodFillTest, EverySearchTakesThePixelsOfThePlainRule) {
  std::mt19937 random(11);
  // Blue falls on every third index, and as 8 is no multiple of 3 the rows shift: x 0, 3 and 6 in
  // the first, x 1, 4 and 7 in the second.
  HBITMAP patternBits = CreateBitmap(8, 8, 1, 8, nullptr, 0);
  for (int i = 0; i < 64; ++i) surfaceOf(patternBits).pixels[std::size_t(i)] = i % 3 ? Red : Blue;
  struct Fill {
    const char* name;
    UINT type;
    COLORREF colour;
    HBRUSH brush;
  };
  // The brushes differ in whether a painted pixel still matches the fill's condition. White over
  // white does, so paint alone cannot show what was taken; red in the border fill turns pixels
  // into border.
  const Fill fills[] = {
      {"surface, painted as found", FLOODFILLSURFACE, RGB(255, 255, 255), CreateSolidBrush(RGB(0, 0, 255))},
      {"surface, own colour", FLOODFILLSURFACE, RGB(255, 255, 255), CreateSolidBrush(RGB(255, 255, 255))},
      {"surface, pattern", FLOODFILLSURFACE, RGB(255, 255, 255), CreatePatternBrush(patternBits)},
      {"border, border colour", FLOODFILLBORDER, RGB(255, 0, 0), CreateSolidBrush(RGB(255, 0, 0))},
      {"border, other colour", FLOODFILLBORDER, RGB(255, 0, 0), CreateSolidBrush(RGB(0, 0, 255))},
  };
  // An empty list selects no clip. In the last one the first two rectangles meet at y 20, but the
  // third touches neither, so a fill begun there must not reach the others.
  const std::vector<std::vector<RECT>> clips = {
      {}, {RECT{3, 2, 50, 30}}, {RECT{0, 0, 30, 20}, RECT{0, 20, 61, 37}, RECT{40, 5, 61, 12}}};
  for (int kind = 0; kind < 3; ++kind)
    for (const Fill& f : fills)
      for (const auto& clip : clips)
        for (int trial = 0; trial < 6; ++trial) {
          MemoryDc canvas = memoryDc(W, H);
          const std::vector<BYTE> before = ragged(kind, random);
          auto& pixels = surfaceOf(canvas.bitmap).pixels;
          pixels.assign(before.begin(), before.end());
          if (!clip.empty()) {
            HRGN region = CreateRectRgn(0, 0, 0, 0);
            for (const RECT& r : clip) {
              HRGN part = CreateRectRgn(r.left, r.top, r.right, r.bottom);
              CombineRgn(region, region, part, RGN_OR);
              DeleteObject(part);
            }
            SelectClipRgn(canvas.dc, region);
            DeleteObject(region);
          }
          // The seed may land on a red pixel or outside the clip; the reference is then empty and
          // ExtFloodFill has to return FALSE.
          const POINT seed{int(random() % W), int(random() % H)};
          SCOPED_TRACE(testing::Message() << f.name << ", picture " << kind << ", clip rects " << clip.size()
                                          << ", seed " << seed.x << "," << seed.y);
          // The query points at the DC's clip rectangles, so it is built after the clip is
          // selected.
          DcState& dc = *dcFromHandle(canvas.dc);
          const FloodQuery q{&surfaceOf(canvas.bitmap), seed, colourIndex(canvas.dc, f.colour),
                             f.type == FLOODFILLSURFACE, &dc.clipRects()};
          const std::vector<FloodSpan> reference = floodSpansReference(q);
          std::vector<FloodSpan> found;
          floodSpans(q, found);
          ASSERT_EQ(coverage(found), coverage(reference));
          std::vector<BYTE> expected = before;
          HBRUSH old = SelectObject(canvas.dc, f.brush);
          const BrushPattern brush = realiseBrush(dc, f.brush);
          // A pattern brush gives its colour by position, so the expected picture is worked out
          // pixel by pixel.
          for (const FloodSpan& s : reference)
            for (int x = s.left; x <= s.right; ++x)
              expected[std::size_t(s.y) * W + std::size_t(x)] = brush.at(x, s.y);
          EXPECT_EQ(ExtFloodFill(canvas.dc, seed.x, seed.y, f.colour, f.type),
                    reference.empty() ? FALSE : TRUE);
          EXPECT_EQ(std::vector<BYTE>(pixels.begin(), pixels.end()), expected);
          SelectObject(canvas.dc, old);
        }
  for (const Fill& f : fills) DeleteObject(f.brush);
  DeleteObject(patternBits);
}

}  // namespace

namespace {

// A region of thousands of short spans: the search keeps a long list of
// seeds, and both of its forms must still take what the plain rule takes.
TEST_F(FloodFillTest, AWideCombIsTakenWhole) {
  // 256 teeth over 38 rows below the joining bar give some 9,700 spans, well above the 5000
  // asserted below.
  constexpr int Wide = 1024, High = 40;
  MemoryDc canvas = memoryDc(Wide, High);
  auto& pixels = surfaceOf(canvas.bitmap).pixels;
  for (int y = 0; y < High; ++y)
    for (int x = 0; x < Wide; ++x)
      pixels[std::size_t(y) * Wide + std::size_t(x)] =
          y < 2 || x % 4 < 2 || (y % 7 == 3 && x % 8 == 2) ? White : Red;
  const std::vector<BYTE> before(pixels.begin(), pixels.end());
  DcState& dc = *dcFromHandle(canvas.dc);
  const FloodQuery q{&surfaceOf(canvas.bitmap), POINT{500, 30}, White, true, &dc.clipRects()};
  const std::vector<FloodSpan> reference = floodSpansReference(q);
  ASSERT_GT(reference.size(), 5000u);
  std::vector<FloodSpan> found;
  floodSpans(q, found);
  // Sorting removes the order of discovery only: unlike coverage, this also demands that rows are
  // split into the same spans.
  auto sorted = [](const std::vector<FloodSpan>& spans) {
    std::vector<std::tuple<int, int, int>> t;
    for (const FloodSpan& s : spans) t.emplace_back(s.y, s.left, s.right);
    std::sort(t.begin(), t.end());
    return t;
  };
  EXPECT_EQ(sorted(found), sorted(reference));
  std::vector<BYTE> expected = before;
  for (const FloodSpan& s : reference)
    std::fill_n(expected.begin() + std::ptrdiff_t(s.y) * Wide + s.left, s.right - s.left + 1, Blue);
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  HBRUSH old = SelectObject(canvas.dc, blue);
  EXPECT_TRUE(ExtFloodFill(canvas.dc, 500, 30, RGB(255, 255, 255), FLOODFILLSURFACE));
  EXPECT_EQ(std::vector<BYTE>(pixels.begin(), pixels.end()), expected);
  SelectObject(canvas.dc, old);
  DeleteObject(blue);
}

}  // namespace
