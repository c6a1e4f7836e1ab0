/*
 * Turns a FontSource into metrics and monochrome glyphs. Construction opens the file, sets its
 * size and then computes the metrics, which already needs rendered glyphs. Glyphs are rendered on
 * first use and kept. Outline fonts get size, width and slant from FreeType, whereas strikes are
 * magnified and slanted here pixel by pixel; synthetic bold is applied to both at the end.
 * RealizedFont::get shares one instance among equal sources.
 */
#include "gdi/text/realized_font.h"

#include <ft2build.h>

#include <algorithm>
#include <cmath>
#include <map>
#include FT_ADVANCES_H

#include "gdi/text/face_catalog.h"
#include "kernel/cp1252.h"

namespace w16::gdi::text {
namespace {

// Synthesised italics lean by this much (x per y).
constexpr double kShear = 0.22;

// Makes one byte per pixel, 0 or 1, with no padding between rows; the steps below rely on that
// layout.
std::vector<BYTE> unpack(const FT_Bitmap& bitmap) {
  const int width = int(bitmap.width);
  const int height = int(bitmap.rows);
  std::vector<BYTE> mask(std::size_t(width) * std::size_t(height));
  for (int y = 0; y < height; ++y) {
    // Rows lie `pitch` bytes apart, which can be more than their pixels fill.
    const unsigned char* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
    for (int x = 0; x < width; ++x) {
      bool ink;
      // Monochrome rows hold the leftmost pixel in the top bit: x = 10 is bit 5 of byte 1.
      if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
        ink = (row[x / 8] >> (7 - x % 8)) & 1;
      else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
        ink = row[x] >= 128;
      else
        ink = row[x] != 0;
      mask[std::size_t(y) * std::size_t(width) + std::size_t(x)] = ink;
    }
  }
  return mask;
}

// Repeats each pixel `scale` times both ways. Bearings and advance grow along with it, or
// magnified letters would overlap.
void magnify(Glyph& g, int scale) {
  if (scale == 1) return;
  std::vector<BYTE> out(std::size_t(g.width * scale) * std::size_t(g.height * scale));
  const int outWidth = g.width * scale;
  for (int y = 0; y < g.height * scale; ++y)
    for (int x = 0; x < outWidth; ++x)
      out[std::size_t(y) * std::size_t(outWidth) + std::size_t(x)] =
          g.mask[std::size_t(y / scale) * std::size_t(g.width) + std::size_t(x / scale)];
  g.mask = std::move(out);
  g.width *= scale;
  g.height *= scale;
  g.left *= scale;
  g.top *= scale;
  g.advance *= scale;
}

// Shifts each row right by its lean: nothing at the bottom of the cell.
void lean(Glyph& g, int descent) {
  // g.top - 1 - row is the row's height above the baseline; 2/9 comes close to kShear in whole
  // numbers. With top 12 and descent 4 the first row moves (11 + 4) * 2 / 9 = 3 pixels. That is
  // the largest shift, so it also sets the extra width.
  auto shiftOf = [&](int row) { return std::max(0, (g.top - 1 - row + descent) * 2 / 9); };
  const int extra = g.height > 0 ? shiftOf(0) : 0;
  const int outWidth = g.width + extra;
  std::vector<BYTE> out(std::size_t(outWidth) * std::size_t(g.height));
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x)
      out[std::size_t(y) * std::size_t(outWidth) + std::size_t(x + shiftOf(y))] =
          g.mask[std::size_t(y) * std::size_t(g.width) + std::size_t(x)];
  g.mask = std::move(out);
  g.width = outWidth;
}

// Overstrikes each pixel `width` times to the right.
void embolden(Glyph& g, int width) {
  if (width <= 0) return;
  const int outWidth = g.width + width;
  // A separate buffer, since in place the added pixels would be spread again.
  std::vector<BYTE> out(std::size_t(outWidth) * std::size_t(g.height));
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x)
      if (g.mask[std::size_t(y) * std::size_t(g.width) + std::size_t(x)])
        for (int k = 0; k <= width; ++k) out[std::size_t(y) * std::size_t(outWidth) + std::size_t(x + k)] = 1;
  g.mask = std::move(out);
  g.width = outWidth;
  g.advance += width;
}

}  // namespace

