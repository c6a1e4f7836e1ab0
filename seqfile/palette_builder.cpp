// The one logical palette of the program, for ColourMode colours.
#include <array>
#include <cstdlib>
#include <vector>

#include "seqfile/palette_colours.h"
#include "seqfile/program_setting.h"
#include "seqfile/seqfile.h"

namespace {
// A palette still selected into a device context must not be deleted, so both surfaces go back to
// the stock palette, and the editor's hook runs, before DeleteObject.
void releaseCurrentPalette() {
  if (!CurrentPalette) return;
  HPALETTE stock = handle_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  SelectPalette(FrameDC, stock, FALSE);
  SelectPalette(ScratchDC, stock, FALSE);
  if (isEditor() && ProgramHooks.paletteReleased) ProgramHooks.paletteReleased();
  DeleteObject(CurrentPalette);
  CurrentPalette = nullptr;
}

// The player realizes the palette on the screen itself; otherwise that is left to the hook, if
// there is one. Both memory surfaces then select it.
void makeCurrent() {
  if (isPlayer()) {
    HDC screen = GetDC(nullptr);
    SelectPalette(screen, CurrentPalette, FALSE);
    RealizePalette(screen);
    ReleaseDC(nullptr, screen);
  } else if (ProgramHooks.paletteMade) {
    ProgramHooks.paletteMade();
  }
  SelectPalette(FrameDC, CurrentPalette, FALSE);
  SelectPalette(ScratchDC, CurrentPalette, FALSE);
}

// The 16 standard colours, then each colour of the table not yet present;
// what is left gets random colours.
void fillFromTable(std::array<PaletteColour, 256>& colours, const RGBQUAD* table, int entryCount) {
  // Entries 0 to 15 stay as they are, so a full table may not fit. If 10 of 256 different colours
  // match those 16, 246 are new but 240 places are left, and the last 6 are dropped.
  int filled = 16;
  for (int k = 0; k < entryCount && k < 256 && filled < 256; ++k) {
    PaletteColour c{table[k].rgbRed, table[k].rgbGreen, table[k].rgbBlue};
    bool present = false;
    for (int j = 0; j < filled && !present; ++j) present = colours[j] == c;
    if (!present) colours[filled++] = c;
  }
  for (; filled < 256; ++filled) {
    // Separate variables fix the order of the draws. The scaling maps 0 to 32767 onto 0 to 255, so
    // 16384 becomes 128.
    const int r1 = Rand(), r2 = Rand(), r3 = Rand();
    colours[filled] = PaletteColour{BYTE(r3 * 256 / 32768), BYTE(r2 * 256 / 32768), BYTE(r1 * 256 / 32768)};
  }
}
}  // namespace

HPALETTE buildPalette(const RGBQUAD* colourTable, int entryCount) {
  releaseCurrentPalette();
  // A ColourMode other than 2 or 256 gives 16 colours, and the table is used for 256 alone.
  const int count = ColourMode == 2 ? 2 : ColourMode == 256 ? 256 : 16;
  std::array<PaletteColour, 256> colours = standardPalette256();
  if (count == 2) {
    colours[0] = PaletteColour{0, 0, 0};
    colours[1] = PaletteColour{255, 255, 255};
  } else if (count == 256 && colourTable) {
    fillFromTable(colours, colourTable, entryCount);
  }
  std::vector<BYTE> record(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * count);
  LOGPALETTE* palette = reinterpret_cast<LOGPALETTE*>(record.data());
  palette->palVersion = 0x300;
  palette->palNumEntries = WORD(count);
  for (int i = 0; i < count; ++i) {
    // PC_NOCOLLAPSE asks for an entry of its own in the system palette; the first 16 may be
    // matched to colours already there.
    palette->palPalEntry[i] =
        PALETTEENTRY{colours[i].red, colours[i].green, colours[i].blue, BYTE(i < 16 ? 0 : PC_NOCOLLAPSE)};
  }
  CurrentPalette = CreatePalette(palette);
  makeCurrent();
  return CurrentPalette;
}
