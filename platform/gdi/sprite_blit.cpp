// SpriteBlt: the transparent draw of a sprite (mask made from the picture,
// mask applied, picture applied) as one pass where the three raster
// operations reduce to storing the picture's pixels by whether they are the
// transparent colour; literally as three blits through a mask otherwise.
#include <algorithm>
#include <vector>

#include "gdi/colour_match.h"
#include "gdi/gdi_objects.h"
#include "gdi/raster.h"
#include "gdi/rop_kernel.h"
#include "gdi/sprite_rows.h"

namespace w16::gdi {
namespace {

bool ropBit(BYTE index, int s, int d) { return (index >> ((s << 1) | d)) & 1; }

// What the two destination operations do to a pixel whose source value has
// the given bits, with the mask colour c under it: per bit, through both
// operations. Keep: the destination stays; take: it becomes the source.
enum class Effect { Keep, Take, Other };

Effect effectOf(BYTE apply, BYTE paint, BYTE c, BYTE s, bool sourceFree, int bits) {
  bool keep = true, take = true;
  for (int b = 0; b < bits; ++b) {
    const int cb = (c >> b) & 1;
    for (int sb = 0; sb < 2; ++sb) {
      if (!sourceFree && sb != ((s >> b) & 1)) continue;
      for (int db = 0; db < 2; ++db) {
        const int result = ropBit(paint, sb, ropBit(apply, cb, db));
        keep = keep && result == db;
        take = take && result == sb;
      }
    }
  }
  return take ? Effect::Take : keep ? Effect::Keep : Effect::Other;
}

struct Blit {
  int x, y, width, height, xSrc, ySrc;
};

void threeBlits(HDC dst, HDC src, const Blit& b, DWORD maskRop, DWORD applyRop, DWORD paintRop) {
  HDC maskDc = CreateCompatibleDC(HDC());
  HBITMAP mask = CreateBitmap(b.width, b.height, 1, 1, nullptr, 0);
  HBITMAP old = SelectObject(maskDc, mask);
  BitBlt(maskDc, 0, 0, b.width, b.height, src, b.xSrc, b.ySrc, maskRop);
  BitBlt(dst, b.x, b.y, b.width, b.height, maskDc, 0, 0, applyRop);
  BitBlt(dst, b.x, b.y, b.width, b.height, src, b.xSrc, b.ySrc, paintRop);
  SelectObject(maskDc, old);
  DeleteDC(maskDc);
  DeleteObject(mask);
}

}  // namespace
}  // namespace w16::gdi

using namespace w16::gdi;

BOOL SpriteBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD maskRop,
               DWORD applyRop, DWORD paintRop) {
  DcState* d = dcFromHandle(dst);
  DcState* s = dcFromHandle(src);
  Surface* ds = d ? d->surface() : nullptr;
  const Surface* ss = s ? s->surface() : nullptr;
  if (!ds || !ss) return FALSE;
  if (width < 0) {
    x += width;
    xSrc += width;
    width = -width;
  }
  if (height < 0) {
    y += height;
    ySrc += height;
    height = -height;
  }
  // Only where the source has pixels.
  const POINT sOrg = s->toDevice(xSrc, ySrc);
  const RECT inside = intersectRects(RECT{sOrg.x, sOrg.y, sOrg.x + width, sOrg.y + height},
                                     RECT{0, 0, ss->width, ss->height});
  if (rectEmpty(inside)) return TRUE;
  const Blit b{x + inside.left - sOrg.x,   y + inside.top - sOrg.y,     inside.right - inside.left,
               inside.bottom - inside.top, xSrc + inside.left - sOrg.x, ySrc + inside.top - sOrg.y};

  const BYTE mask = ropIndex(maskRop), apply = ropIndex(applyRop), paint = ropIndex(paintRop);
  const int bits = ds->bitsPixel;
  bool onePass = ss != ds && ss->bitsPixel == bits && (mask == 0xCC || mask == 0x33) &&
                 !ropUsesPattern(apply) && !ropUsesPattern(paint);
  Effect onKey = Effect::Other, offKey = Effect::Other;
  BYTE key = 1;
  if (onePass) {
    // The mask is 1 where the source is its background colour (SRCCOPY);
    // onto colour, 1 is dst's background colour and 0 its text colour.
    // Between monochrome surfaces the mask is the source itself.
    BYTE one = 1, zero = 0;
    if (bits != 1) {
      key = colourIndexFor(*s, s->bkColour);
      one = colourIndexFor(*d, d->bkColour);
      zero = colourIndexFor(*d, d->textColour);
    }
    const bool keyIsOne = mask == 0xCC;
    onKey = effectOf(apply, paint, keyIsOne ? one : zero, key, false, bits);
    offKey = effectOf(apply, paint, keyIsOne ? zero : one, 0, true, bits);
    onePass = onKey != Effect::Other && offKey != Effect::Other;
  }
  if (!onePass) {
    threeBlits(dst, src, b, maskRop, applyRop, paintRop);
    return TRUE;
  }
  const POINT dOrg = d->toDevice(b.x, b.y);
  const RECT target{dOrg.x, dOrg.y, dOrg.x + b.width, dOrg.y + b.height};
  const int dx = inside.left - dOrg.x, dy = inside.top - dOrg.y;
  for (const RECT& clip : d->clipRects()) {
    const RECT r = intersectRects(target, clip);
    if (rectEmpty(r)) continue;
    spriteRows(key, onKey == Effect::Take, offKey == Effect::Take, ds->row(r.top) + r.left,
               std::size_t(ds->width), ss->row(r.top + dy) + r.left + dx, std::size_t(ss->width),
               r.bottom - r.top, std::size_t(r.right - r.left));
    d->touched(r);
  }
  return TRUE;
}
