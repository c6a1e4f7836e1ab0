// Making dialogs from templates; modal and modeless dialogs; EndDialog.
#include <algorithm>
#include <cstdio>

#include "gdi/gdi_internal.h"
#include "user/controls/control_support.h"
#include "user/dialog_internal.h"

namespace w16::user {

namespace {

// Builds dialogs from templates and runs the modal ones. createDialogFromTemplate makes the window
// hidden, then its controls, then sends WM_INITDIALOG. Each dialog's DialogState lives in this map
// under its handle; dialogState adds it while CreateWindowEx is still running, taking the
// procedure from PendingProc. runModalDialog loops until EndDialog marks that state as ended, and
// then destroys the window itself. The map's first use also registers its clearing for a window
// system reset.
std::map<WORD, DialogState>& dialogStates() {
  static std::map<WORD, DialogState> states = [] {
    onWindowSystemReset([] { dialogStates().clear(); });
    return std::map<WORD, DialogState>{};
  }();
  return states;
}

// Carries the dialog procedure into CreateWindowEx, whose messages arrive before the creator has
// the handle. It is null outside that call.
DLGPROC PendingProc = nullptr;

SIZE baseUnits() { return gdi::text::dialogBaseUnits(); }

// Horizontal units are quarters of the base width, vertical ones eighths of the base height. With
// a base of 8 by 16, x 10 and cx 50 give left 20 and right 120. The edges are scaled, not the
// sizes, so items that touch in the template still touch after rounding.
RECT toPixels(int x, int y, int cx, int cy) {
  SIZE b = baseUnits();
  return RECT{x * b.cx / 4, y * b.cy / 8, (x + cx) * b.cx / 4, (y + cy) * b.cy / 8};
}

HFONT templateFont(const DialogTemplate& dlg) {
  if (!dlg.fontSize) return HFONT();
  LOGFONT lf{};
  // Points become pixels at 96 to the inch, with 36 added to round: size 8 gives -804 / 72, that
  // is -11. The minus sign asks for character height rather than cell height.
  lf.lfHeight = -(dlg.fontSize * 96 + 36) / 72;
  lf.lfWeight = 700;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", dlg.fontFace.c_str());
  return CreateFontIndirect(&lf);
}

// Where the dialog goes: in screen coordinates, or from its owner's client
// area; kept on the screen.
POINT dialogOrigin(const DialogTemplate& dlg, HWND owner, const RECT& window) {
  RECT units = toPixels(dlg.x, dlg.y, 0, 0);
  POINT p{units.left, units.top};
  if (!(dlg.style & DS_ABSALIGN) && owner && !(dlg.style & WS_CHILD)) ClientToScreen(owner, &p);
  // A child's position is relative to its parent, so the screen limits below do not apply.
  if (dlg.style & WS_CHILD) return p;
  int w = window.right - window.left, h = window.bottom - window.top;
  // The outer max wins for a dialog wider than the screen: with 640 pixels and a width of 700 the
  // inner limit is -60, and the left edge goes to 0.
  p.x = std::max(0, std::min(p.x, GetSystemMetrics(SM_CXSCREEN) - w));
  p.y = std::max(0, std::min(p.y, GetSystemMetrics(SM_CYSCREEN) - h));
  return p;
}

HWND firstTabStop(HWND dialog) {
  for (HWND c : controlOrder(dialog))
    if ((styleOf(c) & WS_TABSTOP) && !(styleOf(c) & WS_DISABLED) && IsWindowVisible(c)) return c;
  return HWND();
}

}  // namespace

DialogState* dialogState(HWND dialog) {
  auto it = dialogStates().find(dialog.value);
  if (it != dialogStates().end()) return &it->second;
  Window* w = windowFromHandle(dialog);
  // The class name is checked so that another kind of window, asked about while a dialog is being
  // made, does not take its procedure.
  if (w && PendingProc && w->cls->name == DialogClassName) {
    // Adding to a std::map does not move its entries, so a pointer returned here stays good until
    // this dialog's entry is erased or the map is cleared.
    DialogState& s = dialogStates()[dialog.value];
    s.proc = PendingProc;
    PendingProc = nullptr;
    return &s;
  }
  return nullptr;
}

std::vector<HWND> controlOrder(HWND parent) {
  Window* p = windowFromHandle(parent);
  if (!p) return {};
  DialogState* state = dialogState(parent);
  if (!state || state->order.empty()) return p->children;
  std::vector<HWND> order;
  // Controls may have been destroyed or added since creation. If the template order is A, B, C, B
  // is gone and D is new, the result is A, C, D.
  for (HWND c : state->order)
    if (std::find(p->children.begin(), p->children.end(), c) != p->children.end()) order.push_back(c);
  for (HWND c : p->children)
    if (std::find(order.begin(), order.end(), c) == order.end()) order.push_back(c);
  return order;
}

void forgetDialogState(HWND dialog) {
  auto it = dialogStates().find(dialog.value);
  if (it == dialogStates().end()) return;
  // The font is deleted while the entry still holds its handle. Pointers from dialogState are
  // invalid once the entry is erased.
  if (it->second.font) DeleteObject(it->second.font);
  dialogStates().erase(it);
}

HWND createDialogFromTemplate(HINSTANCE instance, const DialogTemplate& dlg, HWND owner, DLGPROC proc,
                              LPARAM initParam) {
  RECT client = toPixels(0, 0, dlg.cx, dlg.cy);
  // The dialog stays hidden until its controls exist and WM_INITDIALOG has been handled; the
  // template's own style decides at the end whether it is shown.
  DWORD style = dlg.style & ~WS_VISIBLE;
  DWORD exStyle = (dlg.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0;
  if ((dlg.style & DS_MODALFRAME) && !(style & WS_CHILD)) style |= WS_DLGFRAME;
  RECT window = client;
  AdjustWindowRectEx(&window, style, FALSE, exStyle);
  // Moved to 0,0 so that right and bottom are the width and height: -3,-3,203,103 becomes
  // 0,0,206,106.
  window = offsetRect(window, -window.left, -window.top);
  POINT at = dialogOrigin(dlg, owner, window);
  PendingProc = proc;
  HWND hwnd = CreateWindowEx(exStyle, DialogClassName, dlg.caption.c_str(), style, at.x, at.y, window.right,
                             window.bottom, owner, HMENU(), instance, nullptr);
  // Cleared here too, in case creation failed before dialogState took it; the next dialog would
  // otherwise get the wrong procedure.
  PendingProc = nullptr;
  if (!hwnd) return HWND();
  DialogState* state = dialogState(hwnd);
  state->font = templateFont(dlg);
  for (const DialogItemTemplate& item : dlg.items) {
    RECT r = toPixels(item.x, item.y, item.cx, item.cy);
    HWND control =
        CreateWindowEx(0, item.className.c_str(), item.text.c_str(), item.style, r.left, r.top,
                       r.right - r.left, r.bottom - r.top, hwnd, HMENU(WORD(item.id)), instance, nullptr);
    if (!control) {
      std::fprintf(stderr, "velumo: dialog item %d of class %s cannot be made\n", item.id,
                   item.className.c_str());
      DestroyWindow(hwnd);
      return HWND();
    }
    state->order.push_back(control);
    bool button = item.className == "BUTTON";
    // The low four bits give the button type only for buttons; other classes use them for other
    // things, hence the class test.
    if ((item.style & 0x0F) == BS_DEFPUSHBUTTON && button) state->defId = WORD(item.id);

    if (state->font) SendMessage(control, WM_SETFONT, state->font.value, 0);
  }
  // Siblings above clip those below, so group boxes go under what they frame.
  for (HWND control : state->order)
    if (isControlOf(control, "BUTTON") && (styleOf(control) & 0x0F) == BS_GROUPBOX)
      SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
  if (state->font) SendMessage(hwnd, WM_SETFONT, state->font.value, 0);
  HWND first = firstTabStop(hwnd);
  // A nonzero answer asks for the default focus. The handler may also have destroyed the dialog,
  // so the handle is tested before use.
  if (SendMessage(hwnd, WM_INITDIALOG, first.value, initParam) && IsWindow(hwnd)) {
    // Searched again, because the handler may have disabled or hidden the first choice.
    if (HWND f = firstTabStop(hwnd)) setDialogFocus(hwnd, f);
  }
  if (!IsWindow(hwnd)) return HWND();
  if (dlg.style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOWNORMAL);
  return hwnd;
}

}  // namespace w16::user

using namespace w16::user;

namespace {

HWND modelessDialog(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
  auto dlg = loadDialogTemplate(name);
  if (!dlg) return HWND();
  return createDialogFromTemplate(instance, *dlg, owner, proc, param);
}

// The other top-level windows a system-modal dialog disables while it runs.
std::vector<HWND> disableOthers(HWND dialog) {
  // Only windows that were enabled are listed, so those already disabled stay so when the list is
  // enabled again.
  std::vector<HWND> disabled;
  for (HWND top : desktopWindow().children)
    if (top != dialog && IsWindowEnabled(top)) {
      EnableWindow(top, FALSE);
      disabled.push_back(top);
    }
  return disabled;
}

}  // namespace

int w16::user::runModalDialog(HINSTANCE instance, const DialogTemplate& dlg, HWND owner, DLGPROC dialogProc,
                              LPARAM initParam, bool stallEnds) {
  if (owner) owner = topLevelOf(owner);
  // An owner that was disabled beforehand, perhaps by an outer dialog, must not be enabled at the
  // end.
  bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  // Disabling the owner takes the focus from its controls; it comes back after.
  HWND ownerFocus = GetFocus();
  if (!owner || (ownerFocus != owner && !IsChild(owner, ownerFocus))) ownerFocus = HWND();
  DialogTemplate modal = dlg;
  // As a child the dialog would be shut off together with its disabled owner.
  modal.style &= ~WS_CHILD;
  HWND dialog = createDialogFromTemplate(instance, modal, owner, dialogProc, initParam);
  if (!dialog) return -1;
  DialogState* state = dialogState(dialog);
  // Done only once the dialog exists, so the failure return above leaves the owner enabled.
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  std::vector<HWND> disabled;
  if (modal.style & DS_SYSMODAL) disabled = disableOthers(dialog);
  // The WM_INITDIALOG handler may already have called EndDialog; the dialog is then never shown.
  if (!state->ended) {
    ShowWindow(dialog, SW_SHOWNORMAL);
    UpdateWindow(dialog);
  }
  bool stall = false;
  runModalLoop(
      [dialog] {
        // Looked up each time round, since a message may destroy the dialog and its state; a
        // missing state ends the loop.
        DialogState* s = dialogState(dialog);
        return !s || s->ended;
      },
      [dialog](MSG& msg) { return IsDialogMessage(dialog, &msg) != 0; }, &stall);
  // A stall ends the dialog as EndDialog would: hidden before its owner is
  // enabled again, so the owner sees no dialog of its own still open.
  if (stall && IsWindow(dialog)) EndDialog(dialog, -1);
  state = dialogState(dialog);
  int result = state ? state->result : -1;
  // Windows are enabled before the dialog is destroyed, so that the activation can go back to the
  // owner.
  for (HWND h : disabled) EnableWindow(h, TRUE);
  if (ownerWasEnabled) EnableWindow(owner, TRUE);
  if (IsWindow(dialog)) {
    if (owner && GetActiveWindow() == dialog) SetActiveWindow(owner);
    DestroyWindow(dialog);
  }
  if (owner && IsWindow(owner) && !GetActiveWindow()) SetActiveWindow(owner);
  if (ownerFocus && IsWindow(ownerFocus) && GetActiveWindow() == owner) SetFocus(ownerFocus);
  // The stall policy comes last, when the owner is enabled and the dialog is gone.
  if (stall && !stallEnds) stalled();
  return result;
}

int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc,
                   LPARAM initParam) {
  auto dlg = loadDialogTemplate(templateName);
  if (!dlg) return -1;
  return runModalDialog(instance, *dlg, owner, dialogProc, initParam);
}

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc) {
  return DialogBoxParam(instance, templateName, owner, dialogProc, 0);
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc,
                       LPARAM initParam) {
  return modelessDialog(instance, templateName, owner, dialogProc, initParam);
}

HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc) {
  return modelessDialog(instance, templateName, owner, dialogProc, 0);
}

void EndDialog(HWND dialog, int result) {
  DialogState* state = dialogState(dialog);
  if (!state) return;
  // This only marks and hides: the modal loop sees the flag and runModalDialog destroys the
  // window. A modeless dialog stays in existence, hidden.
  state->ended = true;
  state->result = result;
  ShowWindow(dialog, SW_HIDE);
}

void MapDialogRect(HWND, RECT* rect) {
  // toPixels takes a position and a size, so the differences are passed. The system base units are
  // used whatever the dialog's font.
  if (!rect) return;
  *rect = toPixels(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
}

LONG GetDialogBaseUnits() {
  SIZE b = w16::gdi::text::dialogBaseUnits();
  return MAKELONG(WORD(b.cx), WORD(b.cy));
}
