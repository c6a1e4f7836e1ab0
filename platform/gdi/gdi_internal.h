// What the rest of the platform (text, window manager, backends) may use of
// the software GDI inside: the screen surface, DC state and the object table.
// The names here are a contract between platform folders; extend, don't rename.
#pragma once

#include <w16/gdi.h>

#include <array>
#include <functional>
#include <memory>
#include <new>
#include <vector>

namespace w16::gdi {

// Pixel memory starts on a cache line (wide vector stores then never split
// one) and is left as allocated until written: whoever makes a surface says
// whether it starts cleared (see makeSurface).
template <class T>
struct PixelAllocator {
  using value_type = T;
  static constexpr std::align_val_t Alignment{64};
  PixelAllocator() = default;
  template <class U>
  PixelAllocator(const PixelAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), Alignment)); }
  void deallocate(T* p, std::size_t n) noexcept { ::operator delete(p, n * sizeof(T), Alignment); }
  template <class U>
  bool operator==(const PixelAllocator<U>&) const noexcept {
    return true;
  }
  template <class U>
  void construct(U* at) noexcept {
    ::new (static_cast<void*>(at)) U;
  }
  template <class U, class... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }
};
using PixelStore = std::vector<BYTE, PixelAllocator<BYTE>>;

// What a surface is, without its pixels.
struct SurfaceFormat {
  int width = 0;
  int height = 0;
  int bitsPixel = 8;
};

// A pixel surface: one byte per pixel (a palette or system-palette index, or
// 0/1 for monochrome), row-major, stride == width. bitsPixel is 1, 4 or 8 and
// bounds the values (raster operations mask their results with it).
struct Surface {
  int width = 0;
  int height = 0;
  int bitsPixel = 8;
  PixelStore pixels;
  BYTE* row(int y) { return pixels.data() + std::size_t(y) * std::size_t(width); }
  const BYTE* row(int y) const { return pixels.data() + std::size_t(y) * std::size_t(width); }
  SurfaceFormat format() const { return {width, height, bitsPixel}; }
};

// A set of device rectangles (non-overlapping after normalisation).
class Region;

// The display (VELUMO_SCREEN, VELUMO_COLOURS): the one screen framebuffer.
Surface& screen();
int displayColours();  // 256, 16 or 2

struct RgbEntry {
  BYTE red, green, blue;
};
// The system palette as the screen shows it (256 entries; with 16 and 2
// colours, the first 16 or 2 are used).
const std::array<RgbEntry, 256>& systemPalette();

// Whoever shows the screen (a backend) subscribes to learn what changed.
void onScreenChanged(std::function<void(const RECT& deviceRect)> listener);
void onSystemPaletteChanged(std::function<void()> listener);
// After a foreground RealizePalette on `dc` changed entries of the system
// palette: the window manager tells the windows (WM_PALETTECHANGED).
void onForegroundRealisation(std::function<void(HDC dc)> listener);
void markScreenDirty(const RECT& deviceRect);

// For tests: the blits with a source and the enlarging or shrinking
// stretches run so far (a stretch of equal sizes counts as a blit).
struct BlitCounts {
  long copies = 0;
  long stretches = 0;
};
BlitCounts& blitCounts();

// The DC state behind an HDC.
struct DcState;
DcState* dcFromHandle(HDC dc);

// DCs on the screen for windows: the window manager owns them and moves
// their origin (the client or window origin in screen pixels) and visible
// region (screen coordinates) as windows move and overlap.
HDC createScreenDc();
void setDcOrigin(HDC dc, POINT screenOrigin);
void setDcVisibleRects(HDC dc, const std::vector<RECT>& screenRects);
void resetDcAttributes(HDC dc);  // back to the defaults (GetDC of a common DC)

// Drawing entry points for text: a colour as the DC will draw it, and a
// one-byte-per-pixel coverage mask (non-zero = ink) painted in one index at a
// logical position, clipped to the DC.
BYTE colourIndex(HDC dc, COLORREF colour);
void fillLogicalRect(HDC dc, const RECT& logical, BYTE index);
void drawCoverageMask(HDC dc, int x, int y, const BYTE* mask, int width, int height, BYTE index);

// The GDI object table: every HGDIOBJ names one of these.
struct GdiObject {
  virtual ~GdiObject() = default;
};
HGDIOBJ addObject(std::unique_ptr<GdiObject> object);
GdiObject* findObject(HGDIOBJ handle);

}  // namespace w16::gdi

namespace w16::gdi::text {
// The stock system font (created on first use by the text module).
HFONT systemFont();
// The system font's average character width (cx) and height (cy): what
// dialog units are measured in.
SIZE dialogBaseUnits();
}  // namespace w16::gdi::text
