// The system's control classes, known to every program without registering.
#include <w16/user_input.h>

#include <vector>

#include "user/controls/control_support.h"
#include "user/controls/scroll_bar_core.h"
#include "user/dialog_internal.h"
#include "user/menu_internal.h"

namespace w16::user {

namespace {

// Builds a fixed table of window classes once, on the first lookup, and finds them by name.
// systemControlClass goes through controlClasses, whose static initialiser installs the scroll bar
// and menu hooks and then calls makeClasses; the dialog and popup menu classes come from their own
// modules. The callers share the class objects, so a change to one shows everywhere.
struct ClassSpec {
  const char* name;
  WNDPROC proc;
  UINT style;
  LPCSTR cursor;
};

std::vector<std::shared_ptr<WindowClass>> makeClasses() {
  const ClassSpec specs[] = {
      {"BUTTON", ButtonWindowProc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW},
      {"STATIC", StaticWindowProc, CS_PARENTDC, IDC_ARROW},
      {"EDIT", EditWindowProc, CS_DBLCLKS | CS_PARENTDC, IDC_IBEAM},
      {"LISTBOX", ListBoxWindowProc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW},
      {"COMBOBOX", ComboBoxWindowProc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW},
      {"SCROLLBAR", ScrollBarWindowProc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW},
  };
  std::vector<std::shared_ptr<WindowClass>> classes;
  for (const ClassSpec& s : specs) {
    auto cls = std::make_shared<WindowClass>();
    cls->name = s.name;
    cls->proc = s.proc;
    // Global, so a class is not tied to the program that happens to look it up first.
    cls->style = s.style | CS_GLOBALCLASS;
    cls->cursor = LoadCursor(HINSTANCE(), s.cursor);
    classes.push_back(cls);
  }
  classes.push_back(dialogClass());
  classes.push_back(popupMenuClass());
  return classes;
}

std::vector<std::shared_ptr<WindowClass>>& controlClasses() {
  static std::vector<std::shared_ptr<WindowClass>> classes = [] {
    // The first lookup of a class also joins menus and scroll bars to the
    // window manager, before any window exists.
    installScrollBarHooks();
    installMenuHooks();
    return makeClasses();
  }();
  return classes;
}

}  // namespace

// Compares names without regard to case, so "Button" finds "BUTTON"; null for an unknown name.
std::shared_ptr<WindowClass> systemControlClass(std::string_view name) {
  for (auto& c : controlClasses()) {
    // Equal lengths are settled first, which keeps the index below inside both names.
    if (c->name.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i)
      same = std::toupper(static_cast<unsigned char>(name[i])) ==
             std::toupper(static_cast<unsigned char>(c->name[i]));
    if (same) return c;
  }
  return nullptr;
}

}  // namespace w16::user
