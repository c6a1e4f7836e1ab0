// FreeType faces owned by RAII handles, and the pixel metrics of one size.
#pragma once

#include <memory>
#include <string>

#include "gdi/text/font_library.h"

namespace w16::gdi::text {

struct FaceDeleter {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FacePtr = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter>;

// Null when the file cannot be read as a font.
FacePtr openFace(const std::string& file, int index);

// Whole pixels of the face's current size.
struct SizeMetrics {
  int emPixels = 0;
  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
  int maxAdvance = 0;
};
SizeMetrics sizeMetrics(FT_Face face);

// A raster file's first strike: selected, and its metrics.
SizeMetrics selectStrike(FT_Face face);

// The strike metrics of a raster file, read once per file.
SizeMetrics rasterStrikeOf(const std::string& file, int index);

}  // namespace w16::gdi::text
