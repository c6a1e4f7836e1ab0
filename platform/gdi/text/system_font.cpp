// The stock system font and the dialog base units it gives.
#include <cstring>

#include "gdi/text/font_object.h"

namespace w16::gdi::text {

HFONT systemFont() {
  static const HFONT font = [] {
    LOGFONT lf;
    lf.lfHeight = kDefaultCellHeight;
    lf.lfWeight = FW_BOLD;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strcpy(lf.lfFaceName, kSystemFaceName);
    return createFont(lf);
  }();
  return font;
}

SIZE dialogBaseUnits() {
  const TEXTMETRIC tm = findFont(systemFont())->metrics();
  return SIZE{tm.tmAveCharWidth, tm.tmHeight};
}

}  // namespace w16::gdi::text
