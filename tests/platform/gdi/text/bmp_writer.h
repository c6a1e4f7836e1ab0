// Test-only: an 8-bit surface saved as a BMP with the system palette.
#pragma once

#include <string>

#include "gdi/gdi_internal.h"

bool saveBmp(const w16::gdi::Surface& surface, const std::string& path);