std::shared_ptr<RealizedFont> RealizedFont::get(const FontSource& source) {
  static std::map<FontSource, std::shared_ptr<RealizedFont>> realized;
  // The key is the source as requested. The font may alter its own copy, which leaves the key and
  // later lookups unaffected.
  auto& slot = realized[source];
  if (!slot) slot = std::make_shared<RealizedFont>(source);
  return slot;
}

RealizedFont::RealizedFont(const FontSource& source) : source_(source) {
  if (!source_.file.empty()) face_ = openFace(source_.file, source_.index);
  // The metrics are built on size_ and on source_.scalable, which sizeFace may clear.
  sizeFace();
  computeMetrics();
}

void RealizedFont::sizeFace() {
  if (!face_) {
    const int cell = std::abs(source_.height);
    // Without a face the proportions are made up from the cell: 16 gives em 12, ascent 13, descent
    // 3 and a widest advance of 8.
    size_ = SizeMetrics{cell * 3 / 4, cell * 13 / 16, cell - cell * 13 / 16, 0, cell / 2};
    return;
  }
  FT_Face face = face_.get();
  if (!source_.scalable || !FT_IS_SCALABLE(face)) {
    // The file may turn out to have no outlines; from here on it is then handled as a strike.
    source_.scalable = false;
    size_ = selectStrike(face);
    return;
  }
  auto cellAt = [&](int em) {
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(em));
    const SizeMetrics m = sizeMetrics(face);
    return m.ascent + m.descent;
  };
  // A negative height is the em size itself, so only a cell height needs the search below.
  int em = -source_.height;
  if (source_.height > 0) {
    // Cell height asked for: the largest size whose cell fits it.
    const int units = face->ascender - face->descender;
    // A first estimate from font units: cell 16, em 2048 and 2400 units from top to bottom give
    // 13.
    em = units > 0 ? std::max(1, source_.height * face->units_per_EM / units) : source_.height;
    // Ascent and descent are each rounded up, so the estimate can be off. Up to eight steps down,
    // then up, correct it; cellAt leaves the face at the size it last tried, hence the call to set
    // it again afterwards.
    for (int i = 0; i < 8 && em > 1 && cellAt(em) > source_.height; ++i) --em;
    for (int i = 0; i < 8 && cellAt(em + 1) <= source_.height; ++i) ++em;
  }
  em = std::max(1, em);
  FT_Set_Pixel_Sizes(face, 0, FT_UInt(em));
  if (source_.width > 0) {
    // A width asked for narrows or widens the em so the letters average it.
    FT_Fixed letters = 0;
    for (char c = 'a'; c <= 'z'; ++c) {
      FT_Fixed upper = 0, lower = 0;
      FT_Get_Advance(face, FT_Get_Char_Index(face, FT_ULong(c)), FT_LOAD_TARGET_MONO, &lower);
      FT_Get_Advance(face, FT_Get_Char_Index(face, FT_ULong(c - 'a' + 'A')), FT_LOAD_TARGET_MONO, &upper);
      letters += lower + upper;
    }
    // Advances come in 65536ths of a pixel, over 52 letters. With em 13, a natural average of 6.5
    // and a width of 8, the horizontal em becomes 13 * 8 / 6.5 = 16 while the vertical stays 13.
    const double natural = double(letters) / 65536.0 / 52.0;
    if (natural > 0)
      FT_Set_Pixel_Sizes(face, FT_UInt(std::max(1L, std::lround(em * source_.width / natural))), FT_UInt(em));
  }
  // Read only now, because a changed width also changes the widest advance.
  size_ = sizeMetrics(face);
  if (source_.synthItalic) {
    FT_Matrix shear{0x10000, FT_Fixed(kShear * 0x10000), 0, 0x10000};
    // The face keeps this transform, so outlines loaded later come out slanted. It does nothing
    // for strikes, which is why render leans those itself.
    FT_Set_Transform(face, &shear, nullptr);
  }
}

