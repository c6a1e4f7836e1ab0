// Icon and cursor tables, CreateIcon, CreateCursor and DrawIcon.
#include <map>
#include <memory>

#include "gdi/bitmap_bits.h"
#include "gdi/colour_match.h"
#include "gdi/display.h"
#include "gdi/gdi_objects.h"
#include "gdi/icon_data.h"
#include "gdi/raster.h"
#include "kernel/handle_table.h"

namespace w16::gdi {
namespace {

// Icons and cursors share one table, so a handle value can't stand for a live icon and a live
// cursor at once. The entry's cursor flag tells the two kinds apart.
struct IconTable {
  HandleTable<IconData, 12, 0x200> entries;
};

// Built on the first call, so code running during static initialisation finds a ready table.
IconTable& icons() {
  static IconTable t;
  return t;
}

WORD addEntry(IconData data) {
  IconTable& t = icons();
  return t.entries.insert(std::move(data));
}

// A handle of the other kind counts as not found: an icon's handle passed to findCursor gives
// null.
const IconData* findEntry(WORD h, bool cursor) {
  const IconData* entry = icons().entries.find(h);
  return entry && entry->cursor == cursor ? entry : nullptr;
}

// Checks the kind before erasing, so DestroyIcon on a cursor's handle returns false and leaves the
// cursor in place.
bool removeEntry(WORD h, bool cursor) {
  if (!findEntry(h, cursor)) return false;
  icons().entries.erase(h);
  return true;
}

// Packed WORD-aligned rows into a surface; missing bytes read as 0.
Surface unpackImage(int width, int height, int bits, const void* data, DWORD size) {
  Surface s = makeSurface(width, height, bits);
  // Rows are padded to whole WORDs: 17 pixels of 1 bit take 4 bytes, not 3.
  const int rowBytes = bitmapWidthBytes(width, bits);
  std::vector<BYTE> row(std::size_t(rowBytes), 0);
  const BYTE* in = static_cast<const BYTE*>(data);
  for (int y = 0; y < height; ++y) {
    // The buffer serves every row, so without the clearing a cut-off row would end in the bytes of
    // the row before.
    std::fill(row.begin(), row.end(), 0);
    // With 4-byte rows and a size of 10, rows 0 and 1 are copied whole, row 2 starts at 8 and gets
    // 2 bytes, and row 3 starts at 12 and stays 0. Null data leaves every row 0.
    std::size_t at = std::size_t(y) * std::size_t(rowBytes);
    if (in && at < size)
      std::copy(in + at, in + std::min<std::size_t>(size, at + std::size_t(rowBytes)), row.begin());
    unpackRow(row.data(), bits, width, s.row(y));
  }
  return s;
}

// The mask is 1 bit whatever the image's depth. The hot spot and the cursor flag keep their
// defaults for the caller to set.
IconData makeImages(int width, int height, int xorBits, const void* andBits, DWORD andSize,
                    const void* xorData, DWORD xorSize) {
  IconData d;
  d.andMask = unpackImage(width, height, 1, andBits, andSize);
  d.xorImage = unpackImage(width, height, xorBits, xorData, xorSize);
  return d;
}

}  // namespace

// The flag is set here whatever the caller left in it, since findEntry relies on it.
HICON addIcon(IconData icon) {
  icon.cursor = false;
  return HICON(addEntry(std::move(icon)));
}
HCURSOR addCursor(IconData cursor) {
  cursor.cursor = true;
  return HCURSOR(addEntry(std::move(cursor)));
}
const IconData* findIcon(HICON icon) { return findEntry(icon.value, false); }
const IconData* findCursor(HCURSOR cursor) { return findEntry(cursor.value, true); }

// Both images must have the same size: the area comes from the mask, and the XOR image is read
// with the same row and column.
void drawIconImage(HDC dc, int x, int y, const IconData& icon) {
  DcState* s = dcFromHandle(dc);
  Surface* surface = s ? s->surface() : nullptr;
  if (!surface) return;
  const BYTE mask = depthMask(surface->bitsPixel);
  // A monochrome image XORs white (all bits) for 1.
  const bool monoImage = icon.xorImage.bitsPixel == 1;
  // Only the corner is mapped to device coordinates. The size stays in pixels, so the mapping
  // never stretches an icon.
  POINT o = s->toDevice(x, y);
  RECT area{o.x, o.y, o.x + icon.andMask.width, o.y + icon.andMask.height};
  for (const RECT& clip : s->clipRects()) {
    RECT r = intersectRects(area, clip);
    if (rectEmpty(r)) continue;
    for (int yy = r.top; yy < r.bottom; ++yy) {
      const BYTE* a = icon.andMask.row(yy - o.y);
      const BYTE* xr = icon.xorImage.row(yy - o.y);
      BYTE* out = surface->row(yy);
      for (int xx = r.left; xx < r.right; ++xx) {
        int i = xx - o.x;
        // Mask 1 with image 0 keeps the screen, mask 0 shows the image, and mask 1 with all image
        // bits inverts: at 4 bits, a 5 on the screen becomes 5 ^ 15 = 10.
        BYTE v = a[i] ? out[xx] : 0;
        BYTE img = monoImage ? (xr[i] ? mask : 0) : xr[i];
        out[xx] = BYTE((v ^ img) & mask);
      }
    }
    s->touched(r);
  }
}

}  // namespace w16::gdi

