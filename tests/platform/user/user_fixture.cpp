/*
 * Gives each test a reset window system and records the messages its windows receive. Windows made
 * by createLogged use one window procedure, which appends every message to a shared log, offers it
 * to the test's handler and falls back to DefWindowProc. Tests usually create windows, clear the
 * log, act, and then read it back by window or by message number. The log and the handler are
 * global to the test program, so SetUp clears both and TearDown drops the handler again. The name
 * functions turn message numbers into text for failure output.
 */
#include "user_fixture.h"

#include <map>

namespace {

std::vector<LoggedMessage> Log;

LRESULT LOGGER(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Logged before the handler runs, so messages it answers are recorded too, and any it causes by
  // sending come after it in the log.
  Log.push_back({hwnd, message, wParam, lParam});
  if (UserTest::handler) {
    LRESULT r = UserTest::handler(hwnd, message, wParam, lParam);
    // kDefault is a marker, so a handler cannot return that value as a real answer.
    if (r != UserTest::kDefault) return r;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// Only messages() leaves these out; logged() still finds them.
bool chatter(UINT m) {
  return m == WM_NCHITTEST || m == WM_SETCURSOR || m == WM_GETTEXT || m == WM_MOUSEACTIVATE;
}

}  // namespace

std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)> UserTest::handler;

void UserTest::SetUp() {
  // The reset comes first, because both class registrations below must succeed again in every
  // test.
  w16::automation::reset();
  handler = nullptr;
  Log.clear();
  WNDCLASS wc;
  wc.lpfnWndProc = LOGGER;
  wc.hbrBackground = handle_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
  wc.lpszClassName = "Logger";
  ASSERT_TRUE(RegisterClass(&wc));
  // The second class reuses the structure, so it differs from the first only in its style and
  // name.
  wc.style = CS_DBLCLKS;
  wc.lpszClassName = "LoggerDbl";
  ASSERT_TRUE(RegisterClass(&wc));
}

// A handler may capture the test's locals by reference, so it must not be called once the test
// body has returned.
void UserTest::TearDown() { handler = nullptr; }

HWND UserTest::createLogged(DWORD style, int x, int y, int w, int h, HWND parent, DWORD exStyle,
                            const char* className) {
  return CreateWindowEx(exStyle, className, "Logged", style, x, y, w, h, parent, HMENU(), HINSTANCE(WORD(1)),
                        nullptr);
}

// A null window selects the messages of all windows, in the order they arrived.
std::vector<UINT> UserTest::messages(HWND hwnd) const {
  std::vector<UINT> out;
  for (const auto& m : Log)
    if ((!hwnd || m.hwnd == hwnd) && !chatter(m.message)) out.push_back(m.message);
  return out;
}

std::vector<LoggedMessage> UserTest::logged(UINT message) const {
  std::vector<LoggedMessage> out;
  for (const auto& m : Log)
    if (m.message == message) out.push_back(m);
  return out;
}

void UserTest::clearLog() { Log.clear(); }

std::string messageName(UINT m) {
  static const std::map<UINT, const char*> names = {
      {WM_CREATE, "CREATE"},
      {WM_DESTROY, "DESTROY"},
      {WM_MOVE, "MOVE"},
      {WM_SIZE, "SIZE"},
      {WM_ACTIVATE, "ACTIVATE"},
      {WM_SETFOCUS, "SETFOCUS"},
      {WM_QUERYNEWPALETTE, "QUERYNEWPALETTE"},
      {WM_PALETTECHANGED, "PALETTECHANGED"},
      {WM_KILLFOCUS, "KILLFOCUS"},
      {WM_PAINT, "PAINT"},
      {WM_CLOSE, "CLOSE"},
      {WM_QUERYOPEN, "QUERYOPEN"},
      {WM_ERASEBKGND, "ERASEBKGND"},
      {WM_SHOWWINDOW, "SHOWWINDOW"},
      {WM_ACTIVATEAPP, "ACTIVATEAPP"},
      {WM_GETMINMAXINFO, "GETMINMAXINFO"},
      {WM_NCCREATE, "NCCREATE"},
      {WM_NCDESTROY, "NCDESTROY"},
      {WM_NCCALCSIZE, "NCCALCSIZE"},
      {WM_NCPAINT, "NCPAINT"},
      {WM_NCACTIVATE, "NCACTIVATE"},
      {WM_SYSCOMMAND, "SYSCOMMAND"},
      {WM_PAINTICON, "PAINTICON"},
      {WM_ICONERASEBKGND, "ICONERASEBKGND"},
      {WM_TIMER, "TIMER"},
      {WM_PARENTNOTIFY, "PARENTNOTIFY"},
      {WM_MOUSEMOVE, "MOUSEMOVE"},
      {WM_LBUTTONDOWN, "LBUTTONDOWN"},
      {WM_LBUTTONUP, "LBUTTONUP"},
      {WM_LBUTTONDBLCLK, "LBUTTONDBLCLK"},
      {WM_KEYDOWN, "KEYDOWN"},
      {WM_KEYUP, "KEYUP"},
      {WM_CHAR, "CHAR"},
      {WM_SYSKEYDOWN, "SYSKEYDOWN"},
      {WM_SYSKEYUP, "SYSKEYUP"},
      {WM_NCLBUTTONDOWN, "NCLBUTTONDOWN"},
      {WM_NCMOUSEMOVE, "NCMOUSEMOVE"},
      {WM_ENABLE, "ENABLE"},
  };
  auto it = names.find(m);
  // A message missing from the table is shown as its decimal number, so WM_USER + 1 reads "1025".
  return it != names.end() ? it->second : std::to_string(m);
}

std::string messageList(const std::vector<UINT>& messages) {
  std::string s;
  // Names are separated by single spaces, as in "1025 PAINT TIMER". Comparing such strings makes a
  // wrong order readable in the failure.
  for (UINT m : messages) s += (s.empty() ? "" : " ") + messageName(m);
  return s;
}
