// Window classes: registration, lookup and the class words.
#include <cstring>

#include "user/class_records.h"
#include "user/window_internal.h"

using namespace w16::user;

// Registers window classes, removes them, and reads or writes their shared data. RegisterClass
// copies the caller's description into a WindowClass record, lists it in the window system and
// publishes it; an incomplete description or a name already found gives 0. The other calls reach a
// record by name through findClass or through a window's cls pointer. Windows of one class share
// the record, so a word set through one window's handle is seen through the others.
ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc || wc->cbClsExtra < 0 || wc->cbWndExtra < 0) return 0;
  if (findClass(wc->lpszClassName)) return 0;
  auto cls = std::make_shared<WindowClass>();
  cls->name = wc->lpszClassName;
  cls->style = wc->style;
  cls->proc = wc->lpfnWndProc;
  cls->procName = nameOfWindowProc(wc->lpfnWndProc);
  cls->clsExtra = wc->cbClsExtra;
  cls->wndExtra = wc->cbWndExtra;
  cls->extra.assign(std::size_t(wc->cbClsExtra), 0);
  cls->instance = wc->hInstance;
  cls->icon = wc->hIcon;
  cls->cursor = wc->hCursor;
  cls->background = wc->hbrBackground;
  // A value below 0x10000 is a resource number, not a pointer, and must not be read as a string:
  // 12 is kept as "#12".
  if (wc->lpszMenuName && reinterpret_cast<std::uintptr_t>(wc->lpszMenuName) >= 0x10000)
    cls->menuName = wc->lpszMenuName;
  else if (wc->lpszMenuName)
    cls->menuName = "#" + std::to_string(reinterpret_cast<std::uintptr_t>(wc->lpszMenuName));
  WindowSystem& ws = windowSystem();
  cls->atom = ws.nextAtom++;
  if (cls->style & CS_CLASSDC) cls->classDc = createWindowDc();
  ws.classes.push_back(cls);
  publishClass(*cls);
  return cls->atom;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
  auto cls = className ? findClass(className) : nullptr;
  if (!cls) return FALSE;
  WindowSystem& ws = windowSystem();
  bool used = false;
  // The windows are compared by record, not by name, and the flag gathers over the whole table.
  ws.windows.forEach([&](WORD, const std::unique_ptr<Window>& w) { used = used || w->cls == cls; });
  if (used) return FALSE;  // still in use
  std::erase(ws.classes, cls);
  return TRUE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* wc) {
  if (!className || !wc) return FALSE;
  auto cls = findClass(className);
  if (!cls) cls = adoptPublishedClass(className);
  if (!cls) return FALSE;
  *wc = WNDCLASS{};
  wc->style = cls->style;
  wc->lpfnWndProc = cls->proc;
  wc->cbClsExtra = cls->clsExtra;
  wc->cbWndExtra = cls->wndExtra;
  wc->hInstance = cls->instance;
  wc->hIcon = cls->icon;
  wc->hCursor = cls->cursor;
  wc->hbrBackground = cls->background;
  // This and the class name point into the class record, so they hold only as long as the record
  // does. A numbered menu comes back in its "#12" text form.
  wc->lpszMenuName = cls->menuName.empty() ? nullptr : cls->menuName.c_str();
  wc->lpszClassName = cls->name.c_str();
  return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int bufferSize) {
  Window* w = windowFromHandle(hwnd);
  if (!w || !buffer || bufferSize <= 0) return 0;
  // One byte is kept for the terminator: "Button" into a buffer of 5 gives "Butt" and returns 4.
  int n = std::min(int(w->cls->name.size()), bufferSize - 1);
  std::memcpy(buffer, w->cls->name.data(), std::size_t(n));
  buffer[n] = 0;
  return n;
}

// Tells whether size bytes from index lie inside the extra bytes. The sign is tested first, since
// a negative index would turn huge as a size_t.
static bool extraWord(std::vector<BYTE>& bytes, int index, int size) {
  return index >= 0 && std::size_t(index) + std::size_t(size) <= bytes.size();
}

WORD GetClassWord(HWND hwnd, int index) {
  Window* w = windowFromHandle(hwnd);
  if (!w) return 0;
  WindowClass& c = *w->cls;
  switch (index) {
    case GCW_HBRBACKGROUND:
      return c.background.value;
    case GCW_HCURSOR:
      return c.cursor.value;
    case GCW_HICON:
      return c.icon.value;
    case GCW_STYLE:
      return WORD(c.style);
    case GCW_CBWNDEXTRA:
      return WORD(c.wndExtra);
    case GCW_CBCLSEXTRA:
      return WORD(c.clsExtra);
    default:
      if (!extraWord(c.extra, index, 2)) return 0;
      // The low byte comes first: bytes 34 12 read as 0x1234.
      return WORD(c.extra[std::size_t(index)] | (c.extra[std::size_t(index) + 1] << 8));
  }
}

// Returns the previous word, read before the change. An index without a case here counts as an
// offset into the extra bytes; outside them nothing is written and 0 returned.
WORD SetClassWord(HWND hwnd, int index, WORD value) {
  Window* w = windowFromHandle(hwnd);
  if (!w) return 0;
  WORD old = GetClassWord(hwnd, index);
  WindowClass& c = *w->cls;
  switch (index) {
    case GCW_HBRBACKGROUND:
      c.background = HBRUSH(value);
      break;
    case GCW_HCURSOR:
      c.cursor = HCURSOR(value);
      break;
    case GCW_HICON:
      c.icon = HICON(value);
      break;
    case GCW_STYLE:
      c.style = value;
      break;
    default:
      if (!extraWord(c.extra, index, 2)) return 0;
      c.extra[std::size_t(index)] = LOBYTE(value);
      c.extra[std::size_t(index) + 1] = HIBYTE(value);
  }
  return old;
}

LONG GetClassLong(HWND hwnd, int index) {
  Window* w = windowFromHandle(hwnd);
  if (!w) return 0;
  if (index == GCL_WNDPROC) return PtrToLParam(reinterpret_cast<const void*>(w->cls->proc));
  // Two neighbouring words make the long, low word first: 0x5678 at index and 0x1234 at index + 2
  // give 0x12345678.
  return LONG(GetClassWord(hwnd, index)) | (LONG(GetClassWord(hwnd, index + 2)) << 16);
}

void w16::registerWindowProc(const char* name, WNDPROC proc) {
  if (name && proc) registerWindowProcName(name, proc);
}
