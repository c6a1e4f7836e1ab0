// The dialog manager inside: the state of each dialog window, and what the
// dialog files share.
#pragma once

#include "user/resource_templates.h"
#include "user/window_internal.h"

namespace w16::user {

struct DialogState {
  DLGPROC proc = nullptr;
  bool ended = false;
  int result = 0;
  WORD defId = IDOK;
  HWND savedFocus;          // the control that had the focus when the dialog lost it
  HFONT font;               // made for the template's font statement; deleted with the dialog
  std::vector<HWND> order;  // the controls in template order (group boxes sit lowest on the screen)
};

// Null for a window that is not a dialog.
DialogState* dialogState(HWND dialog);
// Drops it (and the template's font) when the dialog window goes.
void forgetDialogState(HWND dialog);

// The dialog window class's name.
constexpr const char* DialogClassName = "#32770";
// The class itself, for the system class lookup.
std::shared_ptr<WindowClass> dialogClass();

// Creates the dialog from a template, sends WM_INITDIALOG and sets the
// focus; null (with the reason on stderr) when a control cannot be made.
HWND createDialogFromTemplate(HINSTANCE instance, const DialogTemplate& dlg, HWND owner, DLGPROC proc,
                              LPARAM initParam);

// Runs a modal dialog: the owner disabled meanwhile, re-enabled and
// activated after; the result EndDialog gave, -1 when it cannot be made.
// A stall ends the dialog with -1; unless stallEnds, the stall policy
// (backend.h) runs then, once the windows are tidy again.
int runModalDialog(HINSTANCE instance, const DialogTemplate& dlg, HWND owner, DLGPROC proc, LPARAM initParam,
                   bool stallEnds = false);

// Moves the focus to a control as the dialog manager does: an edit's text
// selected, the default push button following it.
void setDialogFocus(HWND dialog, HWND control);
// The push button that Enter presses now reflects the focus.
void updateDefaultButton(HWND dialog, HWND focus);

// A parent's controls in the order that Tab and groups follow: a dialog's
// template order (with controls added later at the end), otherwise the
// window order.
std::vector<HWND> controlOrder(HWND parent);

// Whether hwnd is a control of this class (upper-case class name).
bool isControlOf(HWND hwnd, std::string_view className);

}  // namespace w16::user
