// The animation window's system menu: what is enabled, what is gray, and
// the player's own items.
#include "engine/window_parts.h"

namespace {

void setItem(HMENU menu, UINT command, bool enabled) {
  EnableMenuItem(menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

}  // namespace

// Changes the window's own copy of the system menu. The player's items are appended on each call,
// so a second call would add them twice.
void setUpSystemMenu(HWND hwnd) {
  HMENU menu = GetSystemMenu(hwnd, FALSE);
  if (!menu) return;
  setItem(menu, SC_MINIMIZE, true);
  setItem(menu, SC_CLOSE, true);
  // Maximizing is open only to the player in saver mode.
  setItem(menu, SC_MAXIMIZE, !isEditorPreview() && SaverMode);
  setItem(menu, SC_RESTORE, false);
  setItem(menu, SC_SIZE, false);
  setItem(menu, SC_NEXTWINDOW, false);
  setItem(menu, SC_PREVWINDOW, false);
  if (isEditorPreview()) return;
  if (SaverMode) {
    AppendMenu(menu, MF_STRING, IDM_PASSWORD, "Password");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  }
  AppendMenu(menu, MF_STRING, IDM_INFORMATION, "Information...");
}

// Minimize and Restore are kept opposite, so just one of them can be chosen at a time.
void showMinimisedMenu(HWND hwnd, bool minimised) {
  HMENU menu = GetSystemMenu(hwnd, FALSE);
  if (!menu) return;
  setItem(menu, SC_MINIMIZE, !minimised);
  setItem(menu, SC_RESTORE, minimised);
}
