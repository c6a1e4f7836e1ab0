#include "gdi/flood_spans.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace w16::gdi {
namespace {

struct Seed {
  int x, y;
};

using Word = std::uint64_t;
constexpr Word Low7 = 0x7F7F7F7F7F7F7F7Full, High = 0x8080808080808080ull;

Word load(const BYTE* p) {
  Word w;
  std::memcpy(&w, p, sizeof w);
  return w;
}
// 0x80 in each byte of v that is 0, exactly (no borrow crosses bytes).
Word zeroBytes(Word v) { return ~(((v & Low7) + Low7) | v | Low7); }

// One row of the search: the pixels and, unless the search paints as it
// goes, the marks of pixels already taken (0 = free).
template <bool InPlace, bool SurfaceFill>
class Row {
 public:
  Row(const BYTE* pixels, const BYTE* taken, BYTE colour)
      : p_(pixels), t_(taken), colour_(colour), spread_(Word(colour) * 0x0101010101010101ull) {}

  bool fillable(int x) const { return (InPlace || t_[x] == 0) && (p_[x] == colour_) == SurfaceFill; }
  // 0x80 in each byte of the eight from x that may be taken.
  Word fillable8(int x) const {
    const Word equal = zeroBytes(load(p_ + x) ^ spread_);
    const Word match = SurfaceFill ? equal : ~equal & High;
    return InPlace ? match : match & zeroBytes(load(t_ + x));
  }
  // The first x' >= x below limit that is not fillable, or limit.
  int runEnd(int x, int limit) const {
    for (; x + 8 <= limit; x += 8)
      if (Word stop = ~fillable8(x) & High) return x + std::countr_zero(stop) / 8;
    while (x < limit && fillable(x)) ++x;
    return x;
  }
  // The first x' >= x below limit that is fillable, or limit.
  int nextFillable(int x, int limit) const {
    for (; x + 8 <= limit; x += 8)
      if (Word go = fillable8(x)) return x + std::countr_zero(go) / 8;
    while (x < limit && !fillable(x)) ++x;
    return x;
  }
  // The leftmost x' <= x, not below limit, such that x'..x are all fillable.
  int runStart(int x, int limit) const {
    while (x - 8 >= limit) {
      if (Word stop = ~fillable8(x - 8) & High) return x - 8 + (63 - std::countl_zero(stop)) / 8 + 1;
      x -= 8;
    }
    while (x > limit && fillable(x - 1)) --x;
    return x;
  }

 private:
  const BYTE* p_;
  const BYTE* t_;
  BYTE colour_;
  Word spread_;
};

// The scanline search from the seed within bounds. Each span found is
// taken at once, marking it (mark(y, first, end)) so that it is no longer
// fillable, and then its neighbours' runs are seeded.
template <bool InPlace, bool SurfaceFill, class Mark>
void search(const BYTE* pixels, const BYTE* taken, std::size_t width, const RECT& bounds, POINT seed,
            BYTE colour, Mark mark) {
  auto rowAt = [&](int y) {
    const std::size_t start = std::size_t(y) * width;
    return Row<InPlace, SurfaceFill>(pixels + start, InPlace ? nullptr : taken + start, colour);
  };
  const int left = int(bounds.left), right = int(bounds.right);
  if (!(seed.x >= left && seed.x < right && seed.y >= bounds.top && seed.y < bounds.bottom &&
        rowAt(seed.y).fillable(seed.x)))
    return;
  // Seeds are taken first in, first out: the search moves through the
  // region row by row along its whole width, so a ragged region's rows are
  // read once, one after the other, instead of once for each narrow part.
  // Kept: a large fill's seeds are not fetched afresh.
  static std::vector<Seed> queue;
  queue.assign(1, Seed{seed.x, seed.y});
  for (std::size_t head = 0; head < queue.size(); ++head) {
    if (head >= 4096 && head * 2 >= queue.size()) {  // the part taken out is dropped now and then
      queue.erase(queue.begin(), queue.begin() + std::ptrdiff_t(head));
      head = 0;
    }
    const Seed sd = queue[head];
    const Row<InPlace, SurfaceFill> row = rowAt(sd.y);
    if (!row.fillable(sd.x)) continue;
    const int first = row.runStart(sd.x, left);
    const int end = row.runEnd(sd.x + 1, right);
    mark(sd.y, first, end);
    // One seed for each run of fillable pixels in the rows above and below.
    for (int ny : {sd.y - 1, sd.y + 1}) {
      if (ny < bounds.top || ny >= bounds.bottom) continue;
      const Row<InPlace, SurfaceFill> other = rowAt(ny);
      for (int px = other.nextFillable(first, end); px < end; px = other.nextFillable(px, end)) {
        queue.push_back(Seed{px, ny});
        px = other.runEnd(px + 1, end);
      }
    }
  }
}

// The search for the fill's rule, each compiled on its own.
template <bool InPlace, class... Args>
void searchFor(bool surfaceFill, Args&&... args) {
  if (surfaceFill)
    search<InPlace, true>(std::forward<Args>(args)...);
  else
    search<InPlace, false>(std::forward<Args>(args)...);
}

// Marks of taken pixels, all 0 between searches: a search clears what it
// marked, so no search pays for the whole surface.
std::vector<BYTE>& takenMarks(std::size_t size) {
  static std::vector<BYTE> marks;
  if (marks.size() < size) marks.resize(size, 0);
  return marks;
}

RECT clipBoundsOn(const Surface& s, const std::vector<RECT>& clips) {
  RECT b = clips[0];
  for (const RECT& r : clips)
    b = RECT{std::min(b.left, r.left), std::min(b.top, r.top), std::max(b.right, r.right),
             std::max(b.bottom, r.bottom)};
  return RECT{std::max(0, int(b.left)), std::max(0, int(b.top)), std::min(s.width, int(b.right)),
              std::min(s.height, int(b.bottom))};
}

}  // namespace

