#include "gdi/text/font_object.h"

#include "gdi/dc_state.h"

namespace w16::gdi::text {

RealizedFont& FontObject::realized() {
  if (!realized_) realized_ = RealizedFont::get(matchFont(logFont));
  return *realized_;
}

TEXTMETRIC FontObject::metrics() {
  TEXTMETRIC tm = realized().metrics();
  tm.tmUnderlined = logFont.lfUnderline ? 1 : 0;
  tm.tmStruckOut = logFont.lfStrikeOut ? 1 : 0;
  return tm;
}

FontObject* findFont(HFONT font) { return dynamic_cast<FontObject*>(findObject(font)); }

FontObject& fontOfDc(HDC dc) {
  if (DcState* state = dcFromHandle(dc))
    if (FontObject* font = findFont(state->font)) return *font;
  return *findFont(systemFont());
}

}  // namespace w16::gdi::text
