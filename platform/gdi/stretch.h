// Stretching a source rectangle onto a destination rectangle, with
// mirroring and the stretch modes.
#pragma once

#include "gdi/blit_source.h"

namespace w16::gdi {

// A rectangle from classic origin and extents, where a negative extent
// covers the pixels before the origin, the origin pixel included.
RECT extentRect(int x, int y, int width, int height);

struct StretchJob {
  RECT dest;  // device pixels, normalised
  const Surface* src = nullptr;
  RECT source;  // source pixels, normalised; may reach outside the surface
  bool mirrorX = false, mirrorY = false;
  int mode = BLACKONWHITE;
  SourceConversion conversion;
  BYTE index = 0xCC;
  const BrushPattern* pattern = nullptr;
};

void stretchOnto(DcState& dst, const StretchJob& job);

// Each of n values repeated `factor` times, from out on: with the widest
// vectors the processor has, and plainly (the reference).
void replicateRow(const BYTE* in, BYTE* out, int n, int factor);
void replicateRowPlain(const BYTE* in, BYTE* out, int n, int factor);

}  // namespace w16::gdi
