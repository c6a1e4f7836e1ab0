// Dialog templates, menus and accelerator tables: their readable text form
// (see w16/user_dialogs.h and w16/user_menus.h), parsed when loaded, with the
// line of the first fault.
#pragma once

#include <w16/user_clipboard.h>
#include <w16/user_controls.h>
#include <w16/user_dialogs.h>
#include <w16/user_help.h>
#include <w16/user_menus.h>
#include <w16/w16.h>

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace w16::user {

struct TemplateError {
  int line = 0;
  std::string message;
};
template <class T>
using Parsed = std::variant<T, TemplateError>;

struct DialogItemTemplate {
  std::string className;  // upper case for the system classes
  int id = 0;
  std::string text;
  DWORD style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogTemplate {
  std::string caption;
  DWORD style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  int fontSize = 0;  // points; 0: the system font
  std::string fontFace;
  std::vector<DialogItemTemplate> items;
};

struct MenuItemTemplate {
  std::string text;
  UINT id = 0;
  UINT flags = 0;  // MF_POPUP, MF_SEPARATOR, MF_CHECKED, MF_GRAYED ...
  std::vector<MenuItemTemplate> popup;
};

struct AccelEntry {
  BYTE flags = 0;  // FVIRTKEY, FSHIFT, FCONTROL, FALT
  WORD key = 0;
  WORD command = 0;
};

Parsed<DialogTemplate> parseDialogTemplate(std::string_view source);
Parsed<std::vector<MenuItemTemplate>> parseMenuTemplate(std::string_view source);
Parsed<std::vector<AccelEntry>> parseAcceleratorTable(std::string_view source);

// The resource name a classic name argument means: a string, or "#12" for a
// number below 65536.
std::string resourceName(LPCSTR name);

// Found and parsed from the program's resources (DLG, MNU, ACC); a missing or
// broken one is told on stderr with its name and line.
std::optional<DialogTemplate> loadDialogTemplate(LPCSTR name);
std::optional<std::vector<MenuItemTemplate>> loadMenuTemplate(LPCSTR name);
std::optional<std::vector<AccelEntry>> loadAcceleratorTable(LPCSTR name);

// The lexer the three share.
struct TemplateToken {
  enum class Kind { Word, String, Pipe } kind = Kind::Word;
  std::string text;
};
// The tokens of one line (comments from '#' outside strings dropped); the
// strings with their escapes resolved. An error for an unterminated string.
std::variant<std::vector<TemplateToken>, std::string> tokenizeTemplateLine(std::string_view line);
// A number (decimal, 0x hex, negative) or a known constant name.
std::optional<long> templateNumber(std::string_view word);
// Style words joined by '|' from tokens[at]; moves at past them.
std::variant<DWORD, std::string> templateStyle(const std::vector<TemplateToken>& tokens, std::size_t& at);
// Splits UTF-8 source into cp1252 lines; an error names the first bad line.
std::variant<std::vector<std::string>, TemplateError> templateLines(std::string_view source);

}  // namespace w16::user
