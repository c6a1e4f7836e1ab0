// Icons and cursors from resources: .ico and .cur files.
#include "user/cursors.h"

namespace w16::user {

HCURSOR loadResourceCursor(HINSTANCE, LPCSTR) { return HCURSOR(); }
HICON loadResourceIcon(HINSTANCE, LPCSTR) { return HICON(); }

}  // namespace w16::user
