// Windows-ANSI (cp1252) text of the programs against UTF-8 text of the host.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace w16 {

// The Unicode code point of a byte; 0 for the five bytes cp1252 leaves undefined.
char32_t codePointOf(unsigned char b);

// Fails on the five bytes cp1252 leaves undefined.
std::optional<std::string> cp1252ToUtf8(std::string_view text);
// Fails on malformed UTF-8 and on characters cp1252 cannot hold.
std::optional<std::string> utf8ToCp1252(std::string_view text);

// Upper case as the classic desktop makes it: ASCII and the accented letters of cp1252.
char ansiUpper(char c);
std::string ansiUpper(std::string_view text);

}  // namespace w16
