/*
 * Parses the string table source line by line into a map from id to cp1252 text and stops at the
 * first error, so a caller gets a whole table or one message with its line number. Each line is
 * trimmed, its id read, its text unquoted and only then converted from UTF-8.
 */
#include "kernel/string_table.h"

#include <optional>

#include "kernel/cp1252.h"

namespace w16 {
namespace {
std::string_view trim(std::string_view s) {
  // Dropping \r lets files with CRLF line ends parse the same way.
  std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// The text between the quotes, unescaped, into out; or what is wrong.
std::optional<std::string> unquote(std::string_view s, std::string& out) {
  // The length test keeps a single quote from counting as both the opening and the closing one.
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') return "the text must be in double quotes";
  for (std::size_t i = 1; i + 1 < s.size(); ++i) {
    char c = s[i];
    if (c == '"') return "a quote inside the text must be written \\\"";
    if (c != '\\') {
      out += c;
      continue;
    }
    // Here the only character left is the closing quote, as in "a\", so the backslash has nothing
    // to escape.
    if (i + 2 >= s.size()) return "the text ends in a lone backslash";
    switch (s[++i]) {
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case '\\':
        out += '\\';
        break;
      case '"':
        out += '"';
        break;
      default:
        return std::string("unknown escape \\") + s[i];
    }
  }
  return std::nullopt;
}
}  // namespace

std::variant<std::map<unsigned, std::string>, StringTableError> parseStringTable(std::string_view source) {
  std::map<unsigned, std::string> table;
  int number = 0;
  while (!source.empty()) {
    std::size_t end = source.find('\n');
    std::string_view line = trim(source.substr(0, end));
    source = end == std::string_view::npos ? std::string_view{} : source.substr(end + 1);
    // Skipped lines count too, so the number matches what an editor shows.
    ++number;
    if (line.empty() || line.front() == '#') continue;
    std::size_t digits = line.find_first_not_of("0123456789");
    // At most five digits keeps stoul far from overflow; 70000 gets through here and is refused by
    // the range check below.
    if (digits == 0 || digits == std::string_view::npos || digits > 5)
      return StringTableError{number, "expected an id (0..65535) and a quoted text"};
    unsigned id = std::stoul(std::string(line.substr(0, digits)));
    if (id > 0xFFFF) return StringTableError{number, "the id must be at most 65535"};
    std::string text;
    if (auto error = unquote(trim(line.substr(digits)), text)) return StringTableError{number, *error};
    auto ansi = utf8ToCp1252(text);
    if (!ansi) return StringTableError{number, "the text holds a character that Windows-ANSI cannot show"};
    // emplace leaves an existing entry alone and reports it, which is how a duplicate id is
    // noticed.
    if (!table.emplace(id, *ansi).second)
      return StringTableError{number, "id " + std::to_string(id) + " is given twice"};
  }
  return table;
}

}  // namespace w16
