// DC handles: memory DCs, information contexts and the screen DCs of the
// window manager; their target, clip and saved states.
#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>

#include "gdi/dc_state.h"
#include "gdi/display.h"
#include "gdi/gdi_objects.h"
#include "gdi/handle_table.h"

namespace w16::gdi {
namespace {

// The table owns the state through a pointer, so its address holds until the DC is deleted; the
// lookup cache and allDcs hand out that address.
struct DcEntry {
  std::unique_ptr<DcState> state;
  HBITMAP ownBitmap;  // the 1x1 monochrome bitmap a memory DC starts with
};

struct DcTable {
  std::map<WORD, DcEntry> dcs;
  WORD next = 0x0010;
  // The last handle looked up: drawing calls ask for the same DC again and
  // again. Cleared when that DC goes.
  WORD lastHandle = 0;
  DcState* lastState = nullptr;
};

DcTable& dcTable() {
  static DcTable t;
  return t;
}

// The assignment replaces the whole attribute part, so the bitmap handle and the clip region are
// blanked too. Kind, origin and visible rectangles are not attributes and stay. The cached clip is
// not marked changed here; a caller resetting a DC already in use has to do it.
void setDefaults(DcState& dc) {
  static_cast<DcAttributes&>(dc) = DcAttributes{};
  dc.pen = handle_cast<HPEN>(stockObject(BLACK_PEN));
  dc.brush = handle_cast<HBRUSH>(stockObject(WHITE_BRUSH));
  dc.font = text::systemFont();
  dc.palette = defaultPalette();
  dc.saved.clear();
}

HDC addDc(std::unique_ptr<DcState> state, HBITMAP ownBitmap) {
  DcTable& t = dcTable();
  return HDC(insertUnderFreeHandle(t.dcs, t.next, DcEntry{std::move(state), ownBitmap}));
}

// The classic name of the screen device.
bool isDisplay(LPCSTR driver) {
  if (!driver) return false;
  std::string name(driver);
  for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
  return name == "DISPLAY";
}

HBITMAP newBitmap(int width, int height, int bits) {
  auto bitmap = std::make_unique<BitmapObject>(width, height, bits);
  return handle_cast<HBITMAP>(addObject(std::move(bitmap)));
}

}  // namespace

// One byte is kept for a pixel at any depth. The contents are not to be relied on: whoever takes
// such a surface must write or clear its pixels before reading them. The sizes are widened before
// multiplying so the product does not overflow an int.
Surface makeUnclearedSurface(int width, int height, int bitsPixel) {
  Surface s;
  s.width = width;
  s.height = height;
  s.bitsPixel = bitsPixel;
  s.pixels.resize(std::size_t(width) * std::size_t(height));
  return s;
}

Surface makeSurface(int width, int height, int bitsPixel) {
  Surface s = makeUnclearedSurface(width, height, bitsPixel);
  std::fill(s.pixels.begin(), s.pixels.end(), BYTE(0));
  return s;
}

DcState* dcFromHandle(HDC dc) {
  DcTable& t = dcTable();
  // The pointer is tested as well as the handle, because deleting a DC clears the pointer and
  // leaves the number behind.
  if (dc.value == t.lastHandle && t.lastState) return t.lastState;
  auto it = t.dcs.find(dc.value);
  if (it == t.dcs.end()) return nullptr;
  t.lastHandle = dc.value;
  t.lastState = it->second.state.get();
  return t.lastState;
}

std::vector<DcState*> allDcs() {
  std::vector<DcState*> out;
  for (auto& [h, entry] : dcTable().dcs) out.push_back(entry.state.get());
  return out;
}

// For a memory DC this zeroes whatever rows of the bitmap are still pending, so code that needs
// just the size or depth should ask surfaceFormat.
Surface* DcState::surface() const {
  switch (kind) {
    case DcKind::Memory: {
      BitmapObject* b = findBitmap(bitmap);
      return b ? &b->surface() : nullptr;
    }
    case DcKind::Screen:
      return &screen();
    default:
      return nullptr;
  }
}

Surface* DcState::surfaceToOverwrite(const RECT& deviceRect, bool* untouched) const {
  // Set first, so that the paths which leave early answer false.
  if (untouched) *untouched = false;
  BitmapObject* b = kind == DcKind::Memory ? findBitmap(bitmap) : nullptr;
  // Pending pixels are tracked in whole rows. A rectangle narrower than the bitmap would leave
  // unwritten pixels in its rows, so it takes the ordinary surface, which clears them.
  if (!b || deviceRect.left != 0 || deviceRect.right != b->format().width) return surface();
  return &b->surfaceToOverwrite(deviceRect.top, deviceRect.bottom, untouched);
}

std::optional<SurfaceFormat> DcState::surfaceFormat() const {
  switch (kind) {
    case DcKind::Memory: {
      BitmapObject* b = findBitmap(bitmap);
      if (!b) return std::nullopt;
      return b->format();
    }
    case DcKind::Screen:
      return screen().format();
    default:
      return std::nullopt;
  }
}

// A new bitmap is not zeroed at once. The rows from pendingTop_ up to but not including
// pendingBottom_ are those still owed their zeros, and a bitmap that is filled straight away may
// never need them.
BitmapObject::BitmapObject(int width, int height, int bitsPixel)
    : surface_(makeUnclearedSurface(width, height, bitsPixel)), pendingBottom_(height) {}

void BitmapObject::clearPending() {
  // An empty range means nothing is owed, so repeated calls cost one compare.
  if (pendingTop_ >= pendingBottom_) return;
  std::fill(surface_.row(pendingTop_), surface_.row(pendingBottom_), BYTE(0));
  pendingTop_ = pendingBottom_ = 0;
}

Surface& BitmapObject::surface() {
  clearPending();
  return surface_;
}

Surface& BitmapObject::surfaceToOverwrite(int top, int bottom, bool* untouched) {
  top = std::max(top, 0);
  bottom = std::min(bottom, surface_.height);
  // Worked out before the range shrinks below, which would otherwise make fresh rows look written.
  if (untouched) *untouched = top < bottom && top >= pendingTop_ && bottom <= pendingBottom_;
  if (top >= bottom) return surface();
  if (bottom <= pendingTop_ || top >= pendingBottom_) return surface_;  // none of them pending
  // Rows at either end of what is pending drop out of it; anything else
  // clears it all first.
  if (top <= pendingTop_ && bottom > pendingTop_)
    pendingTop_ = std::min(bottom, pendingBottom_);
  else if (bottom >= pendingBottom_ && top < pendingBottom_)
    pendingBottom_ = std::max(top, pendingTop_);
  else
    clearPending();
  return surface_;
}

// The result depends on the target's size, the origin, the visible rectangles and the clip region,
// so code that changes one of these must call clipChanged. A DC with no surface gets an empty
// list, and that is cached too. The reference shows new contents after the next rebuild, so it
// should not be held across a change.
const std::vector<RECT>& DcState::clipRects() {
  if (clipValid_) return clip_;
  clip_.clear();
  if (const auto f = surfaceFormat()) {
    RECT whole{0, 0, f->width, f->height};
    Region base =
        kind == DcKind::Screen ? Region::fromRects(visibleRects).intersected(Region(whole)) : Region(whole);
    if (clipRegion) {
      // Shifted as a copy, because the stored region stays in logical coordinates and would
      // otherwise drift by the origin at each rebuild.
      Region clip = *clipRegion;
      clip.offset(origin.x, origin.y);
      base = base.intersected(clip);
    }
    clip_ = base.rects();
  }
  clipValid_ = true;
  return clip_;
}

// One box around all the rectangles, so it can include pixels that are clipped away.
RECT DcState::clipBounds() {
  RECT b{};
  for (const RECT& r : clipRects()) b = unionBounds(b, r);
  return b;
}

void DcState::touched(const RECT& deviceRect) const {
  if (kind == DcKind::Screen && !rectEmpty(deviceRect)) markScreenDirty(deviceRect);
}

HDC createScreenDc() {
  auto state = std::make_unique<DcState>();
  state->kind = DcKind::Screen;
  setDefaults(*state);
  state->visibleRects = {RECT{0, 0, screen().width, screen().height}};
  return addDc(std::move(state), HBITMAP());
}

// A window's DC is placed again at every GetDC and release; the clip made
// from it is kept while nothing changed.
void setDcOrigin(HDC dc, POINT screenOrigin) {
  DcState* s = dcFromHandle(dc);
  if (!s || (s->origin.x == screenOrigin.x && s->origin.y == screenOrigin.y)) return;
  s->origin = screenOrigin;
  s->clipChanged();
}

void setDcVisibleRects(HDC dc, const std::vector<RECT>& screenRects) {
  DcState* s = dcFromHandle(dc);
  if (!s) return;
  const auto same = [](const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  };
  // The form with both ends compares the lengths too, so lists of different size are never read
  // past their end. The same rectangles in another order count as a change, which costs no more
  // than a rebuild.
  if (std::equal(s->visibleRects.begin(), s->visibleRects.end(), screenRects.begin(), screenRects.end(),
                 same))
    return;
  s->visibleRects = screenRects;
  s->clipChanged();
}

void resetDcAttributes(HDC dc) {
  DcState* s = dcFromHandle(dc);
  if (!s) return;
  // The defaults blank the bitmap handle while the bitmap still names this DC as its holder, so
  // the handle is carried across. Saved states are dropped along with the attributes.
  HBITMAP bitmap = s->bitmap;
  setDefaults(*s);
  s->bitmap = bitmap;
  s->clipChanged();
}

}  // namespace w16::gdi

