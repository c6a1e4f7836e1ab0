// The display model inside the GDI: the system palette as state, the static
// colours and the palette bookkeeping shared by the GDI's files.
#pragma once

#include <cstdint>
#include <string>

#include "gdi/gdi_internal.h"

namespace w16::gdi {

struct PaletteObject;

// The screen as VELUMO_SCREEN ("WIDTHxHEIGHT", each 64 to 8192) and
// VELUMO_COLOURS (2, 16 or 256) ask for it (null: not set). A value the
// suite cannot use gives the default (1024 x 768, 256 colours) and a line
// for the user in complaints.
struct DisplaySettings {
  int width = 1024, height = 768, colours = 256;
  std::string complaints;
};
DisplaySettings readDisplaySettings(const char* screen, const char* colours);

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
