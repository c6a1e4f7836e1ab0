// Screenshots: a surface written as an 8-bit BMP or PNG in the colours the
// system palette gives its values.
#pragma once

#include <string>

#include "gdi/gdi_internal.h"

namespace w16::gdi {

// The format follows the extension (.png, else BMP). False when the file
// cannot be written.
bool saveSurface(const Surface& surface, const std::string& path);

}  // namespace w16::gdi
