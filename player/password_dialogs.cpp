// "PWDIN" sets the password (typed twice, none or at least four
// characters); "PWDCTL" checks it, case-sensitively, once.
#include <cstring>

#include "player/saver.h"

namespace {

struct PasswordText {
  char text[SaverPasswordMax + 1] = {};
  int length = 0;
};

PasswordText readField(HWND dialog, int id) {
  PasswordText p;
  p.length = GetDlgItemText(dialog, id, p.text, sizeof p.text);
  return p;
}

bool acceptable(const PasswordText& a, const PasswordText& b) {
  return a.length == b.length && std::strcmp(a.text, b.text) == 0 && (a.length == 0 || a.length >= 4);
}

void takeNewPassword(HWND dialog) {
  const PasswordText first = readField(dialog, IDC_NEW_PASSWORD);
  const PasswordText second = readField(dialog, IDC_RETYPED_PASSWORD);
  if (!acceptable(first, second)) {
    SetDlgItemText(dialog, IDC_NEW_PASSWORD, "");
    SetDlgItemText(dialog, IDC_RETYPED_PASSWORD, "");
    SetFocus(GetDlgItem(dialog, IDC_NEW_PASSWORD));
    MessageBeep(0);
    return;
  }
  // An empty entry removes the lock.
  PasswordSet = first.length > 0;
  std::memcpy(SaverPassword, first.text, sizeof SaverPassword);
  EndDialog(dialog, 1);
}

// Enter in the first field moves on to the second; Enter elsewhere and OK
// take the entry.
bool newPasswordCommand(HWND dialog, WPARAM command) {
  if (command == IDOK && GetFocus() == GetDlgItem(dialog, IDC_NEW_PASSWORD)) {
    SetFocus(GetDlgItem(dialog, IDC_RETYPED_PASSWORD));
    return true;
  }
  if (command != IDOK && command != IDC_PASSWORD_OK) return false;
  takeNewPassword(dialog);
  return true;
}

// One try: the dialog ends with 1 for the right password, else 0.
bool checkPasswordCommand(HWND dialog, WPARAM command) {
  if (command != IDOK) return false;
  const PasswordText entry = readField(dialog, IDC_CHECKED_PASSWORD);
  EndDialog(dialog, std::strcmp(entry.text, SaverPassword) == 0 ? 1 : 0);
  return true;
}

// What both dialogs share: the focus to the first field, Cancel ends with 0.
BOOL passwordDialog(HWND dialog, UINT message, WPARAM wParam, bool (*command)(HWND, WPARAM)) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message != WM_COMMAND) return FALSE;
  if (wParam == IDCANCEL) {
    EndDialog(dialog, 0);
    return TRUE;
  }
  return command(dialog, wParam);
}

}  // namespace

BOOL PASSIN(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return passwordDialog(dialog, message, wParam, newPasswordCommand);
}

BOOL PASSCTL(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return passwordDialog(dialog, message, wParam, checkPasswordCommand);
}
