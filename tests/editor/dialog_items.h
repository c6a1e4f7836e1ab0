// Reading a dialog's items while a test drives it.
#pragma once

#include <w16/w16.h>

#include <string>

inline std::string itemText(HWND dialog, int id) {
  char text[80] = "";
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}
inline bool enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)); }
inline bool isChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) != 0; }
