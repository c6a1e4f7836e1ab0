// The item calls of dialogs: finding controls by id, their texts, numbers
// and check states.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "user/controls/control_support.h"
#include "user/dialog_internal.h"

using namespace w16::user;

// Reaches a dialog's controls by id. GetDlgItem searches the direct children and returns the first
// match, comparing ids as 16-bit words; the other calls find their control through it and then
// send a message or pass on its text. A missing control makes the setters do nothing and the
// getters return 0.
HWND GetDlgItem(HWND dialog, int id) {
  Window* d = windowFromHandle(dialog);
  if (!d) return HWND();
  for (HWND c : d->children)
    if (Window* w = windowFromHandle(c); w && w->id == WORD(id)) return c;
  return HWND();
}

void SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  if (HWND c = GetDlgItem(dialog, id)) SetWindowText(c, text);
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int bufferSize) {
  // Emptied first, so that a missing control leaves an empty string.
  if (buffer && bufferSize > 0) buffer[0] = 0;
  HWND c = GetDlgItem(dialog, id);
  return c ? GetWindowText(c, buffer, bufferSize) : 0;
}

void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  // The same 16 bits read two ways: 65535 is written as "-1" when signed and "65535" when not.
  std::string text = isSigned ? std::to_string(std::int16_t(value)) : std::to_string(WORD(value));
  SetDlgItemText(dialog, id, text.c_str());
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  // Set to FALSE at once, so that each early return below reports failure.
  if (translated) *translated = FALSE;
  char text[64];
  if (!GetDlgItem(dialog, id)) return 0;
  GetDlgItemText(dialog, id, text, int(sizeof text));
  const char* p = text;
  while (*p == ' ') ++p;
  // strtol would accept a minus sign, so it is refused here for unsigned numbers.
  if (!isSigned && *p == '-') return 0;
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(p, &end, 10);
  if (end == p || errno == ERANGE) return 0;
  while (*end == ' ') ++end;
  if (*end) return 0;  // text after the number
  // Numbers must fit 16 bits: 40000 passes as unsigned but fails as signed.
  if (isSigned ? (value < -32768 || value > 32767) : (value < 0 || value > 65535)) return 0;
  if (translated) *translated = TRUE;
  return isSigned ? UINT(std::int16_t(value)) : UINT(value);
}

void CheckDlgButton(HWND dialog, int id, UINT check) {
  if (HWND c = GetDlgItem(dialog, id)) SendMessage(c, BM_SETCHECK, WPARAM(check), 0);
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND c = GetDlgItem(dialog, id);
  return c ? UINT(SendMessage(c, BM_GETCHECK, 0, 0)) : 0;
}

void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  // Ids without a control are skipped. A checkId outside the range clears the whole group.
  for (int id = firstId; id <= lastId; ++id)
    if (HWND c = GetDlgItem(dialog, id)) SendMessage(c, BM_SETCHECK, id == checkId ? 1 : 0, 0);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND c = GetDlgItem(dialog, id);
  return c ? SendMessage(c, message, wParam, lParam) : 0;
}
