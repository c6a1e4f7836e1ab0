// Parsing menus and accelerator tables.
#include <w16/user_input.h>
#include <w16/user_menus.h>

#include <map>

#include "kernel/cp1252.h"
#include "user/resource_templates.h"

namespace w16::user {

namespace {

using Kind = TemplateToken::Kind;

// Reads the words from index at onward and ORs their bits into flags. The result is the error
// text, so nullopt means success; with at equal to t.size() there are no options and flags stays
// as it was.
std::optional<std::string> itemOptions(const std::vector<TemplateToken>& t, std::size_t at, UINT& flags) {
  for (; at < t.size(); ++at) {
    const std::string& w = t[at].text;
    if (t[at].kind != Kind::Word) return "unexpected " + w;
    if (w == "checked")
      flags |= MF_CHECKED;
    else if (w == "grayed")
      flags |= MF_GRAYED;
    else if (w == "disabled")
      flags |= MF_DISABLED;
    else if (w == "menubreak")
      flags |= MF_MENUBREAK;
    else
      return "unknown item option " + w;
  }
  return std::nullopt;
}

}  // namespace

Parsed<std::vector<MenuItemTemplate>> parseMenuTemplate(std::string_view source) {
  auto lines = templateLines(source);
  if (auto* e = std::get_if<TemplateError>(&lines)) return *e;
  std::vector<MenuItemTemplate> root;
  // Stack of the lists being filled: the root at the bottom, the innermost open popup at the back.
  // The pointers lead into vector elements and stay valid because only the list at the back ever
  // grows; a parent gets no new entry until the popup above it has been popped.
  std::vector<std::vector<MenuItemTemplate>*> open{&root};
  int number = 0;
  for (const std::string& line : std::get<0>(lines)) {
    // Counted before blank lines are skipped, so that error messages refer to the position among
    // all lines.
    ++number;
    auto tokens = tokenizeTemplateLine(line);
    if (auto* e = std::get_if<std::string>(&tokens)) return TemplateError{number, *e};
    auto& t = std::get<0>(tokens);
    if (t.empty()) continue;
    const std::string& word = t[0].text;
    if (t[0].kind != Kind::Word)
      return TemplateError{number, "a line starts with popup, item, separator or end"};
    if (word == "end") {
      // Only the root is left on the stack here, and it must never be popped because open.back()
      // is used by the other statements.
      if (open.size() == 1) return TemplateError{number, "end without its popup"};
      if (t.size() != 1) return TemplateError{number, "nothing may follow end"};
      open.pop_back();
    } else if (word == "separator") {
      if (t.size() != 1) return TemplateError{number, "nothing may follow separator"};
      open.back()->push_back(MenuItemTemplate{"", 0, MF_SEPARATOR, {}});
    } else if (word == "popup") {
      if (t.size() < 2 || t[1].kind != Kind::String)
        return TemplateError{number, "popup needs a quoted text"};
      MenuItemTemplate popup{t[1].text, 0, MF_POPUP, {}};
      // The options are checked before the entry is stored; they start at token 2, after the word
      // and the text.
      if (auto e = itemOptions(t, 2, popup.flags)) return TemplateError{number, *e};
      open.back()->push_back(std::move(popup));
      // The address is taken from the stored entry, after the move, not from the local popup,
      // which dies at the end of this block. Nested statements then land in that entry's own list
      // until its end. For example, popup, item, end leaves one root entry holding one child.
      open.push_back(&open.back()->back().popup);
    } else if (word == "item") {
      if (t.size() < 3 || t[1].kind != Kind::String || t[2].kind != Kind::Word)
        return TemplateError{number, "item needs a quoted text and an id"};
      // templateNumber also takes constant names, so an id may be written as IDOK as well as 1.
      // The range test makes the conversion to UINT below lossless.
      auto id = templateNumber(t[2].text);
      if (!id || *id < 0 || *id > 0xFFFF) return TemplateError{number, "item id must be a number 0..65535"};
      MenuItemTemplate item{t[1].text, UINT(*id), MF_STRING, {}};
      if (auto e = itemOptions(t, 3, item.flags)) return TemplateError{number, *e};
      open.back()->push_back(std::move(item));
    } else {
      return TemplateError{number, "unknown statement " + word};
    }
  }
  // Found only after the last line, so the error carries the last line's number and not that of
  // the popup left open.
  if (open.size() != 1) return TemplateError{number, "a popup has no end"};
  if (root.empty()) return TemplateError{number, "the menu is empty"};
  return root;
}

namespace {

// Turns a key's name, in either case, into its virtual-key code. The table is tried first, then a
// single letter or digit, then the function keys; nullopt means the name is not known.
std::optional<int> keyNamed(std::string_view name) {
  static const std::map<std::string, int> keys = {
      {"ENTER", VK_RETURN},     {"RETURN", VK_RETURN},
      {"ESCAPE", VK_ESCAPE},    {"ESC", VK_ESCAPE},
      {"TAB", VK_TAB},          {"SPACE", VK_SPACE},
      {"BACK", VK_BACK},        {"LEFT", VK_LEFT},
      {"RIGHT", VK_RIGHT},      {"UP", VK_UP},
      {"DOWN", VK_DOWN},        {"HOME", VK_HOME},
      {"END", VK_END},          {"PGUP", VK_PRIOR},
      {"PGDN", VK_NEXT},        {"INSERT", VK_INSERT},
      {"DELETE", VK_DELETE},    {"VK_RETURN", VK_RETURN},
      {"VK_ESCAPE", VK_ESCAPE}, {"VK_TAB", VK_TAB},
      {"VK_SPACE", VK_SPACE},   {"VK_BACK", VK_BACK},
      {"VK_LEFT", VK_LEFT},     {"VK_RIGHT", VK_RIGHT},
      {"VK_UP", VK_UP},         {"VK_DOWN", VK_DOWN},
      {"VK_HOME", VK_HOME},     {"VK_END", VK_END},
      {"VK_PRIOR", VK_PRIOR},   {"VK_NEXT", VK_NEXT},
      {"VK_INSERT", VK_INSERT}, {"VK_DELETE", VK_DELETE},
  };
  std::string upper = ansiUpper(name);
  if (auto it = keys.find(upper); it != keys.end()) return it->second;
  // The virtual-key codes of A to Z and 0 to 9 equal their ASCII codes, so the character itself is
  // the answer. This also settles a lone F as the letter before the function-key test.
  if (upper.size() == 1 && ((upper[0] >= 'A' && upper[0] <= 'Z') || (upper[0] >= '0' && upper[0] <= '9')))
    return upper[0];
  std::string_view f = upper;
  // Both spellings work: VK_F5 becomes F5, the number after the F is 5, and the result is VK_F1 +
  // 4. Numbers outside 1 to 12 fall through to nullopt.
  if (f.starts_with("VK_")) f.remove_prefix(3);
  if (f.size() >= 2 && f[0] == 'F') {
    auto n = templateNumber(f.substr(1));
    if (n && *n >= 1 && *n <= 12) return VK_F1 + int(*n) - 1;
  }
  return std::nullopt;
}

}  // namespace

Parsed<std::vector<AccelEntry>> parseAcceleratorTable(std::string_view source) {
  auto lines = templateLines(source);
  if (auto* e = std::get_if<TemplateError>(&lines)) return *e;
  std::vector<AccelEntry> table;
  int number = 0;
  for (const std::string& line : std::get<0>(lines)) {
    ++number;
    auto tokens = tokenizeTemplateLine(line);
    if (auto* e = std::get_if<std::string>(&tokens)) return TemplateError{number, *e};
    auto& t = std::get<0>(tokens);
    if (t.empty()) continue;
    if (t.size() != 2 || t[0].kind != Kind::Word || t[1].kind != Kind::Word)
      return TemplateError{number, "a line is a key and a command id"};
    // Each entry starts with FVIRTKEY because keyNamed yields virtual-key codes, not characters.
    AccelEntry entry{FVIRTKEY, 0, 0};
    std::string_view key = t[0].text;
    // Takes off one modifier per turn: Ctrl+Shift+F5 sets FCONTROL, then FSHIFT, and leaves F5 as
    // the key. A plus that is the last character does not count as a separator and stays in the
    // key, which also ends the loop.
    for (;;) {
      std::size_t plus = key.find('+');
      if (plus == std::string_view::npos || plus + 1 == key.size()) break;
      std::string modifier = ansiUpper(key.substr(0, plus));
      if (modifier == "CTRL" || modifier == "CONTROL")
        entry.flags |= FCONTROL;
      else if (modifier == "SHIFT")
        entry.flags |= FSHIFT;
      else if (modifier == "ALT")
        entry.flags |= FALT;
      else
        return TemplateError{number, "unknown modifier " + modifier};
      key.remove_prefix(plus + 1);
    }
    auto vk = keyNamed(key);
    if (!vk) return TemplateError{number, "unknown key " + std::string(key)};
    auto command = templateNumber(t[1].text);
    // Keeps the id within 16 bits, so the WORD conversion below loses nothing.
    if (!command || *command < 0 || *command > 0xFFFF)
      return TemplateError{number, "command id must be a number 0..65535"};
    entry.key = WORD(*vk);
    entry.command = WORD(*command);
    table.push_back(entry);
  }
  if (table.empty()) return TemplateError{number, "the table is empty"};
  return table;
}

}  // namespace w16::user
