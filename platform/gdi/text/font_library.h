// The font machinery behind the text calls: the suite's fontconfig
// configuration and the FreeType library. Both live for the whole process.
#pragma once

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace w16::gdi::text {

// The system's configuration with every bitmap font accepted, which the
// system rejects by default. Private to this process: the system's own
// configuration is never changed.
FcConfig* fontConfig();
FT_Library freeType();

}  // namespace w16::gdi::text
