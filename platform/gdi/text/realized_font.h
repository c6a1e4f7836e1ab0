// A font as drawn: one FreeType face at one size with its synthesis, its
// metrics, and its glyphs rendered once each (monochrome).
#pragma once

#include <w16/gdi_text.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "gdi/text/font_source.h"
#include "gdi/text/ft_face.h"

namespace w16::gdi::text {

struct Glyph {
  int advance = 0;
  int left = 0;  // of the mask, from the pen position
  int top = 0;   // rows of the mask above the baseline
  int width = 0;
  int height = 0;
  std::vector<BYTE> mask;  // width * height, non-zero = ink
};

class RealizedFont {
 public:
  // Shared by every logical font that comes down to the same source.
  static std::shared_ptr<RealizedFont> get(const FontSource& source);
  explicit RealizedFont(const FontSource& source);

  const FontSource& source() const { return source_; }
  // Without underline and strike-out, which belong to the logical font.
  const TEXTMETRIC& metrics() const { return metrics_; }
  const Glyph& glyph(BYTE c);
  int advance(BYTE c) { return glyph(c).advance; }

  // Rows from the top of the cell.
  int underlineTop() const { return underlineTop_; }
  int strikeOutTop() const { return strikeOutTop_; }
  int lineThickness() const { return lineThickness_; }

 private:
  void sizeFace();
  void computeMetrics();
  Glyph render(BYTE c);

  FontSource source_;
  FacePtr face_;
  SizeMetrics size_;
  int boldWidth_ = 0;
  TEXTMETRIC metrics_;
  int underlineTop_ = 0;
  int strikeOutTop_ = 0;
  int lineThickness_ = 1;
  std::array<std::optional<Glyph>, 256> glyphs_;
};

}  // namespace w16::gdi::text
