/*
 * Holds two constant colour tables and joins them with computed colours into one 256-entry
 * palette. The palette is filled in index order, in four runs that meet without gaps: 16 standard
 * entries, 16 grays, 216 cube entries and 8 extras. It is built afresh on each call and returned
 * by value, so a caller may change its copy without touching the tables.
 */
#include "seqfile/palette_colours.h"

const std::array<PaletteColour, 16> StandardColours = {{{0, 0, 0},
                                                        {128, 0, 0},
                                                        {0, 128, 0},
                                                        {128, 128, 0},
                                                        {0, 0, 128},
                                                        {128, 0, 128},
                                                        {0, 128, 128},
                                                        {192, 192, 192},
                                                        {128, 128, 128},
                                                        {255, 0, 0},
                                                        {0, 255, 0},
                                                        {255, 255, 0},
                                                        {0, 0, 255},
                                                        {255, 0, 255},
                                                        {0, 255, 255},
                                                        {255, 255, 255}}};

const std::array<PaletteColour, 8> ExtraColours = {{{255, 0, 128},
                                                    {255, 128, 0},
                                                    {128, 255, 0},
                                                    {0, 255, 128},
                                                    {128, 0, 255},
                                                    {0, 128, 255},
                                                    {255, 180, 80},
                                                    {128, 56, 56}}};

std::array<PaletteColour, 256> standardPalette256() {
  std::array<PaletteColour, 256> colours{};
  for (int i = 0; i < 16; ++i) colours[i] = StandardColours[i];
  // Grays rise in steps of 15 from 8 to 233, so pure black and white come only from the standard
  // entries.
  for (int k = 0; k < 16; ++k)
    colours[16 + k] = PaletteColour{BYTE(8 + 15 * k), BYTE(8 + 15 * k), BYTE(8 + 15 * k)};
  int i = 32;
  // Blue runs fastest, red slowest. Factors stop at 7 because 8 * 32 no longer fits a BYTE. For r
  // = 3, g = 2, b = 4 the index is 32 + 36 + 0 + 2 = 70, the colour (96, 64, 128).
  for (int r = 2; r <= 7; ++r)
    for (int g = 2; g <= 7; ++g)
      for (int b = 2; b <= 7; ++b) colours[i++] = PaletteColour{BYTE(r * 32), BYTE(g * 32), BYTE(b * 32)};
  for (int k = 0; k < 8; ++k) colours[248 + k] = ExtraColours[k];
  return colours;
}
