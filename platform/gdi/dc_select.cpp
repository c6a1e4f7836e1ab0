// SelectObject: bitmaps into memory DCs (one DC each), pens, brushes, fonts
// and clip regions.
#include "gdi/dc_state.h"
#include "gdi/gdi_objects.h"

using namespace w16::gdi;

HBITMAP SelectObject(HDC dc, HBITMAP bitmap) {
  DcState* s = dcFromHandle(dc);
  BitmapObject* b = findBitmap(bitmap);
  if (!s || !b || s->kind != DcKind::Memory) return HBITMAP();
  if (s->bitmap == bitmap) return bitmap;
  if (b->selectedInto) return HBITMAP();  // already in another DC
  HBITMAP old = s->bitmap;
  if (BitmapObject* previous = findBitmap(old)) previous->selectedInto = HDC();
  b->selectedInto = dc;
  s->bitmap = bitmap;
  s->clipChanged();
  return old;
}

namespace {

// Puts a pen or brush into its slot of the DC; the previous one back.
template <class Handle, class Find>
Handle swapInto(HDC dc, Handle DcAttributes::*slot, Handle object, Find find) {
  DcState* s = dcFromHandle(dc);
  if (!s || !find(object)) return Handle();
  Handle old = s->*slot;
  s->*slot = object;
  return old;
}

}  // namespace

HBRUSH SelectObject(HDC dc, HBRUSH brush) { return swapInto(dc, &DcAttributes::brush, brush, findBrush); }

HPEN SelectObject(HDC dc, HPEN pen) { return swapInto(dc, &DcAttributes::pen, pen, findPen); }

HFONT SelectObject(HDC dc, HFONT font) {
  DcState* s = dcFromHandle(dc);
  if (!s) return HFONT();
  // Fonts belong to the text module; any live object or the system font goes.
  if (!(font == w16::gdi::text::systemFont()) && !findObject(font)) return HFONT();
  HFONT old = s->font;
  s->font = font;
  return old;
}

int SelectObject(HDC dc, HRGN region) { return SelectClipRgn(dc, region); }

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  GdiObject* o = findObject(object);
  if (!o) return HGDIOBJ(SelectObject(dc, handle_cast<HFONT>(object)));
  if (dynamic_cast<BitmapObject*>(o)) return SelectObject(dc, handle_cast<HBITMAP>(object));
  if (dynamic_cast<BrushObject*>(o)) return SelectObject(dc, handle_cast<HBRUSH>(object));
  if (dynamic_cast<PenObject*>(o)) return SelectObject(dc, handle_cast<HPEN>(object));
  if (dynamic_cast<PaletteObject*>(o)) return HGDIOBJ();  // palettes go through SelectPalette
  if (dynamic_cast<RegionObject*>(o)) {
    // The classic call answers a region with its kind; the handle form
    // gives the region back on success.
    return SelectClipRgn(dc, handle_cast<HRGN>(object)) == ERROR ? HGDIOBJ() : object;
  }
  return HGDIOBJ(SelectObject(dc, handle_cast<HFONT>(object)));
}
