// Cursors and icons as USER keeps them: the shape for the host, and the
// resource name each was loaded by (for class records of later instances).
#pragma once

#include <string>

#include "user/backend.h"

namespace w16::user {

const CursorImage* cursorImageOf(HCURSOR cursor);
std::string cursorResourceName(HCURSOR cursor);  // "#32512" for system cursors
std::string iconResourceName(HICON icon);
// Turns a name from cursorResourceName/iconResourceName back into a handle.
HCURSOR cursorFromResourceName(const std::string& name);
HICON iconFromResourceName(const std::string& name);
int cursorDisplayCount();

// Cursors and icons from the program's resources (.cur and .ico files).
HCURSOR loadResourceCursor(HINSTANCE instance, LPCSTR name);
HICON loadResourceIcon(HINSTANCE instance, LPCSTR name);
// Records what was loaded, for the functions above.
void noteCursor(HCURSOR cursor, CursorImage image, const std::string& name);
void noteIcon(HICON icon, const std::string& name);

}  // namespace w16::user
