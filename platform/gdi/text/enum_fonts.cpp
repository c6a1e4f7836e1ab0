// EnumFonts: every face once, or the fonts of one face: a scalable face
// once (any size serves), a raster face once per cell height.
#include <cstring>
#include <set>

#include "gdi/text/face_catalog.h"
#include "gdi/text/font_object.h"

namespace w16::gdi::text {
namespace {

// One font as the callback will see it. Held by value, so the pointers passed to the callback stay
// good for as long as the list does.
struct Reported {
  LOGFONT logFont;
  TEXTMETRIC metrics;
  int fontType = 0;
};

LOGFONT request(const std::string& face, int height) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWeight = FW_NORMAL;
  const std::string name = ansiFaceName(face);
  // A longer name is cut to LF_FACESIZE - 1 bytes, which leaves the last byte of the field
  // unwritten.
  std::memcpy(lf.lfFaceName, name.data(), std::min(name.size(), std::size_t(LF_FACESIZE - 1)));
  return lf;
}

Reported describe(const LOGFONT& asked) {
  // The map inside RealizedFont::get keeps the font alive after the returned shared_ptr is gone,
  // so the reference holds.
  RealizedFont& font = *RealizedFont::get(matchFont(asked));
  Reported r;
  r.metrics = font.metrics();
  r.fontType = font.source().scalable ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE;
  LOGFONT& lf = r.logFont;
  lf.lfHeight = r.metrics.tmHeight;
  lf.lfWidth = r.metrics.tmAveCharWidth;
  lf.lfWeight = r.metrics.tmWeight;
  lf.lfItalic = r.metrics.tmItalic;
  lf.lfCharSet = r.metrics.tmCharSet;
  // The low bits cannot be copied from the metrics: there TMPF_FIXED_PITCH is set for variable
  // pitch.
  lf.lfPitchAndFamily =
      BYTE((font.source().fixedPitch ? FIXED_PITCH : VARIABLE_PITCH) | (r.metrics.tmPitchAndFamily & 0xF0));
  // The name asked for is reported, not the family the matcher settled on.
  std::memcpy(lf.lfFaceName, asked.lfFaceName, LF_FACESIZE);
  return r;
}

// The cell heights a raster face offers in its style nearest to regular.
std::set<int> rasterHeights(const FaceFamily& family) {
  // The match supplies the style to list: a family with only bold files gives its bold heights.
  const FontSource regular = matchFont(request(family.name, kDefaultCellHeight));
  std::set<int> heights;
  for (const FaceFile& file : family.files) {
    if (file.weight != regular.weight || file.italic != regular.italic) continue;
    const SizeMetrics strike = rasterStrikeOf(file.file, file.index);
    // A file that cannot be opened has zero metrics and is left out; the set merges equal heights
    // and sorts them.
    if (strike.ascent + strike.descent > 0) heights.insert(strike.ascent + strike.descent);
  }
  return heights;
}

std::vector<Reported> fontsOfFace(std::string_view face) {
  std::vector<Reported> fonts;
  if (isSystemFace(face)) {
    fonts.push_back(describe(request(kSystemFaceName, kDefaultCellHeight)));
    return fonts;
  }
  // The programs pass cp1252, while the catalogue is keyed by fontconfig's UTF-8 names.
  const FaceFamily* family = findFamily(hostFaceName(face));
  if (!family) return fonts;
  if (family->scalable) {
    fonts.push_back(describe(request(family->name, kDefaultCellHeight)));
    return fonts;
  }
  for (int height : rasterHeights(*family)) fonts.push_back(describe(request(family->name, height)));
  return fonts;
}

std::vector<Reported> everyFace() {
  std::vector<Reported> faces{describe(request(kSystemFaceName, kDefaultCellHeight))};
  for (const FaceFamily& family : faceFamilies())
    faces.push_back(describe(request(family.name, kDefaultCellHeight)));
  return faces;
}

}  // namespace
}  // namespace w16::gdi::text

// Returns the callback's last value; 0 when it stopped the enumeration, when there is no callback
// or when no font was found.
int EnumFonts(HDC, LPCSTR face, FONTENUMPROC proc, LPARAM data) {
  using namespace w16::gdi::text;
  if (!proc) return 0;
  // The list is complete before the first callback runs. strnlen bounds the read when the name has
  // no terminator.
  const std::vector<Reported> fonts =
      face ? fontsOfFace(std::string_view(face, strnlen(face, LF_FACESIZE))) : everyFace();
  int result = 0;
  for (const Reported& font : fonts) {
    result = proc(&font.logFont, &font.metrics, font.fontType, data);
    if (result == 0) break;
  }
  return result;
}