void floodSpans(const FloodQuery& q, std::vector<FloodSpan>& spans) {
  spans.clear();
  if (q.clips->empty()) return;
  const Surface& s = *q.surface;
  const std::size_t w = std::size_t(s.width);
  const RECT bounds = clipBoundsOn(s, *q.clips);
  std::vector<BYTE>& taken = takenMarks(w * std::size_t(s.height));
  // Several rectangles: what of their bounds lies outside them is marked
  // taken first, and cleared with the rest at the end.
  std::vector<FloodSpan> outside;
  if (q.clips->size() > 1) {
    std::vector<BYTE> inside(w);
    for (int y = int(bounds.top); y < bounds.bottom; ++y) {
      std::fill(inside.begin() + bounds.left, inside.begin() + bounds.right, BYTE(0));
      for (const RECT& r : *q.clips)
        if (y >= r.top && y < r.bottom)
          std::fill(inside.begin() + std::max(0, int(r.left)),
                    inside.begin() + std::min(s.width, int(r.right)), BYTE(1));
      for (int x = int(bounds.left); x < bounds.right;) {
        if (inside[std::size_t(x)]) {
          ++x;
          continue;
        }
        int end = x;
        while (end < bounds.right && !inside[std::size_t(end)]) ++end;
        outside.push_back(FloodSpan{y, x, end - 1});
        x = end;
      }
    }
    for (const FloodSpan& o : outside)
      std::memset(taken.data() + std::size_t(o.y) * w + std::size_t(o.left), 1,
                  std::size_t(o.right - o.left + 1));
  }
  searchFor<false>(q.surfaceFill, s.pixels.data(), taken.data(), w, bounds, q.seed, q.colour,
                   [&](int y, int first, int end) {
                     fillRun(taken.data() + std::size_t(y) * w + std::size_t(first), 1,
                             std::size_t(end - first));
                     spans.push_back(FloodSpan{y, first, end - 1});
                   });
  for (const auto* list : {&spans, &outside})
    for (const FloodSpan& sp : *list)
      fillRun(taken.data() + std::size_t(sp.y) * w + std::size_t(sp.left), 0,
              std::size_t(sp.right - sp.left + 1));
}

bool floodPaintsInPlace(const FloodQuery& q, BYTE paint) {
  return q.clips->size() == 1 && (q.surfaceFill ? paint != q.colour : paint == q.colour);
}

RECT floodPaint(const FloodQuery& q, Surface& target, BYTE paint) {
  if (q.clips->empty()) return RECT{0, 0, 0, 0};
  const std::size_t w = std::size_t(target.width);
  BYTE* pixels = target.pixels.data();
  int left = target.width, top = target.height, right = 0, bottom = 0;
  searchFor<true>(q.surfaceFill, pixels, nullptr, w, clipBoundsOn(target, *q.clips), q.seed, q.colour,
                  [&](int y, int first, int end) {
                    fillRun(pixels + std::size_t(y) * w + std::size_t(first), paint,
                            std::size_t(end - first));
                    left = std::min(left, first);
                    right = std::max(right, end);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y + 1);
                  });
  return right > left ? RECT{left, top, right, bottom} : RECT{0, 0, 0, 0};
}

std::vector<FloodSpan> floodSpansReference(const FloodQuery& q) {
  const Surface& s = *q.surface;
  const int width = s.width, height = s.height;
  const std::size_t w = std::size_t(width), total = w * std::size_t(height);
  // 0: may be filled; 1: bounds the region; 2: taken.
  std::vector<BYTE> region(total, 1);
  for (const RECT& r : *q.clips)
    for (int y = std::max(0, int(r.top)); y < std::min(height, int(r.bottom)); ++y)
      for (int x = std::max(0, int(r.left)); x < std::min(width, int(r.right)); ++x) {
        const std::size_t i = std::size_t(y) * w + std::size_t(x);
        region[i] = BYTE((s.pixels[i] == q.colour) != q.surfaceFill);
      }
  std::vector<FloodSpan> spans;
  if (q.seed.x < 0 || q.seed.y < 0 || q.seed.x >= width || q.seed.y >= height) return spans;
  std::vector<Seed> stack{{q.seed.x, q.seed.y}};
  while (!stack.empty()) {
    const Seed sd = stack.back();
    stack.pop_back();
    BYTE* row = region.data() + std::size_t(sd.y) * w;
    if (row[sd.x] != 0) continue;
    int first = sd.x, last = sd.x;
    while (first > 0 && row[first - 1] == 0) --first;
    while (last + 1 < width && row[last + 1] == 0) ++last;
    std::fill(row + first, row + last + 1, BYTE(2));
    spans.push_back(FloodSpan{sd.y, first, last});
    for (int ny : {sd.y - 1, sd.y + 1})
      if (ny >= 0 && ny < height)
        for (int x = first; x <= last; ++x)
          if (region[std::size_t(ny) * w + std::size_t(x)] == 0) stack.push_back(Seed{x, ny});
  }
  return spans;
}

}  // namespace w16::gdi