void RealizedFont::computeMetrics() {
  const int scale = source_.scalable ? 1 : source_.scale;
  TEXTMETRIC& tm = metrics_;
  tm.tmAscent = (size_.ascent + source_.padTop) * scale;
  tm.tmDescent = (size_.descent + source_.padBottom) * scale;
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  const int em = size_.emPixels * scale;
  tm.tmInternalLeading = std::max(0, tm.tmHeight - em);
  tm.tmExternalLeading = source_.scalable ? size_.lineGap : 0;
  // Must be set before the first glyph is rendered, since render works it into the glyphs that are
  // kept. An outline of em 40 gets 2 pixels, a strike one of its own magnified pixels.
  boldWidth_ = source_.synthBold ? (source_.scalable ? std::max(1, em / 16) : scale) : 0;

  int letters = 0;
  for (BYTE c = 'a'; c <= 'z'; ++c) letters += advance(c) + advance(BYTE(c - 'a' + 'A'));
  // Half of 52 is added to round to nearest: a sum of 338, or 6.5 each, gives 7.
  tm.tmAveCharWidth = (letters + 26) / 52;
  tm.tmMaxCharWidth = size_.maxAdvance * scale + boldWidth_;
  tm.tmWeight = source_.synthBold ? FW_BOLD : source_.weight;
  tm.tmItalic = source_.italic || source_.synthItalic;
  tm.tmUnderlined = 0;
  tm.tmStruckOut = 0;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = 0x80;
  tm.tmBreakChar = 0x20;
  const int familyBits = familyBitsOf(source_.family, source_.fixedPitch);
  // GDI's TMPF_FIXED_PITCH bit is set when the pitch is variable, so the test looks reversed.
  tm.tmPitchAndFamily = BYTE((source_.fixedPitch ? 0 : TMPF_FIXED_PITCH) |
                             (source_.scalable ? TMPF_VECTOR | TMPF_TRUETYPE : 0) | familyBits);
  // A face without an "A" is reported as a symbol font.
  tm.tmCharSet = face_ && FT_Get_Char_Index(face_.get(), 'A') == 0 ? SYMBOL_CHARSET : ANSI_CHARSET;
  tm.tmOverhang = source_.synthItalic ? int(std::lround(kShear * (tm.tmHeight - 1))) : 0;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;

  // Underline one row below the baseline, strike-out through the middle of
  // the lower-case letters.
  if (source_.scalable && face_ && face_->units_per_EM > 0) {
    FT_Face face = face_.get();
    lineThickness_ =
        std::max(1, int(std::lround(double(face->underline_thickness) * em / face->units_per_EM)));
    // FreeType gives the middle of the line, negative below the baseline; half the thickness is
    // taken off to reach its top row.
    const int below = int(std::lround(-double(face->underline_position) * em / face->units_per_EM));
    underlineTop_ = tm.tmAscent + std::max(1, below - lineThickness_ / 2);
  } else {
    lineThickness_ = scale;
    underlineTop_ = tm.tmAscent + scale;
  }
  // Keeps the line inside the cell even where the font places it lower.
  underlineTop_ = std::max(0, std::min(underlineTop_, tm.tmHeight - lineThickness_));
  // `top` counts rows above the baseline. With ascent 13, an "x" of 6 rows and thickness 1, the
  // line starts at row 13 - 3 - 0 = 10.
  const int xHeight = std::max(2, glyph('x').top);
  strikeOutTop_ = std::max(0, tm.tmAscent - xHeight / 2 - lineThickness_ / 2);
}

const Glyph& RealizedFont::glyph(BYTE c) {
  std::optional<Glyph>& slot = glyphs_[c];
  if (!slot) slot = render(c);
  return *slot;
}

Glyph RealizedFont::render(BYTE c) {
  Glyph g;
  // The advance of a glyph that cannot be loaded: a blank at least one pixel wide, so text still
  // moves on.
  g.advance = std::max(1, size_.maxAdvance / 2);
  if (!face_) return g;
  FT_Face face = face_.get();
  // Control codes take glyph 0, the font's missing-glyph shape, as do characters it lacks.
  const FT_UInt index = c < 0x20 ? 0 : FT_Get_Char_Index(face, w16::codePointOf(c));
  if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0) return g;
  FT_GlyphSlot slot = face->glyph;
  // A strike is loaded as a bitmap already; only outlines need rendering.
  if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return g;
  g.advance = int((slot->advance.x + 32) >> 6);
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.width = int(slot->bitmap.width);
  g.height = int(slot->bitmap.rows);
  // FreeType reuses the slot for the next glyph, so the pixels are copied out.
  g.mask = unpack(slot->bitmap);
  if (!source_.scalable) {
    // Magnifying comes first: the lean and the bold width are both measured in magnified pixels,
    // and leaning afterwards gives finer steps.
    magnify(g, source_.scale);
    if (source_.synthItalic) lean(g, size_.descent * source_.scale);
  }
  embolden(g, boldWidth_);
  return g;
}

}  // namespace w16::gdi::text
