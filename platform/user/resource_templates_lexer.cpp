// Lines and tokens of the template text form.
#include <cctype>

#include "kernel/cp1252.h"
#include "user/resource_templates.h"

namespace w16::user {

// Converts line by line, so that an error can name its line; the first bad one ends the work and
// no lines are returned.
std::variant<std::vector<std::string>, TemplateError> templateLines(std::string_view source) {
  std::vector<std::string> lines;
  int number = 0;
  std::size_t start = 0;
  // With <= a source ending in a newline gives one more, empty line, and an empty source gives a
  // single empty line.
  while (start <= source.size()) {
    std::size_t end = source.find('\n', start);
    if (end == std::string_view::npos) end = source.size();
    std::string_view raw = source.substr(start, end - start);
    // Lines may end in CR LF as well as LF.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    ++number;
    auto converted = utf8ToCp1252(raw);
    if (!converted) return TemplateError{number, "text that is not UTF-8 or has no cp1252 form"};
    lines.push_back(*converted);
    start = end + 1;
  }
  return lines;
}

namespace {

// Enters with i on the backslash and leaves it on the last character used, because the caller then
// steps on by one.
bool escapeChar(std::string_view line, std::size_t& i, std::string& out) {
  if (i + 1 >= line.size()) return false;
  char c = line[++i];
  switch (c) {
    case 't':
      out += '\t';
      return true;
    case 'b':
      out += '\b';
      return true;
    case 'n':
      out += '\n';
      return true;
    case 'r':
      out += '\r';
      return true;
    case 'a':
      out += '\a';
      return true;
    case '\\':
      out += '\\';
      return true;
    case '"':
      out += '"';
      return true;
    default:
      break;
  }
  // Up to three octal digits: \101 is 65, the letter A, and in \1014 the 4 is ordinary text.
  if (c >= '0' && c <= '7') {
    int value = 0, digits = 0;
    while (digits < 3 && i < line.size() && line[i] >= '0' && line[i] <= '7') {
      value = value * 8 + (line[i] - '0');
      ++i;
      ++digits;
    }
    // The loop ran one past the last digit.
    --i;
    // Three digits can reach 511, but a character holds at most 255: \400 is refused.
    if (value > 255) return false;
    out += char(value);
    return true;
  }
  return false;
}

}  // namespace

std::variant<std::vector<TemplateToken>, std::string> tokenizeTemplateLine(std::string_view line) {
  std::vector<TemplateToken> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    // Commas separate just as blanks do, so 10,20 and 10 20 read the same.
    if (c == ' ' || c == '\t' || c == ',') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '|') {
      tokens.push_back({TemplateToken::Kind::Pipe, "|"});
      ++i;
    } else if (c == '"') {
      std::string text;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        }
        if (line[i] == '\\') {
          if (!escapeChar(line, i, text)) return std::string("unknown escape in a string");
        } else {
          text += line[i];
        }
        ++i;
      }
      if (!closed) return std::string("string without its closing quote");
      // Empty quotes still give a token, so an item can have an empty text.
      tokens.push_back({TemplateToken::Kind::String, text});
    } else {
      std::size_t start = i;
      // A word ends at whatever could start another token: A|B gives three tokens without any
      // blanks.
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != ',' && line[i] != '|' &&
             line[i] != '"' && line[i] != '#')
        ++i;
      tokens.push_back({TemplateToken::Kind::Word, std::string(line.substr(start, i - start))});
    }
  }
  return tokens;
}

// Words and pipes must alternate, and expectWord tells whose turn it is. On success at rests on
// the first token outside the list, for the caller to judge. No style at all gives 0.
std::variant<DWORD, std::string> templateStyle(const std::vector<TemplateToken>& tokens, std::size_t& at) {
  DWORD style = 0;
  bool expectWord = true;
  for (; at < tokens.size(); ++at) {
    const TemplateToken& t = tokens[at];
    if (t.kind == TemplateToken::Kind::Pipe) {
      if (expectWord) return std::string("'|' without a style before it");
      expectWord = true;
      continue;
    }
    if (t.kind != TemplateToken::Kind::Word) break;
    if (!expectWord) break;
    auto value = templateNumber(t.text);
    if (!value) return "unknown style " + t.text;
    style |= DWORD(*value);
    expectWord = false;
  }
  // A word is also still expected when the list was empty, so the token before decides whether a
  // pipe was left hanging; at > 0 keeps that look back inside the list.
  if (expectWord && at > 0 && tokens[at - 1].kind == TemplateToken::Kind::Pipe)
    return std::string("'|' at the end of the styles");
  return style;
}

}  // namespace w16::user
