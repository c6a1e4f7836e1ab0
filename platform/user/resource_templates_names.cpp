// The constant names templates may use for styles and ids.
#include <w16/user_controls.h>
#include <w16/user_dialogs.h>
#include <w16/user_msgbox.h>

#include <charconv>
#include <map>

#include "user/resource_templates.h"

namespace w16::user {

namespace {

// The # operator takes the argument unexpanded, so the text is the constant's name while long(x)
// is its value.
#define NAMED(x) \
  { #x, long(x) }

// Built once, on the first call. The string_view keys point at string literals, which live as long
// as the program, and a lookup needs no temporary string. Names match by exact case.
const std::map<std::string_view, long>& constantNames() {
  static const std::map<std::string_view, long> names = {
      NAMED(WS_OVERLAPPED),
      NAMED(WS_POPUP),
      NAMED(WS_CHILD),
      NAMED(WS_MINIMIZE),
      NAMED(WS_VISIBLE),
      NAMED(WS_DISABLED),
      NAMED(WS_CLIPSIBLINGS),
      NAMED(WS_CLIPCHILDREN),
      NAMED(WS_MAXIMIZE),
      NAMED(WS_CAPTION),
      NAMED(WS_BORDER),
      NAMED(WS_DLGFRAME),
      NAMED(WS_VSCROLL),
      NAMED(WS_HSCROLL),
      NAMED(WS_SYSMENU),
      NAMED(WS_THICKFRAME),
      NAMED(WS_GROUP),
      NAMED(WS_TABSTOP),
      NAMED(WS_MINIMIZEBOX),
      NAMED(WS_MAXIMIZEBOX),
      NAMED(WS_OVERLAPPEDWINDOW),
      NAMED(WS_POPUPWINDOW),
      NAMED(DS_ABSALIGN),
      NAMED(DS_SYSMODAL),
      NAMED(DS_LOCALEDIT),
      NAMED(DS_SETFONT),
      NAMED(DS_MODALFRAME),
      NAMED(DS_NOIDLEMSG),
      NAMED(BS_PUSHBUTTON),
      NAMED(BS_DEFPUSHBUTTON),
      NAMED(BS_CHECKBOX),
      NAMED(BS_AUTOCHECKBOX),
      NAMED(BS_RADIOBUTTON),
      NAMED(BS_3STATE),
      NAMED(BS_AUTO3STATE),
      NAMED(BS_GROUPBOX),
      NAMED(BS_USERBUTTON),
      NAMED(BS_AUTORADIOBUTTON),
      NAMED(BS_OWNERDRAW),
      NAMED(BS_LEFTTEXT),
      NAMED(SS_LEFT),
      NAMED(SS_CENTER),
      NAMED(SS_RIGHT),
      NAMED(SS_ICON),
      NAMED(SS_BLACKRECT),
      NAMED(SS_GRAYRECT),
      NAMED(SS_WHITERECT),
      NAMED(SS_BLACKFRAME),
      NAMED(SS_GRAYFRAME),
      NAMED(SS_WHITEFRAME),
      NAMED(SS_USERITEM),
      NAMED(SS_SIMPLE),
      NAMED(SS_LEFTNOWORDWRAP),
      NAMED(SS_NOPREFIX),
      NAMED(ES_LEFT),
      NAMED(ES_CENTER),
      NAMED(ES_RIGHT),
      NAMED(ES_MULTILINE),
      NAMED(ES_UPPERCASE),
      NAMED(ES_LOWERCASE),
      NAMED(ES_PASSWORD),
      NAMED(ES_AUTOVSCROLL),
      NAMED(ES_AUTOHSCROLL),
      NAMED(ES_NOHIDESEL),
      NAMED(ES_OEMCONVERT),
      NAMED(LBS_NOTIFY),
      NAMED(LBS_SORT),
      NAMED(LBS_NOREDRAW),
      NAMED(LBS_MULTIPLESEL),
      NAMED(LBS_OWNERDRAWFIXED),
      NAMED(LBS_HASSTRINGS),
      NAMED(LBS_NOINTEGRALHEIGHT),
      NAMED(LBS_WANTKEYBOARDINPUT),
      NAMED(LBS_EXTENDEDSEL),
      NAMED(LBS_STANDARD),
      NAMED(CBS_SIMPLE),
      NAMED(CBS_DROPDOWN),
      NAMED(CBS_DROPDOWNLIST),
      NAMED(CBS_AUTOHSCROLL),
      NAMED(CBS_SORT),
      NAMED(CBS_HASSTRINGS),
      NAMED(SBS_HORZ),
      NAMED(SBS_VERT),
      NAMED(SBS_TOPALIGN),
      NAMED(SBS_LEFTALIGN),
      NAMED(SBS_BOTTOMALIGN),
      NAMED(SBS_RIGHTALIGN),
      NAMED(SBS_SIZEBOX),
      NAMED(IDOK),
      NAMED(IDCANCEL),
      NAMED(IDABORT),
      NAMED(IDRETRY),
      NAMED(IDIGNORE),
      NAMED(IDYES),
      NAMED(IDNO),
  };
  return names;
}

#undef NAMED

}  // namespace

// Reads a decimal number, a 0x number or one of the names above, with an optional minus before a
// number. The menu and accelerator parsers use it for ids and check the range themselves, since it
// returns whatever fits a long.
std::optional<long> templateNumber(std::string_view word) {
  if (word.empty()) return std::nullopt;
  bool negative = word.front() == '-';
  std::string_view digits = negative ? word.substr(1) : word;
  int base = 10;
  // Needs at least one character after the prefix: 0x1F becomes 1F in base 16, while a bare 0x
  // stays decimal, stops at the x and is refused.
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    digits.remove_prefix(2);
    base = 16;
  }
  long value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  // The whole word must be used up. For 12ab, from_chars reads 12 and stops at the a, so the word
  // is not taken as a number; one too large for a long sets error. Both then go on to the name
  // lookup.
  if (error == std::errc() && end == digits.data() + digits.size() && !digits.empty())
    return negative ? -value : value;
  // A minus goes with digits only, so a negated name is refused.
  if (negative) return std::nullopt;
  auto it = constantNames().find(word);
  if (it == constantNames().end()) return std::nullopt;
  return it->second;
}

// Gives integer ids and string names one common form for the lookup. By the Windows convention a
// pointer value below 0x10000 is an id, so 5 becomes "#5" and must not be read as an address. Null
// would become "#0", which is why load tests for it first.
std::string resourceName(LPCSTR name) {
  auto value = reinterpret_cast<std::uintptr_t>(name);
  if (value < 0x10000) return "#" + std::to_string(value);
  return std::string(name);
}

}  // namespace w16::user