using namespace w16::gdi;

HDC CreateCompatibleDC(HDC) {
  auto state = std::make_unique<DcState>();
  state->kind = DcKind::Memory;
  setDefaults(*state);
  HBITMAP own = newBitmap(1, 1, 1);
  state->bitmap = own;
  HDC dc = addDc(std::move(state), own);
  // The bitmap can be marked only now that the DC has a handle. Without the mark another memory DC
  // could select it as well.
  if (BitmapObject* b = findBitmap(own)) b->selectedInto = dc;
  return dc;
}

HDC CreateIC(LPCSTR driver, LPCSTR, LPCSTR, const void*) {
  if (!isDisplay(driver)) return HDC();
  auto state = std::make_unique<DcState>();
  state->kind = DcKind::Information;
  setDefaults(*state);
  return addDc(std::move(state), HBITMAP());
}

HDC CreateDC(LPCSTR driver, LPCSTR, LPCSTR, const void*) {
  if (!isDisplay(driver)) return HDC();
  return createScreenDc();
}

// The bitmap in the DC at this moment is released for use elsewhere, and may be the caller's own,
// which survives. The 1x1 bitmap made with the DC is removed even if it was swapped out long ago.
BOOL DeleteDC(HDC dc) {
  auto& dcs = dcTable().dcs;
  auto it = dcs.find(dc.value);
  if (it == dcs.end()) return FALSE;
  if (BitmapObject* b = findBitmap(it->second.state->bitmap)) b->selectedInto = HDC();
  HBITMAP own = it->second.ownBitmap;
  // Must happen along with the erase, or the next lookup of this number would return a freed
  // state.
  if (dcTable().lastHandle == dc.value) dcTable().lastState = nullptr;
  dcs.erase(it);
  if (own) removeObject(own);
  return TRUE;
}

