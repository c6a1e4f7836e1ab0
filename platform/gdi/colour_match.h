// Colour matching: a colour reference as a pixel index of a DC's target, and
// an index back as a colour.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "gdi/dc_state.h"

namespace w16::gdi {

struct PaletteObject;

// Nearest of count entries by squared distance; the lowest index on ties.
int nearestEntry(const RgbEntry* entries, int count, RgbEntry colour);
int nearestPaletteEntry(const PaletteObject& palette, RgbEntry colour);
RgbEntry rgbOf(COLORREF colour);
COLORREF colourRef(RgbEntry c);

// The pixel value for an RGB colour on a surface of a depth: the nearest
// static colour (no dithering), black or white on monochrome.
BYTE matchStatic(RgbEntry colour, int bitsPixel);
BYTE monoIndex(RgbEntry colour);

// The palette selected into a DC (the default palette when none).
PaletteObject& dcPalette(const DcState& dc);
// System index of an entry of a palette, by its realisation (or the nearest
// system colour for a palette never realised).
BYTE paletteEntryToSystem(const PaletteObject& palette, int entry);

// Matches many RGB colours through one DC's palette as paletteMatchFor
// does, exact colours by lookup.
class PaletteMatcher {
 public:
  explicit PaletteMatcher(const DcState& dc);
  BYTE match(RgbEntry colour) const;

 private:
  int bits_;
  const PaletteObject* palette_;
  std::vector<RgbEntry> colours_;
  std::vector<std::pair<std::uint32_t, int>> exact_;  // colour -> first entry, sorted
};

// The pixel value for a colour reference on the DC's target.
BYTE colourIndexFor(const DcState& dc, COLORREF colour);
// An RGB colour matched through the DC's palette, as DIB colours are.
BYTE paletteMatchFor(const DcState& dc, RgbEntry colour);
// The colour a pixel value shows on a surface of a depth.
RgbEntry indexColour(BYTE index, int bitsPixel);

int targetBits(const DcState& dc);

}  // namespace w16::gdi
