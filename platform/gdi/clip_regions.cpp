// Region objects and the clip region of DCs.
#include "gdi/dc_state.h"
#include "gdi/gdi_objects.h"

using namespace w16::gdi;

namespace {

// The whole logical plane, for clip operations on a DC with no clip region.
constexpr RECT Everything{-32768, -32768, 32767, 32767};

// The count is taken from the effective clip, after the surface and the visible rectangles have
// cut it, not from the region a caller set. A region of many rectangles is thus a SIMPLEREGION
// here if one of them is left on the target. Callers mark the clip changed first, or the answer
// would describe the old clip.
int clipKind(DcState& dc) {
  const auto& rects = dc.clipRects();
  return rects.empty() ? NULLREGION : rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  auto region = std::make_unique<RegionObject>();
  region->region = Region(normalisedRect(left, top, right, bottom));
  return handle_cast<HRGN>(addObject(std::move(region)));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : HRGN();
}

void SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  if (RegionObject* r = findRegion(region)) r->region = Region(normalisedRect(left, top, right, bottom));
}

// The destination must be a live region already; its old contents are replaced. A mode that is not
// known leaves it as it was.
int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode) {
  RegionObject* d = findRegion(dst);
  RegionObject* a = findRegion(src1);
  if (!d || !a) return ERROR;
  // Answered before the second source is looked up, so a copy works with a null or dead src2.
  if (mode == RGN_COPY) {
    d->region = a->region;
    return d->region.kind();
  }
  RegionObject* b = findRegion(src2);
  if (!b) return ERROR;
  switch (mode) {
    case RGN_AND:
      d->region = a->region.intersected(b->region);
      break;
    case RGN_OR:
      d->region = a->region.united(b->region);
      break;
    case RGN_XOR:
      d->region = a->region.xored(b->region);
      break;
    case RGN_DIFF:
      d->region = a->region.subtracted(b->region);
      break;
    default:
      return ERROR;
  }
  return d->region.kind();
}

int OffsetRgn(HRGN region, int dx, int dy) {
  RegionObject* r = findRegion(region);
  if (!r) return ERROR;
  r->region.offset(dx, dy);
  return r->region.kind();
}

int GetRgnBox(HRGN region, RECT* rect) {
  RegionObject* r = findRegion(region);
  if (!r || !rect) return ERROR;
  *rect = r->region.bounds();
  return r->region.kind();
}

BOOL PtInRegion(HRGN region, int x, int y) {
  RegionObject* r = findRegion(region);
  return r && r->region.contains(x, y);
}

// The rectangle goes to the region as given, without the normalising that the creating calls do.
BOOL RectInRegion(HRGN region, const RECT* rect) {
  RegionObject* r = findRegion(region);
  return r && rect && r->region.intersects(*rect);
}

BOOL EqualRgn(HRGN a, HRGN b) {
  RegionObject* ra = findRegion(a);
  RegionObject* rb = findRegion(b);
  return ra && rb && ra->region == rb->region;
}

// A null handle takes the clip region away, leaving the DC clipped by its target alone. A handle
// that is not a live region is an error and leaves the clip as it was.
int SelectClipRgn(HDC dc, HRGN region) {
  DcState* s = dcFromHandle(dc);
  if (!s) return ERROR;
  if (!region) {
    s->clipRegion.reset();
  } else {
    RegionObject* r = findRegion(region);
    if (!r) return ERROR;
    s->clipRegion = r->region;  // a copy: the region object stays the caller's
  }
  s->clipChanged();
  return clipKind(*s);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  DcState* s = dcFromHandle(dc);
  if (!s) return ERROR;
  // With no clip region the whole plane stands in, so the DC has a region of its own from here on.
  Region base = s->clipRegion ? *s->clipRegion : Region(Everything);
  s->clipRegion = base.intersected(Region(normalisedRect(left, top, right, bottom)));
  s->clipChanged();
  return clipKind(*s);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
  DcState* s = dcFromHandle(dc);
  if (!s) return ERROR;
  Region base = s->clipRegion ? *s->clipRegion : Region(Everything);
  // This may leave an empty region, which is not the same as none: an empty one clips everything
  // away, none clips nothing.
  s->clipRegion = base.subtracted(Region(normalisedRect(left, top, right, bottom)));
  s->clipChanged();
  return clipKind(*s);
}

int OffsetClipRgn(HDC dc, int dx, int dy) {
  DcState* s = dcFromHandle(dc);
  if (!s) return ERROR;
  if (s->clipRegion) s->clipRegion->offset(dx, dy);
  s->clipChanged();
  return clipKind(*s);
}

int GetClipBox(HDC dc, RECT* rect) {
  DcState* s = dcFromHandle(dc);
  if (!s || !rect) return ERROR;
  // The bounds are device pixels and the caller wants logical ones, so the origin comes off again:
  // with the origin at (100,50), a clip from (120,60) to (200,90) is reported as (20,10) to
  // (100,40).
  RECT b = s->clipBounds();
  if (rectEmpty(b)) {
    *rect = RECT{};
    return NULLREGION;
  }
  *rect = RECT{b.left - s->origin.x, b.top - s->origin.y, b.right - s->origin.x, b.bottom - s->origin.y};
  return clipKind(*s);
}

BOOL PtVisible(HDC dc, int x, int y) {
  DcState* s = dcFromHandle(dc);
  if (!s) return FALSE;
  // The clip rectangles are device pixels, so the point is moved there first. Right and bottom
  // edges lie outside, as in the rectangles themselves.
  POINT d = s->toDevice(x, y);
  for (const RECT& r : s->clipRects())
    if (d.x >= r.left && d.x < r.right && d.y >= r.top && d.y < r.bottom) return TRUE;
  return FALSE;
}
