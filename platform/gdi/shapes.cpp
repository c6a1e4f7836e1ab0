// Rectangle, Ellipse and Polygon: an outline with the pen, the inside with
// the brush, both through the DC's ROP2.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "gdi/gdi_objects.h"
#include "gdi/pen_drawing.h"

namespace w16::gdi {
namespace {

struct RowSpan {
  int left = 0, right = 0;  // [left, right); empty when right <= left
};

// One span per row of a box [top, bottom).
using ShapeRows = std::function<RowSpan(const RECT& box, int y)>;

RowSpan rectangleRow(const RECT& box, int) { return RowSpan{box.left, box.right}; }

// The pixels whose centre lies within the ellipse's half-width at the row
// band's point nearest the centre line: the outline then touches all four
// sides of the box.
RowSpan ellipseRow(const RECT& box, int y) {
  const double a = (box.right - box.left) / 2.0, b = (box.bottom - box.top) / 2.0;
  const double cx = box.left + a, cy = box.top + b;
  const double dy = std::max(0.0, std::fabs(cy - (y + 0.5)) - 0.5);
  double hx = b > 0 ? a * std::sqrt(std::max(0.0, 1.0 - (dy / b) * (dy / b))) : a;
  if ((box.right - box.left) % 2 == 0) hx = std::max(hx, 0.5);
  const double eps = 1e-9;
  int left = int(std::ceil(cx - hx - 0.5 - eps)), right = int(std::floor(cx + hx - 0.5 + eps)) + 1;
  return RowSpan{std::max(left, box.left), std::min(right, box.right)};
}

RowSpan rowOf(const ShapeRows& shape, const RECT& box, int y) {
  if (y < box.top || y >= box.bottom || box.right <= box.left) return RowSpan{};
  return shape(box, y);
}

RECT inflate(const RECT& r, int before, int after) {
  return RECT{r.left - before, r.top - before, r.right + after, r.bottom + after};
}

// Fills and outlines a shape given in device pixels.
void drawShape(DcState& dc, const RECT& box, const ShapeRows& shape) {
  if (box.right <= box.left || box.bottom <= box.top) return;
  const PenObject* pen = activePen(dc);
  BrushPattern brush = realiseBrush(dc, dc.brush);
  const BYTE index = rop2Index(dc);
  if (!pen) {
    // Without a pen the inside reaches one pixel less to the right and bottom.
    RECT inner{box.left, box.top, box.right - 1, box.bottom - 1};
    SpanSet fill;
    for (int y = inner.top; y < inner.bottom; ++y) {
      RowSpan s = rowOf(shape, inner, y);
      fill.add(y, s.left, s.right);
    }
    if (!brush.hollow) fill.apply(dc, index, brush);
    return;
  }
  const int w = pen->width;
  const RECT outer = pen->style == PS_INSIDEFRAME || w == 1 ? box : inflate(box, (w - 1) / 2, w / 2);
  const RECT shrunk = inflate(outer, -w, -w);
  SpanSet outline, fill;
  for (int y = outer.top; y < outer.bottom; ++y) {
    RowSpan s = rowOf(shape, outer, y);
    RowSpan in;
    if (w == 1) {
      // Inside: every pixel whose four neighbours are in the shape.
      RowSpan up = rowOf(shape, outer, y - 1), down = rowOf(shape, outer, y + 1);
      in.left = std::max({s.left + 1, up.left, down.left});
      in.right = std::min({s.right - 1, up.right, down.right});
      if (up.right <= up.left || down.right <= down.left) in = RowSpan{};
    } else {
      in = rowOf(shape, shrunk, y);
    }
    if (in.right > in.left) {
      outline.add(y, s.left, in.left);
      outline.add(y, in.right, s.right);
      fill.add(y, in.left, in.right);
    } else {
      outline.add(y, s.left, s.right);
    }
  }
  if (!brush.hollow) fill.apply(dc, index, brush);
  outline.apply(dc, index, penPattern(dc, *pen));
}

}  // namespace
}  // namespace w16::gdi

using namespace w16::gdi;

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  DcState* s = dcFromHandle(dc);
  if (!s) return FALSE;
  if (!s->surface()) return TRUE;
  drawShape(*s, s->toDevice(normalisedRect(left, top, right, bottom)), rectangleRow);
  return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
  DcState* s = dcFromHandle(dc);
  if (!s) return FALSE;
  if (!s->surface()) return TRUE;
  drawShape(*s, s->toDevice(normalisedRect(left, top, right, bottom)), ellipseRow);
  return TRUE;
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
  DcState* s = dcFromHandle(dc);
  if (!s || !points || count < 2) return FALSE;
  if (!s->surface()) return TRUE;
  std::vector<POINT> p(points, points + count);
  for (POINT& q : p) q = s->toDevice(q.x, q.y);
  BrushPattern brush = realiseBrush(*s, s->brush);
  const BYTE index = rop2Index(*s);
  const PenObject* pen = activePen(*s);
  SpanSet outline;
  if (pen)
    for (int i = 0; i < count; ++i) addLine(outline, *s, pen->width, points[i], points[(i + 1) % count]);
  if (!brush.hollow && count >= 3) {
    // Scan lines through pixel centres (vertices lie on them); the even-odd
    // rule pairs the crossings, winding counts them with direction.
    int top = p[0].y, bottom = p[0].y;
    for (const POINT& q : p) {
      top = std::min(top, q.y);
      bottom = std::max(bottom, q.y);
    }
    SpanSet fill;
    std::vector<std::pair<double, int>> crossings;
    for (int y = top; y <= bottom; ++y) {
      crossings.clear();
      for (int i = 0; i < count; ++i) {
        POINT a = p[std::size_t(i)], b = p[std::size_t((i + 1) % count)];
        if (a.y == b.y) continue;
        int dir = a.y < b.y ? 1 : -1;
        if (a.y > b.y) std::swap(a, b);
        if (y < a.y || y >= b.y) continue;
        crossings.emplace_back(a.x + double(y - a.y) * (b.x - a.x) / (b.y - a.y), dir);
      }
      std::sort(crossings.begin(), crossings.end());
      int winding = 0;
      for (std::size_t k = 0; k + 1 < crossings.size(); ++k) {
        winding += crossings[k].second;
        bool inside = s->polyFillMode == WINDING ? winding != 0 : (k % 2) == 0;
        if (!inside) continue;
        int x0 = int(std::ceil(crossings[k].first - 1e-9)),
            x1 = int(std::floor(crossings[k + 1].first + 1e-9));
        fill.add(y, x0, x1 + 1);
      }
    }
    // Each pixel once: the outline is drawn over what the fill leaves.
    fill.subtract(outline);
    fill.apply(*s, index, brush);
  }
  if (pen) outline.apply(*s, index, penPattern(*s, *pen));
  return TRUE;
}
