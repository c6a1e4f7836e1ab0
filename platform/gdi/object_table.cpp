// The GDI object table and the stock objects.
#include <memory>
#include <vector>

#include "gdi/dc_state.h"
#include "gdi/display.h"
#include "gdi/gdi_objects.h"
#include "kernel/handle_table.h"

namespace w16::gdi {
namespace {

// Every blit looks its bitmaps up several times: a handle's slot is an index.
// Handles start at 0x100, clear of the COLOR_x + 1 brushes of window classes.
struct ObjectTable {
  HandleTable<std::unique_ptr<GdiObject>, 13, 0x100> objects;
};

ObjectTable& table() {
  static ObjectTable t;
  return t;
}

// One more than the highest stock index, so the stock constants index the array directly. The
// slots of the fonts stay null.
constexpr int StockCount = 17;

std::array<HGDIOBJ, StockCount>& stockHandles() {
  static std::array<HGDIOBJ, StockCount> handles{};
  return handles;
}

HGDIOBJ makeBrush(int style, COLORREF colour) {
  auto brush = std::make_unique<BrushObject>();
  brush->style = style;
  brush->colour = colour;
  return addObject(std::move(brush));
}

// The width is left at PenObject's default of 1.
HGDIOBJ makePen(int style, COLORREF colour) {
  auto pen = std::make_unique<PenObject>();
  pen->style = style;
  pen->colour = colour;
  return addObject(std::move(pen));
}

HGDIOBJ makeDefaultPalette() {
  auto palette = std::make_unique<PaletteObject>();
  for (int i = 0; i < 16; ++i) {
    RgbEntry c = vgaColour(i);
    palette->entries.push_back(PALETTEENTRY{c.red, c.green, c.blue, 0});
  }
  // One slot for each of the 16 entries, made before the mapping is refreshed. The palette counts
  // as realised from the start because RealizePalette returns early for it.
  palette->toSystem.resize(16);
  palette->realised = true;
  refreshDefaultPaletteMapping(*palette);
  return addObject(std::move(palette));
}

void createStockObjects() {
  auto& s = stockHandles();
  s[WHITE_BRUSH] = makeBrush(BS_SOLID, RGB(255, 255, 255));
  s[LTGRAY_BRUSH] = makeBrush(BS_SOLID, RGB(192, 192, 192));
  s[GRAY_BRUSH] = makeBrush(BS_SOLID, RGB(128, 128, 128));
  s[DKGRAY_BRUSH] = makeBrush(BS_SOLID, RGB(64, 64, 64));
  s[BLACK_BRUSH] = makeBrush(BS_SOLID, RGB(0, 0, 0));
  s[NULL_BRUSH] = makeBrush(BS_NULL, 0);
  s[WHITE_PEN] = makePen(PS_SOLID, RGB(255, 255, 255));
  s[BLACK_PEN] = makePen(PS_SOLID, RGB(0, 0, 0));
  s[NULL_PEN] = makePen(PS_NULL, 0);
  s[DEFAULT_PALETTE] = makeDefaultPalette();
}

void ensureStock() {
  static bool created = false;
  if (created) return;
  // Set before the objects are made, so a call to stockObject during their creation returns
  // instead of creating them again.
  created = true;
  createStockObjects();
}

}  // namespace

// The table takes ownership; the object lives until removeObject erases its entry.
HGDIOBJ addObject(std::unique_ptr<GdiObject> object) {
  ObjectTable& t = table();
  return HGDIOBJ(t.objects.insert(std::move(object)));
}

// The pointer is to the object itself, not to its table slot. It must not be kept past the
// object's removal.
GdiObject* findObject(HGDIOBJ handle) {
  std::unique_ptr<GdiObject>* object = table().objects.find(handle.value);
  return object ? object->get() : nullptr;
}

void removeObject(HGDIOBJ handle) { table().objects.erase(handle.value); }

bool isStockObject(HGDIOBJ handle) {
  // Needed before the loop: the array holds null handles for fonts and for objects not created
  // yet, and a null handle would match them.
  if (!handle) return false;
  for (HGDIOBJ h : stockHandles())
    if (h == handle) return true;
  return handle == HGDIOBJ(text::systemFont());
}

// The font indexes all give the one system font, which is not in the array; isStockObject
// therefore compares it separately. An index out of range gives a null handle.
HGDIOBJ stockObject(int index) {
  ensureStock();
  if (index < 0 || index >= StockCount) return HGDIOBJ();
  switch (index) {
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case SYSTEM_FIXED_FONT:
      return HGDIOBJ(text::systemFont());
    default:
      return stockHandles()[std::size_t(index)];
  }
}

}  // namespace w16::gdi

using namespace w16::gdi;

HGDIOBJ GetStockObject(int index) { return stockObject(index); }

BOOL DeleteObject(HGDIOBJ object) {
  GdiObject* o = findObject(object);
  if (!o) return FALSE;
  // Reports success but deletes nothing, so a program may delete what GetStockObject gave it.
  if (isStockObject(object)) return TRUE;
  // A selected bitmap stays alive: deleting it would leave its DC without
  // pixels. Other objects are replaced by the defaults where selected.
  if (auto* bitmap = dynamic_cast<BitmapObject*>(o); bitmap && bitmap->selectedInto) return FALSE;
  // Puts a default in place of the handle wherever these attributes hold it. A handle that matches
  // none of the four is left to the removal below.
  auto deselect = [object](DcAttributes& a) {
    if (HGDIOBJ(a.pen) == object) a.pen = handle_cast<HPEN>(stockObject(BLACK_PEN));
    if (HGDIOBJ(a.brush) == object) a.brush = handle_cast<HBRUSH>(stockObject(WHITE_BRUSH));
    if (HGDIOBJ(a.font) == object) a.font = text::systemFont();
    if (HGDIOBJ(a.palette) == object) a.palette = defaultPalette();
  };
  // The saved states are covered too, or restoring one would bring back the handle of a deleted
  // object.
  for (DcState* dc : allDcs()) {
    deselect(*dc);
    for (DcAttributes& saved : dc->saved) deselect(saved);
  }
  if (auto* palette = dynamic_cast<PaletteObject*>(o)) {
    // Must come before the removal: system entries record their owner by the palette's address,
    // which is no longer valid once the object is gone.
    forgetPaletteOwnership(palette);
    colourStateChanged();  // a new palette may reuse its address
  }
  removeObject(object);
  return TRUE;
}
