// The fixed colours of the palettes: the 16 standard colours and the
// standard 256-colour palette.
#pragma once

#include <w16/types.h>

#include <array>

struct PaletteColour {
  BYTE red, green, blue;
  friend bool operator==(const PaletteColour&, const PaletteColour&) = default;
};

extern const std::array<PaletteColour, 16> StandardColours;
extern const std::array<PaletteColour, 8> ExtraColours;
// 0..15 standard, 16..31 grays, 32..247 a 6x6x6 cube, 248..255 the extras.
std::array<PaletteColour, 256> standardPalette256();
