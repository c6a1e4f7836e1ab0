// The dialog manager's keyboard: Tab, arrows within groups, Enter, Escape
// and mnemonics; the default push button following the focus.
#include <cctype>

#include "user/controls/control_support.h"
#include "user/dialog_internal.h"
#include "user/menu_internal.h"

namespace w16::user {

namespace {

// Turns a dialog's keyboard messages into focus moves, button presses and WM_COMMAND.
// IsDialogMessage asks the control a message is addressed to which keys it wants for itself, then
// tries keyDown or useMnemonic; what neither uses up is translated and dispatched there, so after
// TRUE the caller must not dispatch it again. The focus moves of these handlers go through
// setDialogFocus, which also has updateDefaultButton mark the default push button anew. Tab, group
// and mnemonic searches all walk the list that controlOrder returns.
std::vector<HWND> controlsOf(HWND dialog) { return controlOrder(dialog); }

bool usable(HWND c) { return IsWindowVisible(c) && IsWindowEnabled(c); }

// With a message at hand the control can answer for that very key; without one it describes itself
// in general.
LRESULT dialogCode(HWND control, const MSG* msg = nullptr) {
  return SendMessage(control, WM_GETDLGCODE, msg ? msg->wParam : 0, msg ? PtrToLParam(msg) : 0);
}

bool isPushButton(HWND c) { return dialogCode(c) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON); }

// Presses a button as the space bar does.
void pressButton(HWND button) {
  SendMessage(button, WM_KEYDOWN, VK_SPACE, 0);
  SendMessage(button, WM_KEYUP, VK_SPACE, 0);
}

// A control whose mnemonic is c, after the focus (wrapping); null for none.
HWND controlWithMnemonic(HWND dialog, char c) {
  std::vector<HWND> controls = controlsOf(dialog);
  if (controls.empty()) return HWND();
  char want = char(std::toupper(static_cast<unsigned char>(c)));
  std::size_t start = 0;
  HWND focus = GetFocus();
  // The search begins one past the focus: with the focus at 2 of 5 controls it tries 3, 4, 0, 1,
  // 2, so controls sharing a letter take turns.
  for (std::size_t i = 0; i < controls.size(); ++i)
    if (controls[i] == focus) start = i + 1;
  for (std::size_t n = 0; n < controls.size(); ++n) {
    HWND h = controls[(start + n) % controls.size()];
    // The SS_NOPREFIX bit has this meaning for static controls alone, hence the class check beside
    // it.
    if (!usable(h) || (styleOf(h) & SS_NOPREFIX && isControlOf(h, "STATIC"))) continue;
    // The text of these controls is content, so an ampersand in it marks no mnemonic.
    if (isControlOf(h, "EDIT") || isControlOf(h, "LISTBOX") || isControlOf(h, "COMBOBOX")) continue;
    if (mnemonicOf(textOf(h)) == want) return h;
  }
  return HWND();
}

bool useMnemonic(HWND dialog, char c) {
  HWND target = controlWithMnemonic(dialog, c);
  if (!target) return false;
  if (dialogCode(target) & DLGC_STATIC) {
    // A label gives the focus to the control after it.
    std::vector<HWND> controls = controlsOf(dialog);
    bool after = false;
    for (HWND h : controls) {
      if (after && usable(h) && !(dialogCode(h) & DLGC_STATIC)) {
        setDialogFocus(dialog, h);
        return true;
      }
      if (h == target) after = true;
    }
    // The label matched, so the character is used up even when no control after it can take the
    // focus.
    return true;
  }
  setDialogFocus(dialog, target);
  pressButton(target);
  return true;
}

bool keyDown(HWND dialog, const MSG& msg, LRESULT code) {
  HWND target = msg.hwnd;
  bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  if (code & DLGC_WANTALLKEYS) return false;
  switch (msg.wParam) {
    case VK_TAB: {
      if (code & DLGC_WANTTAB) return false;
      // A null start makes Tab find the first tab stop and Shift+Tab the last.
      if (HWND next = GetNextDlgTabItem(dialog, target == dialog ? HWND() : target, shift))
        setDialogFocus(dialog, next);
      return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      if (code & DLGC_WANTARROWS) return false;
      if (target == dialog) return true;
      bool previous = msg.wParam == VK_LEFT || msg.wParam == VK_UP;
      HWND next = GetNextDlgGroupItem(dialog, target, previous);
      if (next && next != target) {
        setDialogFocus(dialog, next);
        if (dialogCode(next) & DLGC_RADIOBUTTON) pressButton(next);
      }
      return true;
    }
    case VK_RETURN: {
      if (ctrl && isControlOf(target, "EDIT") && (styleOf(target) & ES_MULTILINE)) {
        SendMessage(target, WM_CHAR, '\n', 0);
        return true;
      }
      WORD id = IDOK;
      // A focused push button answers Enter with its own id; otherwise the dialog's default id
      // counts, or IDOK when it reports none.
      if (target != dialog && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        id = WORD(GetDlgCtrlID(target));
      } else {
        LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
        if (HIWORD(DWORD(def)) == DC_HASDEFID) id = LOWORD(DWORD(def));
      }
      // The cast restores the sign of a negative id: 0xFFFF looks up control -1.
      HWND button = GetDlgItem(dialog, std::int16_t(id));
      if (button && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return true;
      }
      // Sent even when no such button exists, with a null handle in lParam, so a dialog without an
      // OK button still hears of Enter.
      SendMessage(dialog, WM_COMMAND, id, MAKELPARAM(button.value, BN_CLICKED));
      return true;
    }
    case VK_ESCAPE: {
      HWND cancel = GetDlgItem(dialog, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel)) return true;
      SendMessage(dialog, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel.value, BN_CLICKED));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

void setDialogFocus(HWND dialog, HWND control) {
  if (!control) return;
  // Selects the whole text, so that typing replaces it.
  if (dialogCode(control) & DLGC_HASSETSEL) SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  SetFocus(control);
  // The focus is read again because a handler may have moved it on during SetFocus.
  updateDefaultButton(dialog, GetFocus());
}

void updateDefaultButton(HWND dialog, HWND focus) {
  DialogState* state = dialogState(dialog);
  if (!state) return;
  // While the focus is on anything but a push button, the mark goes back to the dialog's own
  // default button.
  HWND target = (focus && IsChild(dialog, focus) && isControlOf(focus, "BUTTON") && isPushButton(focus))
                    ? focus
                    : GetDlgItem(dialog, std::int16_t(state->defId));
  for (HWND c : controlsOf(dialog)) {
    if (!isControlOf(c, "BUTTON")) continue;
    DWORD kind = styleOf(c) & 0x0F;
    // Check boxes, radio buttons and other kinds must keep their style, so they are passed over.
    if (kind != BS_PUSHBUTTON && kind != BS_DEFPUSHBUTTON) continue;
    DWORD want = c == target ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    if (kind != want) SendMessage(c, BM_SETSTYLE, WPARAM(want), TRUE);
  }
}

}  // namespace w16::user

using namespace w16::user;

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> controls = controlsOf(dialog);
  int n = int(controls.size());
  if (n == 0) return HWND();
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (controls[std::size_t(i)] == control) at = i;
  if (at < 0) at = previous ? 0 : n - 1;
  for (int step = 1; step <= n; ++step) {
    // The added n repairs a negative remainder: of 4 controls, one step back from 0 gives -1, then
    // 3. The last step reaches the start itself.
    int i = ((at + (previous ? -step : step)) % n + n) % n;
    HWND h = controls[std::size_t(i)];
    if ((styleOf(h) & WS_TABSTOP) && usable(h)) return h;
  }
  return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> controls = controlsOf(dialog);
  int n = int(controls.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (controls[std::size_t(i)] == control) at = i;
  if (at < 0) return control;
  // A group runs from a WS_GROUP control up to the next one: with the style on 1 and 4, control 2
  // lies in the group 1 to 3.
  int first = at;
  while (first > 0 && !(styleOf(controls[std::size_t(first)]) & WS_GROUP)) --first;
  int last = at;
  while (last + 1 < n && !(styleOf(controls[std::size_t(last + 1)]) & WS_GROUP)) ++last;
  int size = last - first + 1;
  for (int step = 1; step < size; ++step) {
    int i = first + (((at - first) + (previous ? -step : step)) % size + size) % size;
    if (usable(controls[std::size_t(i)])) return controls[std::size_t(i)];
  }
  return control;
}

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
  if (!msg || !IsWindow(dialog)) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  HWND target = msg->hwnd;
  LRESULT code = target != dialog ? dialogCode(target, msg) : 0;
  switch (msg->message) {
    case WM_KEYDOWN:
      if (keyDown(dialog, *msg, code)) return TRUE;
      break;
    case WM_CHAR:
      if (!(code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) && msg->wParam > ' ' &&
          useMnemonic(dialog, char(msg->wParam)))
        return TRUE;
      break;
    case WM_SYSCHAR:
      if (useMnemonic(dialog, char(msg->wParam))) {
        suppressNextMenuKey();
        return TRUE;
      }
      break;
    default:
      break;
  }
  // A click or a handler can move the focus without setDialogFocus, so it is compared across the
  // dispatch, which may also have destroyed the dialog.
  HWND before = GetFocus();
  TranslateMessage(msg);
  DispatchMessage(msg);
  HWND after = GetFocus();
  if (after != before && IsWindow(dialog) && after && IsChild(dialog, after))
    updateDefaultButton(dialog, after);
  return TRUE;
}