// The answer is the depth of the stack, so the first save gives 1, and RestoreDC takes that number
// back.
int SaveDC(HDC dc) {
  DcState* s = dcFromHandle(dc);
  if (!s) return 0;
  s->saved.push_back(static_cast<const DcAttributes&>(*s));
  return int(s->saved.size());
}

BOOL RestoreDC(HDC dc, int level) {
  DcState* s = dcFromHandle(dc);
  if (!s) return FALSE;
  int count = int(s->saved.size());
  // Negative levels count from the newest: with three saved, -1 becomes 3 and -3 becomes 1, while
  // -4 becomes 0 and is refused below, as a plain 0 is.
  if (level < 0) level = count + 1 + level;
  if (level < 1 || level > count) return FALSE;
  // Copied out before the resize, which discards this level and those saved after it.
  DcAttributes restored = s->saved[std::size_t(level - 1)];
  s->saved.resize(std::size_t(level - 1));
  HBITMAP current = s->bitmap;
  HPALETTE palette = restored.palette;
  std::vector<DcAttributes> keep = std::move(s->saved);
  // The clip made from the DC's region stays when the region comes back
  // unchanged (a drawing step saved and restored only its objects).
  const bool sameClip = s->clipRegion.has_value() == restored.clipRegion.has_value() &&
                        (!restored.clipRegion || *s->clipRegion == *restored.clipRegion);
  static_cast<DcAttributes&>(*s) = restored;
  s->saved = std::move(keep);
  // The bitmap goes back through selection, so a bitmap deleted or taken by
  // another DC meanwhile is not revived.
  s->bitmap = current;
  if (s->kind == DcKind::Memory && restored.bitmap != current) {
    // If the saved bitmap is gone or held by another DC, the current one stays selected. Otherwise
    // SelectObject moves the holder marks of both bitmaps and has the clip rebuilt for the new
    // size.
    BitmapObject* b = findBitmap(restored.bitmap);
    if (b && !b->selectedInto) SelectObject(dc, restored.bitmap);
  }
  // A palette may have been deleted since the save; the default one takes its place so the DC does
  // not keep a dead handle.
  if (!findPalette(palette)) s->palette = defaultPalette();
  if (!sameClip) s->clipChanged();
  return TRUE;
}

