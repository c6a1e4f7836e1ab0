// The dialog window class: DefDlgProc calls the dialog procedure first and
// does the dialog's default handling for what it leaves.
#include "user/controls/control_support.h"
#include "user/dialog_internal.h"

namespace w16::user {

namespace {

// Messages whose answer is the dialog procedure's own return value.
bool returnsDirectly(UINT message) {
  switch (message) {
    case WM_CTLCOLOR:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_INITDIALOG:
      return true;
    default:
      return false;
  }
}

// A nonzero low word of lParam means that wParam is the control's handle; otherwise wParam is a
// direction, nonzero for backwards.
HWND nextForMessage(HWND dialog, WPARAM wParam, LPARAM lParam) {
  if (LOWORD(DWORD(lParam))) return HWND(WORD(wParam));
  return GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
}

// The control that last had the focus, else the first tab stop; a dialog
// without either keeps the focus itself, so that Enter and Escape still work.
void restoreFocus(HWND dialog, DialogState* state) {
  // The saved control may have been destroyed while the dialog was inactive. Plain SetFocus leaves
  // the selection in an edit control as the user left it.
  if (state && state->savedFocus && IsWindow(state->savedFocus))
    SetFocus(state->savedFocus);
  else if (HWND first = GetNextDlgTabItem(dialog, HWND(), FALSE))
    setDialogFocus(dialog, first);
  else if (GetFocus() != dialog && !IsChild(dialog, GetFocus()))
    SetFocus(dialog);
}

LRESULT defaultHandling(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState* state = dialogState(dialog);
  switch (message) {
    case WM_ERASEBKGND: {
      HDC dc = HDC(wParam);
      // The dialog procedure can choose the background here: WM_CTLCOLOR is among the messages of
      // returnsDirectly, so its brush comes back as the return value.
      HBRUSH brush =
          HBRUSH(WORD(SendMessage(dialog, WM_CTLCOLOR, wParam, MAKELPARAM(dialog.value, CTLCOLOR_DLG))));
      if (!brush) brush = handle_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
      RECT r = clientRectOf(dialog);
      FillRect(dc, &r, brush);
      return 1;
    }
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(dialog, IDCANCEL);
      // A disabled Cancel button blocks closing, a missing one does not. The command is posted, so
      // it is handled after WM_CLOSE has returned.
      if (!cancel || IsWindowEnabled(cancel))
        PostMessage(dialog, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel.value, BN_CLICKED));
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        // A focus outside the dialog is not recorded and leaves the earlier choice in place for
        // restoreFocus.
        if (state && focus && IsChild(dialog, focus)) state->savedFocus = focus;
      } else {
        restoreFocus(dialog, state);
      }
      return 0;
    case WM_SETFOCUS:
      restoreFocus(dialog, state);
      return 0;
    case WM_NEXTDLGCTL:
      if (HWND next = nextForMessage(dialog, wParam, lParam)) setDialogFocus(dialog, next);
      return 0;
    case DM_GETDEFID:
      // DC_HASDEFID in the high word lets keyDown tell a real id from the plain 0 of a dialog
      // without state.
      return state ? MAKELRESULT(state->defId, DC_HASDEFID) : 0;
    case DM_SETDEFID:
      if (state) {
        state->defId = wParam;
        updateDefaultButton(dialog, GetFocus());
      }
      return TRUE;
    case WM_GETFONT:
      return state ? state->font.value : 0;
    case WM_SHOWWINDOW:
      // When the dialog is shown with the focus elsewhere, the first tab stop is noted for
      // restoreFocus to use.
      if (wParam && state && !state->savedFocus)
        if (HWND f = GetFocus(); !f || !IsChild(dialog, f))
          if (HWND first = GetNextDlgTabItem(dialog, HWND(), FALSE)) state->savedFocus = first;
      return DefWindowProc(dialog, message, wParam, lParam);
    case WM_NCDESTROY:
      forgetDialogState(dialog);
      return 0;
    default:
      return DefWindowProc(dialog, message, wParam, lParam);
  }
}

}  // namespace

std::shared_ptr<WindowClass> dialogClass() {
  static std::shared_ptr<WindowClass> cls = [] {
    auto c = std::make_shared<WindowClass>();
    c->name = DialogClassName;
    c->proc = DefDlgProc;
    c->style = CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS;
    c->wndExtra = DLGWINDOWEXTRA;
    c->cursor = LoadCursor(HINSTANCE(), IDC_ARROW);
    return c;
  }();
  return cls;
}

bool isControlOf(HWND hwnd, std::string_view className) {
  Window* w = windowFromHandle(hwnd);
  // The comparison is exact, case included; a handle without a window belongs to no class.
  return w && w->cls->name == className;
}

}  // namespace w16::user

using namespace w16::user;

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState* state = dialogState(dialog);
  if (state && state->proc) {
    // Cleared before each call, so that a procedure which handles a message without setting a
    // result does not return that of an earlier one.
    SetWindowLong(dialog, DWL_MSGRESULT, 0);
    BOOL handled = state->proc(dialog, message, wParam, lParam);
    // This is the window's last message, so the state goes whatever the procedure answered.
    if (message == WM_NCDESTROY) {
      forgetDialogState(dialog);
      return 0;
    }
    if (returnsDirectly(message)) {
      // FALSE from WM_INITDIALOG is an answer in itself and is returned; for the other messages
      // here zero asks for the default handling.
      if (handled || message == WM_INITDIALOG) return handled;
    } else if (handled) {
      // The procedure may have destroyed its own dialog, and then there is no window to read the
      // result from.
      return IsWindow(dialog) ? GetWindowLong(dialog, DWL_MSGRESULT) : 0;
    }
    if (!IsWindow(dialog)) return 0;
  }
  return defaultHandling(dialog, message, wParam, lParam);
}
