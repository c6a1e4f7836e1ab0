/*
 * Resolves a logical font to a FontSource: a file, a size and the styles to synthesise. matchFont
 * settles the face name first, sends the system face to systemFontSource and has fontconfig choose
 * for the rest. fromPattern turns that choice into a source, and for a bitmap font pickStrike then
 * replaces the file with the best strike and magnification in the family. The height left in a
 * raster source is the cell it really gets, so different requests can end in equal sources and
 * share one realised font.
 */
#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gdi/text/face_catalog.h"
#include "gdi/text/font_library.h"
#include "gdi/text/font_source.h"
#include "gdi/text/ft_face.h"

namespace w16::gdi::text {
namespace {

// The name field may be full and without a terminator, so the length is bounded.
std::string faceNameOf(const LOGFONT& lf) {
  return std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
}

// An empty face name asks by pitch and family; with neither it means the
// system font.
std::string genericFace(const LOGFONT& lf) {
  // Pitch sits in the low two bits, family in the high four. Fixed pitch wins: FIXED_PITCH with
  // FF_ROMAN gives "monospace".
  if ((lf.lfPitchAndFamily & 0x03) == FIXED_PITCH) return "monospace";
  switch (lf.lfPitchAndFamily & 0xF0) {
    case FF_ROMAN:
      return "serif";
    case FF_SWISS:
      return "sans-serif";
    case FF_MODERN:
      return "monospace";
    case FF_SCRIPT:
      return "cursive";
    case FF_DECORATIVE:
      return "fantasy";
    default:
      return "";
  }
}

// The strike and whole magnification of a raster family coming closest to
// the requested height; ties go to the smaller magnification.
void pickStrike(FontSource& source, const FaceFamily& family) {
  // Both are taken before the loop, which overwrites source.height. With strikes of 13 and 16 rows
  // and a cell height of 30, twice 13 misses by 4 and twice 16 by 2, so the second is used at
  // scale 2 and the height becomes 32.
  const int target = std::abs(source.height);
  const bool byCell = source.height > 0;
  int bestError = -1;
  int bestScale = 0;
  for (const FaceFile& file : family.files) {
    if (file.weight != source.weight || file.italic != source.italic) continue;
    const SizeMetrics strike = rasterStrikeOf(file.file, file.index);
    // A positive height is compared with the whole padded cell, a negative one with the em size
    // alone.
    const int unit =
        byCell ? strike.ascent + strike.descent + source.padTop + source.padBottom : strike.emPixels;
    if (unit <= 0) continue;
    // The target is at most 512, so a multiple beyond 1024 misses by more than 512 and is not
    // worth trying. Scale 1 is tried regardless, or a very tall strike would offer nothing.
    for (int scale = 1; scale == 1 || scale * unit <= 2 * kMaxHeight; ++scale) {
      const int error = std::abs(scale * unit - target);
      // The negative start value lets the first candidate in. With error and scale both equal, the
      // earlier file stays.
      if (bestError < 0 || error < bestError || (error == bestError && scale < bestScale)) {
        bestError = error;
        bestScale = scale;
        source.file = file.file;
        source.index = file.index;
        source.scale = scale;
        // Requests that come down to the same strike share one realised font.
        source.height = scale * (strike.ascent + strike.descent + source.padTop + source.padBottom);
      }
    }
  }
}

FontSource fromPattern(FcPattern* font, const LOGFONT& lf, int height) {
  FontSource source;
  FaceFile file;
  readFaceFile(font, source.family, file);
  source.file = file.file;
  source.index = file.index;
  source.weight = file.weight;
  source.italic = file.italic;
  source.scalable = file.scalable;
  source.fixedPitch = file.fixedPitch;
  source.height = height;
  // A strike cannot be stretched to a width, so only outlines take one; negative widths become 0,
  // the natural width.
  if (source.scalable) source.width = std::clamp(lf.lfWidth, 0, kMaxHeight);
  // Bold is synthesised only across the semibold line: asking 700 of a 400 file does it, asking
  // 700 of a 600 file does not.
  source.synthBold = lf.lfWeight >= FW_SEMIBOLD && source.weight < FW_SEMIBOLD;
  source.synthItalic = lf.lfItalic && !source.italic;
  return source;
}

}  // namespace

bool isSystemFace(std::string_view face) {
  // Comparing the sizes first keeps strncasecmp within the view, which need not be
  // zero-terminated.
  return face.size() == std::strlen(kSystemFaceName) &&
         strncasecmp(face.data(), kSystemFaceName, face.size()) == 0;
}

int requestedHeight(int lfHeight) {
  if (lfHeight == 0) return kDefaultCellHeight;
  // The sign survives because it tells cell height from character height: -2000 becomes -512.
  return std::clamp(lfHeight, -kMaxHeight, kMaxHeight);
}

FontSource matchFont(const LOGFONT& lf) {
  std::string face = faceNameOf(lf);
  if (face.empty()) face = genericFace(lf);
  const int height = requestedHeight(lf.lfHeight);
  // systemFontSource may call back here, but with a face name that is not the system's, so it goes
  // no deeper than that.
  if (face.empty() || isSystemFace(face)) return systemFontSource(height, lf.lfItalic);

  FcPattern* pattern = FcPatternCreate();
  const std::string family = hostFaceName(face);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  const int weight = lf.lfWeight <= 0 ? FW_NORMAL : std::min(lf.lfWeight, 1000);
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern, FC_SLANT, lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddDouble(pattern, FC_PIXEL_SIZE, std::abs(height));
  // Both substitutions have to precede FcFontMatch: the first applies the configuration's aliases,
  // such as the generic names, and the second fills in what is still unset.
  FcConfigSubstitute(fontConfig(), pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(fontConfig(), pattern, &result);
  FcPatternDestroy(pattern);
  if (!font) {
    // No font installed at all: a source without a file draws nothing.
    FontSource none;
    none.family = face;
    none.height = height;
    return none;
  }
  FontSource source = fromPattern(font, lf, height);
  FcPatternDestroy(font);

  if (!source.scalable) {
    // For a family outside the catalogue, fontconfig's own file stays, at scale 1.
    if (const FaceFamily* raster = findFamily(source.family)) pickStrike(source, *raster);
  }
  return source;
}

FontSource systemFontSource(int height, bool italic) {
  // The bitmap Helvetica Bold of 12 pixels in a 16-pixel cell: the classic
  // system font's look and size.
  FontSource source;
  source.family = kSystemFaceName;
  source.weight = FW_BOLD;
  source.synthItalic = italic;
  if (const FaceFamily* helvetica = findFamily("Helvetica")) {
    for (const FaceFile& file : helvetica->files) {
      if (file.scalable || file.italic || file.weight < FW_BOLD) continue;
      // Other sizes of the face are passed over; larger text is made by magnifying this one.
      if (rasterStrikeOf(file.file, file.index).emPixels != 12) continue;
      source.file = file.file;
      source.index = file.index;
      source.padTop = 1;
      source.padBottom = 1;
      const SizeMetrics strike = rasterStrikeOf(file.file, file.index);
      const int cell = strike.ascent + strike.descent + 2;
      // A character height is first converted to a cell height, then rounded to whole cells. With
      // a cell of 16, -24 gives 32 and so scale 2; a cell height of 40 gives (40 + 8) / 16 = 3, a
      // cell of 48.
      const int wanted = height > 0 ? height : -height * cell / 12;
      source.scale = std::max(1, (wanted + cell / 2) / cell);
      source.height = source.scale * cell;
      return source;
    }
  }
  // Without the raster set: DejaVu Sans Bold, monochrome hinted.
  LOGFONT fallback{};
  fallback.lfHeight = height;
  fallback.lfWeight = FW_BOLD;
  fallback.lfItalic = italic;
  std::strcpy(fallback.lfFaceName, "DejaVu Sans");
  FontSource scalable = matchFont(fallback);
  // Renamed after matching, so that the font reports itself as the system face and not as its
  // substitute.
  scalable.family = kSystemFaceName;
  return scalable;
}

}  // namespace w16::gdi::text