// The DC is not looked at: the answers describe the display whatever handle is given, and an
// unknown index gives 0.
int GetDeviceCaps(HDC, int index) {
  const int colours = displayColours();
  switch (index) {
    case DRIVERVERSION:
      return 0x300;
    case TECHNOLOGY:
      return DT_RASDISPLAY;
    case HORZSIZE:
      // Millimetres at 96 pixels to the inch, as 254 / 960 is 25.4 / 96. Multiplying first keeps
      // the precision: 640 pixels give 169.
      return screen().width * 254 / 960;
    case VERTSIZE:
      return screen().height * 254 / 960;
    case HORZRES:
      return screen().width;
    case VERTRES:
      return screen().height;
    case BITSPIXEL:
      return displayBits();
    case PLANES:
      return 1;
    case NUMBRUSHES:
    case NUMPENS:
      return colours == 256 ? 16 : colours;
    case NUMCOLORS:
      return colours == 256 ? 16 : colours;
    case ASPECTX:
    case ASPECTY:
      return 10;
    case ASPECTXY:
      return 14;
    case LOGPIXELSX:
    case LOGPIXELSY:
      return 96;
    case RASTERCAPS:
      // The palette bit is set with 256 colours alone, in step with the nonzero palette sizes
      // below.
      return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_BIGFONT |
             RC_STRETCHBLT | RC_FLOODFILL | RC_STRETCHDIB | (colours == 256 ? RC_PALETTE : 0);
    case SIZEPALETTE:
      return colours == 256 ? 256 : 0;
    case NUMRESERVED:
      return colours == 256 ? 16 : 0;
    case COLORRES:
      return colours == 256 ? 18 : 0;
    default:
      return 0;
  }
}
