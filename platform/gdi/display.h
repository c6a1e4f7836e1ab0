// The display model inside the GDI: the system palette as state, the static
// colours and the palette bookkeeping shared by the GDI's files.
#pragma once

#include <cstdint>

#include "gdi/gdi_internal.h"

namespace w16::gdi {

struct PaletteObject;

// The 16 standard VGA colours (0 black ... 7 light grey, 8 dark grey ... 15 white).
RgbEntry vgaColour(int i);
// The system index of VGA colour i on the current display (for 256 colours
// the statics sit at 0..7 and 248..255).
BYTE staticIndex(int vga);
bool isStaticIndex(int systemIndex);  // 256 colours: 0..7 and 248..255
int displayBits();                    // 8, 4 or 1

// The system palette as the GDI changes it; notifies nobody by itself.
std::array<RgbEntry, 256>& systemPaletteEntries();
void notifySystemPaletteChanged();

// Which logical palette holds a free system entry (256 colours), and whether
// the entry was taken as PC_RESERVED (so AnimatePalette may change it).
struct SystemEntryOwner {
  const PaletteObject* palette = nullptr;
  bool reserved = false;
};
std::array<SystemEntryOwner, 256>& systemEntryOwners();
void forgetPaletteOwnership(const PaletteObject* palette);

void refreshDefaultPaletteMapping(PaletteObject& palette);

// Counts every change that can alter how colours match (palette entries,
// realisations, the system palette), so matchings can be cached.
std::uint64_t colourGeneration();
void colourStateChanged();
HGDIOBJ stockObject(int index);
HPALETTE defaultPalette();

}  // namespace w16::gdi
