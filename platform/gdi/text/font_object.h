// The GDI object behind an HFONT: the logical font as created, matched to a
// realised font on first use.
#pragma once

#include <w16/gdi_text.h>

#include <memory>

#include "gdi/gdi_internal.h"
#include "gdi/text/realized_font.h"

namespace w16::gdi::text {

struct FontObject : GdiObject {
  explicit FontObject(const LOGFONT& requested) : logFont(requested) {}
  LOGFONT logFont;  // face name zero-terminated within LF_FACESIZE

  RealizedFont& realized();
  // The realised metrics with this font's underline and strike-out.
  TEXTMETRIC metrics();

 private:
  std::shared_ptr<RealizedFont> realized_;
};

// A new font object; the height clamped, the face name cut to fit.
HFONT createFont(const LOGFONT& requested);
// Null when the handle is not a font.
FontObject* findFont(HFONT font);
// GetObject of a font: copies up to `size` bytes of its LOGFONT and returns
// the bytes copied; -1 when the object is not a font.
int getFontObject(HGDIOBJ object, int size, void* buffer);
// The font a DC draws with: the one selected, else the system font.
FontObject& fontOfDc(HDC dc);

}  // namespace w16::gdi::text
