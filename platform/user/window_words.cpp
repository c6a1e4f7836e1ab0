// Window text and the window words.
#include <cstring>

#include "user/window_ops.h"

using namespace w16::user;

// The text travels as a message, so the window's procedure decides what to do with it. Null is
// sent as an empty string.
void SetWindowText(HWND hwnd, LPCSTR text) {
  SendMessage(hwnd, WM_SETTEXT, 0, PtrToLParam(text ? text : ""));
}

int GetWindowText(HWND hwnd, LPSTR buffer, int bufferSize) {
  if (!buffer || bufferSize <= 0) return 0;
  // Leaves an empty string if the procedure writes nothing. The size is capped at the largest
  // 16-bit value, so 70000 is passed as 65535.
  buffer[0] = 0;
  return int(SendMessage(hwnd, WM_GETTEXT, WPARAM(std::min(bufferSize, 0xFFFF)), PtrToLParam(buffer)));
}

int GetWindowTextLength(HWND hwnd) { return int(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

// The sign is tested first, as a negative index would turn into a huge unsigned one. With 8 extra
// bytes, a long fits at index 4 but not at 5.
static bool extraFits(const Window& w, int index, int size) {
  return index >= 0 && std::size_t(index) + std::size_t(size) <= w.extra.size();
}

// The named indexes are negative, so they cannot collide with offsets into the extra bytes. An
// unknown window and a bad index both give 0.
LONG GetWindowLong(HWND hwnd, int index) {
  Window* w = windowFromHandle(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWL_WNDPROC:
      return PtrToLParam(reinterpret_cast<const void*>(w->proc));
    case GWL_STYLE:
      return LONG(w->style);
    case GWL_EXSTYLE:
      return LONG(w->exStyle);
    default:
      if (!extraFits(*w, index, 4)) return 0;
      LONG v = 0;
      // Copied bytewise because index may be any offset, not just an aligned one.
      std::memcpy(&v, w->extra.data() + index, 4);
      return v;
  }
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  Window* w = windowFromHandle(hwnd);
  if (!w) return 0;
  // Read before the write, since the old value is the result.
  LONG old = GetWindowLong(hwnd, index);
  switch (index) {
    case GWL_WNDPROC:
      // A null procedure is ignored and the present one stays, so messages still have somewhere to
      // go.
      if (void* p = LParamToPtrRaw(value)) w->proc = reinterpret_cast<WNDPROC>(p);
      break;
    case GWL_STYLE:
      w->style = DWORD(value);
      break;
    case GWL_EXSTYLE:
      w->exStyle = DWORD(value);
      break;
    default:
      if (!extraFits(*w, index, 4)) return 0;
      std::memcpy(w->extra.data() + index, &value, 4);
  }
  return old;
}

WORD GetWindowWord(HWND hwnd, int index) {
  Window* w = windowFromHandle(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWW_HINSTANCE:
      return w->instance.value;
    case GWW_HWNDPARENT:
      return GetParent(hwnd).value;
    case GWW_ID:
      return w->id;
    default:
      if (!extraFits(*w, index, 2)) return 0;
      // Low byte first, the order SetWindowWord stores: bytes 0x34, 0x12 read as 0x1234.
      return WORD(w->extra[std::size_t(index)] | (w->extra[std::size_t(index) + 1] << 8));
  }
}

WORD SetWindowWord(HWND hwnd, int index, WORD value) {
  Window* w = windowFromHandle(hwnd);
  if (!w) return 0;
  WORD old = GetWindowWord(hwnd, index);
  switch (index) {
    case GWW_HINSTANCE:
      w->instance = HINSTANCE(value);
      break;
    case GWW_ID:
      w->id = value;
      break;
    // The tree stays as it is and the current parent is returned; relinking is done by SetParent,
    // which updates both child lists.
    case GWW_HWNDPARENT:
      break;
    default:
      if (!extraFits(*w, index, 2)) return 0;
      w->extra[std::size_t(index)] = LOBYTE(value);
      w->extra[std::size_t(index) + 1] = HIBYTE(value);
  }
  return old;
}

int GetDlgCtrlID(HWND hwnd) {
  Window* w = windowFromHandle(hwnd);
  return w ? w->id : 0;
}
