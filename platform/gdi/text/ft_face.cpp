/*
 * Opens font files and converts FreeType's size metrics to whole pixels. rasterStrikeOf opens a
 * file, selects its first strike and remembers the numbers, so repeated matching does not reopen
 * it.
 */
#include "gdi/text/ft_face.h"

#include <map>
#include <utility>

namespace w16::gdi::text {

FacePtr openFace(const std::string& file, int index) {
  FT_Face face = nullptr;
  if (FT_New_Face(freeType(), file.c_str(), index, &face) != 0) return nullptr;
  return FacePtr(face);
}

SizeMetrics sizeMetrics(FT_Face face) {
  const FT_Size_Metrics& m = face->size->metrics;
  SizeMetrics out;
  out.emPixels = m.y_ppem;
  // FreeType counts in 64ths of a pixel. Rounding up keeps ink inside the cell: 656, or 10.25
  // pixels, becomes 11.
  out.ascent = int((m.ascender + 63) >> 6);
  out.descent = int((-m.descender + 63) >> 6);
  out.lineGap = std::max(0, int((m.height + 63) >> 6) - out.ascent - out.descent);
  out.maxAdvance = int((m.max_advance + 63) >> 6);
  return out;
}

SizeMetrics selectStrike(FT_Face face) {
  if (face->num_fixed_sizes > 0) FT_Select_Size(face, 0);
  return sizeMetrics(face);
}

SizeMetrics rasterStrikeOf(const std::string& file, int index) {
  static std::map<std::pair<std::string, int>, SizeMetrics> known;
  const auto key = std::make_pair(file, index);
  if (auto it = known.find(key); it != known.end()) return it->second;
  SizeMetrics metrics;
  if (FacePtr face = openFace(file, index)) metrics = selectStrike(face.get());
  // Failures are remembered too, as zero metrics that callers skip.
  known.emplace(key, metrics);
  return metrics;
}

}  // namespace w16::gdi::text
