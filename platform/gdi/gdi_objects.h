// The kinds of GDI object behind the handles, and typed lookups.
#pragma once

#include <array>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "gdi/gdi_internal.h"
#include "gdi/region.h"

namespace w16::gdi {

// A bitmap's pixels all start at 0, but the clearing waits for the first use:
// rows a picture is about to cover whole (a frame read from its file) are
// never cleared at all.
class BitmapObject final : public GdiObject {
 public:
  BitmapObject(int width, int height, int bitsPixel);
  Surface& surface();
  SurfaceFormat format() const { return surface_.format(); }
  // The surface for a write that replaces every pixel of rows [top, bottom);
  // untouched, when given, tells whether those rows were never written.
  Surface& surfaceToOverwrite(int top, int bottom, bool* untouched = nullptr);

  HDC selectedInto;  // a bitmap is selected into at most one DC

 private:
  void clearPending();
  Surface surface_;
  int pendingTop_ = 0, pendingBottom_ = 0;  // the rows not cleared yet
};

struct BrushObject final : GdiObject {
  int style = BS_SOLID;
  COLORREF colour = 0;
  Surface pattern;  // 8x8, for BS_PATTERN: monochrome or in the display's format
};

struct PenObject final : GdiObject {
  int style = PS_SOLID;
  int width = 1;
  COLORREF colour = 0;
};

struct PaletteObject final : GdiObject {
  std::vector<PALETTEENTRY> entries;
  // The system-palette index each entry was realised to.
  std::vector<BYTE> toSystem;
  bool realised = false;
};

struct RegionObject final : GdiObject {
  Region region;
};

// The kinds are final, so one type comparison finds them (drawing calls
// look their objects up again and again).
template <class T>
T* findAs(HGDIOBJ handle) {
  static_assert(std::is_final_v<T>);
  GdiObject* o = findObject(handle);
  return o && typeid(*o) == typeid(T) ? static_cast<T*>(o) : nullptr;
}
inline BitmapObject* findBitmap(HBITMAP h) { return findAs<BitmapObject>(h); }
inline BrushObject* findBrush(HBRUSH h) { return findAs<BrushObject>(h); }
inline PenObject* findPen(HPEN h) { return findAs<PenObject>(h); }
inline PaletteObject* findPalette(HPALETTE h) { return findAs<PaletteObject>(h); }
inline RegionObject* findRegion(HRGN h) { return findAs<RegionObject>(h); }

// Stock objects are never deleted.
bool isStockObject(HGDIOBJ handle);
// Removes an object from the table (DeleteObject after its checks).
void removeObject(HGDIOBJ handle);

// A fresh surface of a size and depth, all pixels 0.
Surface makeSurface(int width, int height, int bitsPixel);
// The same with its pixels left as allocated, for a caller that writes them all.
Surface makeUnclearedSurface(int width, int height, int bitsPixel);
inline BYTE depthMask(int bitsPixel) { return BYTE((1u << bitsPixel) - 1u); }

}  // namespace w16::gdi
