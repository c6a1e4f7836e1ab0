/*
 * Splits an execute's text into commands in one forward pass, with the helpers moving a shared
 * position. parseCommands reads the bracket and the name, then hands over to parseArguments, which
 * stops on the closing ')' for the caller to step over. Any syntax error gives up the whole text,
 * including commands already read, so a caller cannot act on half of a malformed execute.
 */
#include "user/dde/progman_commands.h"

#include <cctype>

namespace w16::user::progman {
namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void skipBlanks(std::string_view text, std::size_t& at) {
  while (at < text.size() && blank(text[at])) ++at;
}

std::string trimmed(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && blank(s[a])) ++a;
  while (b > a && blank(s[b - 1])) --b;
  return std::string(s.substr(a, b - a));
}

// The arguments from just after '(' to the closing ')', which `at` ends on.
std::optional<std::vector<std::string>> parseArguments(std::string_view text, std::size_t& at) {
  std::vector<std::string> args;
  std::string current;
  bool quotedArgument = false;
  for (;;) {
    if (at >= text.size()) return std::nullopt;
    char c = text[at];
    // A quote opens a quoted argument only when nothing but blanks came before it. In a"b it is an
    // ordinary character.
    if (c == '"' && !quotedArgument && trimmed(current).empty()) {
      current.clear();
      std::size_t close = text.find('"', at + 1);
      if (close == std::string_view::npos) return std::nullopt;
      current += text.substr(at + 1, close - at - 1);
      quotedArgument = true;
      at = close + 1;
      continue;
    }
    if (c == ',' || c == ')') {
      // A quoted argument keeps its inner blanks, the others are trimmed. "()" yields one empty
      // argument, not none, and "(a,)" yields two.
      args.push_back(quotedArgument ? current : trimmed(current));
      current.clear();
      quotedArgument = false;
      if (c == ')') return args;
      ++at;
      continue;
    }
    if (quotedArgument && !blank(c)) return std::nullopt;  // text after a closing quote
    if (!quotedArgument) current += c;
    ++at;
  }
}

}  // namespace

std::optional<std::vector<Command>> parseCommands(std::string_view text) {
  std::vector<Command> commands;
  std::size_t at = 0;
  for (;;) {
    skipBlanks(text, at);
    if (at >= text.size()) break;
    if (text[at] != '[') return std::nullopt;
    // The start is remembered so that the command's text can be copied with both brackets.
    std::size_t start = at++;
    skipBlanks(text, at);
    Command c;
    while (at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '_'))
      c.name += text[at++];
    if (c.name.empty()) return std::nullopt;
    skipBlanks(text, at);
    // The parentheses may be missing: "[ShowGroup]" is accepted with no arguments.
    if (at < text.size() && text[at] == '(') {
      ++at;
      auto args = parseArguments(text, at);
      if (!args) return std::nullopt;
      c.arguments = std::move(*args);
      ++at;  // ')'
      skipBlanks(text, at);
    }
    if (at >= text.size() || text[at] != ']') return std::nullopt;
    ++at;
    c.text = std::string(text.substr(start, at - start));
    commands.push_back(std::move(c));
  }
  // Text that is empty or all blanks counts as malformed, not as an empty list.
  if (commands.empty()) return std::nullopt;
  return commands;
}

}  // namespace w16::user::progman
