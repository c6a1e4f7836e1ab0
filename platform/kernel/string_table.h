// The string table source: one string a line, `12 "text"`, with the escapes
// \t \n \r \\ \"; blank lines and lines starting with '#' are skipped. The
// file is UTF-8; the strings become cp1252.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace w16 {

struct StringTableError {
  int line;
  std::string message;
};

std::variant<std::map<unsigned, std::string>, StringTableError> parseStringTable(std::string_view source);

}  // namespace w16
