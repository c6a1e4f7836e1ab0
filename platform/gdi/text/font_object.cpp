/*
 * Ties font handles to realised fonts. A FontObject matches its LOGFONT on first use and keeps the
 * result, so later changes to logFont do not alter the font drawn.
 */
#include "gdi/text/font_object.h"

#include <algorithm>
#include <cstring>

#include "gdi/dc_state.h"

namespace w16::gdi::text {

RealizedFont& FontObject::realized() {
  if (!realized_) realized_ = RealizedFont::get(matchFont(logFont));
  return *realized_;
}

TEXTMETRIC FontObject::metrics() {
  // A copy: the realised font may be shared with fonts that have other underline and strike-out
  // settings.
  TEXTMETRIC tm = realized().metrics();
  tm.tmUnderlined = logFont.lfUnderline ? 1 : 0;
  tm.tmStruckOut = logFont.lfStrikeOut ? 1 : 0;
  return tm;
}

FontObject* findFont(HFONT font) { return dynamic_cast<FontObject*>(findObject(font)); }

int getFontObject(HGDIOBJ object, int size, void* buffer) {
  auto* font = dynamic_cast<FontObject*>(findObject(object));
  if (!font) return -1;
  if (!buffer || size <= 0) return 0;
  // A smaller buffer receives just the leading bytes.
  const int copied = std::min(size, int(sizeof(LOGFONT)));
  std::memcpy(buffer, &font->logFont, std::size_t(copied));
  return copied;
}

FontObject& fontOfDc(HDC dc) {
  if (DcState* state = dcFromHandle(dc))
    if (FontObject* font = findFont(state->font)) return *font;
  return *findFont(systemFont());
}

}  // namespace w16::gdi::text
