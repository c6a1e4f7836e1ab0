// Parsing a dialog template.
#include <algorithm>
#include <array>

#include "kernel/cp1252.h"
#include "user/resource_templates.h"

namespace w16::user {

namespace {

using Kind = TemplateToken::Kind;

// Unquoted class names must be among these, in any case; a quoted name is taken as written and not
// checked.
constexpr std::array<std::string_view, 6> SystemClasses = {"BUTTON",  "STATIC",   "EDIT",
                                                           "LISTBOX", "COMBOBOX", "SCROLLBAR"};

// Reads count words from position at and appends them to out. The range admits both signed and
// unsigned 16-bit values. Asking past the end just gives false, so callers need not check the
// length; after false, out may be partly filled.
bool numbersAt(const std::vector<TemplateToken>& t, std::size_t at, std::size_t count,
               std::vector<int>& out) {
  if (at + count > t.size()) return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (t[at + i].kind != Kind::Word) return false;
    auto v = templateNumber(t[at + i].text);
    if (!v || *v < -32768 || *v > 65535) return false;
    out.push_back(int(*v));
  }
  return true;
}

// Answers nothing on success, otherwise the message. The order is fixed: class, id, text, box,
// styles. In button 1 "OK" 10 20 50 14 the box takes tokens 3 to 6.
std::optional<std::string> parseItem(const std::vector<TemplateToken>& t, DialogItemTemplate& item) {
  if (t[0].kind == Kind::String) {
    item.className = t[0].text;
  } else {
    std::string upper = ansiUpper(t[0].text);
    if (std::find(SystemClasses.begin(), SystemClasses.end(), upper) == SystemClasses.end())
      return "unknown statement or class " + t[0].text;
    item.className = upper;
  }
  std::vector<int> id;
  if (!numbersAt(t, 1, 1, id)) return std::string("an item needs an id after its class");
  item.id = id[0];
  if (t.size() < 3 || t[2].kind != Kind::String)
    return std::string("an item needs its text in quotes after the id");
  item.text = t[2].text;
  std::vector<int> box;
  if (!numbersAt(t, 3, 4, box)) return std::string("an item needs x, y, width and height after its text");
  item.x = box[0];
  item.y = box[1];
  item.cx = box[2];
  item.cy = box[3];
  // The styles start after the box. They may be missing: templateStyle then gives 0.
  std::size_t at = 7;
  auto style = templateStyle(t, at);
  if (auto* e = std::get_if<std::string>(&style)) return *e;
  // The style list stops at the first token that does not belong to it, for example a second word
  // without '|' before it.
  if (at != t.size()) return "unexpected " + t[at].text + " after the styles";
  item.style = std::get<DWORD>(style) | WS_CHILD | WS_VISIBLE;
  return std::nullopt;
}

// Handles one line that has at least one token. Keywords must be in lower case; every other first
// token is tried as an item, so a misspelt keyword is reported as an unknown statement or class.
std::optional<std::string> parseStatement(const std::vector<TemplateToken>& t, DialogTemplate& d,
                                          bool& sawSize) {
  // A quoted first token leaves this empty, so a class named "size" in quotes is still an item.
  std::string word = t[0].kind == Kind::Word ? t[0].text : "";
  std::vector<int> n;
  if (word == "caption") {
    if (t.size() != 2 || t[1].kind != Kind::String) return std::string("caption needs one quoted text");
    d.caption = t[1].text;
  } else if (word == "style") {
    std::size_t at = 1;
    auto style = templateStyle(t, at);
    if (auto* e = std::get_if<std::string>(&style)) return *e;
    if (at != t.size()) return "unexpected " + t[at].text + " after the styles";
    // Replaces the default style instead of adding to it.
    d.style = std::get<DWORD>(style);
  } else if (word == "position") {
    if (t.size() != 3 || !numbersAt(t, 1, 2, n)) return std::string("position needs x and y");
    d.x = n[0];
    d.y = n[1];
  } else if (word == "size") {
    if (t.size() != 3 || !numbersAt(t, 1, 2, n) || n[0] <= 0 || n[1] <= 0)
      return std::string("size needs a width and a height above 0");
    d.cx = n[0];
    d.cy = n[1];
    // Set only once both numbers are accepted.
    sawSize = true;
  } else if (word == "font") {
    if (t.size() != 3 || !numbersAt(t, 1, 1, n) || t[2].kind != Kind::String || n[0] <= 0)
      return std::string("font needs a size in points and a quoted face");
    d.fontSize = n[0];
    d.fontFace = t[2].text;
  } else {
    DialogItemTemplate item;
    if (auto e = parseItem(t, item)) return e;
    d.items.push_back(std::move(item));
  }
  return std::nullopt;
}

}  // namespace

Parsed<DialogTemplate> parseDialogTemplate(std::string_view source) {
  auto lines = templateLines(source);
  if (auto* e = std::get_if<TemplateError>(&lines)) return *e;
  DialogTemplate d;
  // Used when the template has no style line.
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  bool sawSize = false;
  int number = 0;
  for (const std::string& line : std::get<0>(lines)) {
    // Counted before blank lines are skipped, so the reported number matches the source.
    ++number;
    auto tokens = tokenizeTemplateLine(line);
    if (auto* e = std::get_if<std::string>(&tokens)) return TemplateError{number, *e};
    auto& t = std::get<0>(tokens);
    if (t.empty()) continue;
    if (auto e = parseStatement(t, d, sawSize)) return TemplateError{number, *e};
  }
  // The size may stand on any line, so its absence shows only at the end and is reported with the
  // last line's number.
  if (!sawSize) return TemplateError{number, "the dialog has no size"};
  return d;
}

}  // namespace w16::user
