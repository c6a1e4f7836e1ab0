// Windows-ANSI (code page 1252) bytes as Unicode, for FreeType and for the
// UTF-8 names fontconfig uses.
#pragma once

#include <w16/types.h>

#include <string>
#include <string_view>

namespace w16::gdi::text {

// The five bytes the code page leaves undefined map to themselves.
char32_t cp1252ToUnicode(BYTE c);

std::string cp1252ToUtf8(std::string_view text);
// Characters the code page cannot hold become '?'.
std::string utf8ToCp1252(std::string_view text);

}  // namespace w16::gdi::text
