// Interim stock system font until the text module lands.
#include "gdi/gdi_internal.h"

namespace w16::gdi::text {
HFONT systemFont() { return HFONT(); }
}  // namespace w16::gdi::text