using namespace w16::gdi;

HICON CreateIcon(HINSTANCE, int width, int height, BYTE planes, BYTE bitsPixel, const void* andBits,
                 DWORD andSize, const void* xorBits, DWORD xorSize) {
  if (width <= 0 || height <= 0 || width > 256 || height > 256) return HICON();
  // The depth is the product of the two: 1 plane of 4 bits gives 4.
  const int given = planes * bitsPixel;
  if (given != 1 && given != 4 && given != 8) return HICON();
  IconData d = makeImages(width, height, given, andBits, andSize, xorBits, xorSize);
  // A colour image in another depth than the display's becomes the display's.
  if (given != 1 && given != displayBits()) {
    // Both surfaces have the same width and height, so pixel i is the same spot in each. 1-bit
    // images are left alone because drawIconImage widens them to the target's depth as it draws.
    Surface converted = makeSurface(width, height, displayBits());
    for (std::size_t i = 0; i < converted.pixels.size(); ++i)
      converted.pixels[i] = given == 4 ? staticIndex(d.xorImage.pixels[i])
                                       : matchStatic(indexColour(d.xorImage.pixels[i], 8), displayBits());
    d.xorImage = std::move(converted);
  }
  return addIcon(std::move(d));
}

// The XOR image is taken as 1 bit, so a cursor made here is monochrome on every display. The hot
// spot is stored as given, without a range check.
HCURSOR CreateCursor(HINSTANCE, int xHotSpot, int yHotSpot, int width, int height, const void* andBits,
                     DWORD andSize, const void* xorBits, DWORD xorSize) {
  if (width <= 0 || height <= 0 || width > 256 || height > 256) return HCURSOR();
  IconData d = makeImages(width, height, 1, andBits, andSize, xorBits, xorSize);
  d.hotSpot = POINT{xHotSpot, yHotSpot};
  return addCursor(std::move(d));
}

BOOL DestroyIcon(HICON icon) { return removeEntry(icon.value, false); }
BOOL DestroyCursor(HCURSOR cursor) { return removeEntry(cursor.value, true); }

// TRUE means that both handles were valid, even if the clip hid the whole icon or the DC has no
// surface.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
  const IconData* d = findIcon(icon);
  if (!d || !dcFromHandle(dc)) return FALSE;
  drawIconImage(dc, x, y, *d);
  return TRUE;
}
