// Which font file, size and synthesis a logical font comes down to.
#pragma once

#include <w16/gdi_text.h>

#include <compare>
#include <string>
#include <string_view>

namespace w16::gdi::text {

// A height of 0 asks for this cell height: the system font's.
constexpr int kDefaultCellHeight = 16;
constexpr int kMaxHeight = 512;

struct FontSource {
  std::string file;
  int index = 0;
  std::string family;  // the name GetTextFace and EnumFonts give
  bool scalable = false;
  int height = kDefaultCellHeight;  // scalable: > 0 cell height, < 0 character height
  int width = 0;                    // scalable: average character width, 0 natural
  int scale = 1;                    // raster: whole magnification of the strike
  int padTop = 0;                   // raster: rows added above and below the
  int padBottom = 0;                // strike's cell (unscaled)
  int weight = FW_NORMAL;           // of the file
  bool italic = false;              // of the file
  bool fixedPitch = false;
  bool synthBold = false;
  bool synthItalic = false;

  auto operator<=>(const FontSource&) const = default;
};

// The clamped, non-zero height a LOGFONT asks for.
int requestedHeight(int lfHeight);

// The nearest font fontconfig has for a logical font (never nothing while
// any font is installed).
FontSource matchFont(const LOGFONT& logFont);

// The face the desktop's own text uses, as a source for a requested height.
FontSource systemFontSource(int height, bool italic);
constexpr const char* kSystemFaceName = "System";
bool isSystemFace(std::string_view face);

}  // namespace w16::gdi::text
