/*
 * Keeps the state that dialog tests share and gives each test a clean start. Resource text is
 * copied into process-long storage before its addresses are registered, so templates can be looked
 * up by name at any later time. Messages pass through one static dialog procedure, which logs
 * commands and then defers to the handler the test installed. That handler is static too, so it is
 * cleared both before and after a test.
 */
#include "dialog_fixture.h"

#include <deque>

#include "kernel/resources.h"

namespace {

struct Stored {
  std::string name;
  std::string extension;
  std::string text;
};

// Kept for the program's life: the resource table holds pointers into it.
std::deque<Stored>& stored() {
  // A deque leaves existing elements in place when it grows at the end, so the c_str() and data()
  // pointers taken earlier stay valid; a vector could move the strings.
  static std::deque<Stored> s;
  return s;
}
std::deque<std::vector<w16::ResourceEntry>>& tables() {
  static std::deque<std::vector<w16::ResourceEntry>> t;
  return t;
}

LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

std::function<BOOL(HWND, UINT, WPARAM, LPARAM)> DialogScript::handler;
std::vector<std::pair<WORD, WORD>> DialogScript::commands;

BOOL DialogScript::CALLBACK_PROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Logged before the handler runs, so commands are kept even when a handler deals with them. The
  // id is in wParam and the notification code in the high word of lParam.
  if (message == WM_COMMAND) commands.push_back({wParam, HIWORD(DWORD(lParam))});
  if (handler) return handler(dialog, message, wParam, lParam);
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
    EndDialog(dialog, wParam);
    return TRUE;
  }
  return FALSE;
}

void DialogTest::SetUp() {
  w16::automation::reset();
  w16::clearMessageBoxes();
  w16::setMessageBoxResponder(nullptr);
  DialogScript::handler = nullptr;
  DialogScript::commands.clear();
}

void DialogTest::TearDown() {
  DialogScript::handler = nullptr;
  w16::setMessageBoxResponder(nullptr);
}

void DialogTest::addResource(const std::string& name, const std::string& type, const std::string& text) {
  stored().push_back(Stored{name, type, text});
  const Stored& s = stored().back();
  tables().push_back({w16::ResourceEntry{s.name.c_str(), s.extension.c_str(),
                                         reinterpret_cast<const BYTE*>(s.text.data()), s.text.size()}});
  w16::registerResources(tables().back(), {});
}

HWND DialogTest::createOwner(const char* title, DWORD style) {
  WNDCLASS wc{};
  wc.lpfnWndProc = OwnerProc;
  wc.lpszClassName = "DlgOwner";
  wc.hbrBackground = HBRUSH(WORD(COLOR_APPWORKSPACE + 1));
  RegisterClass(&wc);
  HWND w = CreateWindow("DlgOwner", title, style, 20, 20, 600, 400, HWND(), HMENU(), HINSTANCE(), nullptr);
  ShowWindow(w, SW_SHOW);
  UpdateWindow(w);
  return w;
}

POINT DialogTest::centreOf(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void DialogTest::clickOn(HWND control) {
  POINT p = centreOf(control);
  w16::automation::click(p.x, p.y);
}
