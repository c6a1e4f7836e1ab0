// The Task List ("Switch To..." in a system menu, Ctrl+Esc): the desktop's
// top-level windows, to switch to or end, and the arrangements of windows
// and icons.
#include <string>
#include <variant>
#include <vector>

#include "user/dialog_internal.h"
#include "user/resource_templates.h"
#include "user/window_ops.h"

namespace w16::user {
namespace {

// These must agree with the ids written as numbers in Template. Its buttons 1 and 2 are IDOK and
// IDCANCEL.
constexpr int IdList = 100, IdEndTask = 101, IdCascade = 102, IdTile = 103, IdArrange = 104;

constexpr const char* Template =
    "caption \"Task List\"\n"
    "style WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME\n"
    "size 184 100\n"
    "LISTBOX 100 \"\" 6 6 172 54 WS_BORDER | WS_VSCROLL | LBS_NOTIFY | WS_TABSTOP\n"
    "BUTTON 1 \"&Switch To\" 6 64 54 14 BS_DEFPUSHBUTTON | WS_TABSTOP\n"
    "BUTTON 101 \"&End Task\" 65 64 54 14 BS_PUSHBUTTON | WS_TABSTOP\n"
    "BUTTON 2 \"Cancel\" 124 64 54 14 BS_PUSHBUTTON | WS_TABSTOP\n"
    "BUTTON 102 \"&Cascade\" 6 82 54 14 BS_PUSHBUTTON | WS_TABSTOP\n"
    "BUTTON 103 \"&Tile\" 65 82 54 14 BS_PUSHBUTTON | WS_TABSTOP\n"
    "BUTTON 104 \"&Arrange Icons\" 124 82 54 14 BS_PUSHBUTTON | WS_TABSTOP\n";

// Showing keeps a second list from opening while the modal one runs. Dialog is set in
// WM_INITDIALOG and lets tasks() leave the list's own window out.
bool Showing = false;
HWND Dialog;

// The windows a person can switch to: visible, titled, top-level, in
// z-order; never the Task List itself.
std::vector<HWND> tasks() {
  std::vector<HWND> list;
  for (HWND h : desktopWindow().children) {
    Window* w = windowFromHandle(h);
    // A window whose owner still exists is left out, so an application's dialogs do not appear
    // beside its main window.
    if (!w || h == Dialog || !(w->style & WS_VISIBLE) || w->title.empty() || windowFromHandle(w->owner))
      continue;
    list.push_back(h);
  }
  return list;
}

// Picks the icons (true) or the other windows (false), still in z-order. The handles come straight
// from tasks(), which has already resolved each one, so there is no null test.
std::vector<HWND> openWindows(bool minimised) {
  std::vector<HWND> list;
  for (HWND h : tasks())
    if (bool(windowFromHandle(h)->style & WS_MINIMIZE) == minimised) list.push_back(h);
  return list;
}

void switchTo(HWND h) {
  // The window may have gone while the list was open, or nothing was chosen.
  if (!IsWindow(h)) return;
  if (IsIconic(h)) SendMessage(h, WM_SYSCOMMAND, SC_RESTORE, 0);
  SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetActiveWindow(h);
}

// Windows without a sizing frame are moved by the arrangements but keep their size.
bool sizable(HWND h) { return (GetWindowLong(h, GWL_STYLE) & WS_THICKFRAME) != 0; }

// Each window a caption lower and to the right of the one behind it; the
// frontmost stays in front.
void cascade() {
  std::vector<HWND> windows = openWindows(false);
  const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
  const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
  int n = 0;
  // Goes from the back to the front, so the rearmost window gets offset 0 and the frontmost the
  // last step. SWP_NOZORDER keeps the stacking itself unchanged.
  for (auto it = windows.rbegin(); it != windows.rend(); ++it, ++n) {
    if (IsZoomed(*it)) ShowWindow(*it, SW_RESTORE);
    // Starts again at the corner before windows slide off the screen. With a step of 24 and a
    // height of 480, the offsets run from 0 to 216 and the eleventh window is back at 0. Taking at
    // least step as the divisor keeps it from being zero.
    int offset = (n * step) % std::max(step, cy / 2);
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (sizable(*it) ? 0 : SWP_NOSIZE);
    SetWindowPos(*it, HWND(), offset, offset, cx * 3 / 4, cy * 3 / 4, flags);
  }
}

// The windows side by side in a grid over the screen above the icons.
void tile() {
  std::vector<HWND> windows = openWindows(false);
  if (windows.empty()) return;
  const int n = int(windows.size());
  int columns = 1;
  while (columns * columns < n) ++columns;
  // The smallest square that holds n windows gives the columns, and the rows are rounded up: 5
  // windows make 3 columns and 2 rows, with one cell left empty.
  const int rows = (n + columns - 1) / columns;
  const int cx = GetSystemMetrics(SM_CXSCREEN);
  // The strip for icons is set aside only if some window is minimised.
  const int cy =
      GetSystemMetrics(SM_CYSCREEN) - (openWindows(true).empty() ? 0 : GetSystemMetrics(SM_CYICONSPACING));
  for (int i = 0; i < n; ++i) {
    HWND h = windows[std::size_t(i)];
    if (IsZoomed(h)) ShowWindow(h, SW_RESTORE);
    int col = i % columns, row = i / columns;
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (sizable(h) ? 0 : SWP_NOSIZE);
    // Multiplying before dividing spreads the rounding: 3 columns on 640 pixels start at 0, 213
    // and 426.
    SetWindowPos(h, HWND(), col * cx / columns, row * cy / rows, cx / columns, cy / rows, flags);
  }
}

// The icons in a row along the bottom, in z-order, from the left.
void arrangeIcons() {
  const int spacing = GetSystemMetrics(SM_CXICONSPACING);
  const int y = GetSystemMetrics(SM_CYSCREEN) - GetSystemMetrics(SM_CYICONSPACING) - 6;
  // Each slot is 72 wide with a 32 pixel icon centred in it, so the icons start at x = 20, 92, 164
  // and so on.
  int slot = 0;
  for (HWND h : openWindows(true))
    SetWindowPos(h, HWND(), slot++ * spacing + (spacing - GetSystemMetrics(SM_CXICON)) / 2, y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL TASKLISTPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND list = GetDlgItem(dialog, IdList);
  switch (message) {
    case WM_INITDIALOG: {
      // Must come before tasks() is called below.
      Dialog = dialog;
      RECT r;
      GetWindowRect(dialog, &r);
      SetWindowPos(dialog, HWND(), (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2,
                   (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 3, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      for (HWND h : tasks()) {
        const std::string& title = windowFromHandle(h)->title;
        int at = int(SendMessage(list, LB_ADDSTRING, 0, PtrToLParam(title.c_str())));
        // The handle travels as item data, so a choice is resolved through its row and not by
        // title, which several windows may share.
        SendMessage(list, LB_SETITEMDATA, WPARAM(at), LPARAM(h.value));
      }
      SendMessage(list, LB_SETCURSEL, 0, 0);
      return TRUE;
    }
    case WM_COMMAND: {
      int id = int(wParam);
      int at = int(SendMessage(list, LB_GETCURSEL, 0, 0));
      // A negative index means no selection and gives a null handle, which the IsWindow tests
      // below turn into no action.
      HWND chosen = at >= 0 ? HWND(WORD(SendMessage(list, LB_GETITEMDATA, WPARAM(at), 0))) : HWND();
      // The list box reports other events under the same id, such as a change of selection; only a
      // double click counts as a choice.
      if (id == IdList && HIWORD(DWORD(lParam)) != LBN_DBLCLK) return FALSE;
      switch (id) {
        case IdList:  // a double click on a name
        case IDOK:
          // The choice was read from the list box above, before the dialog is ended. Dialog still
          // holds this window during the actions, so cascade and tile pass over it.
          EndDialog(dialog, 0);
          switchTo(chosen);
          return TRUE;
        case IdEndTask:
          EndDialog(dialog, 0);
          // Posted, not sent, so this procedure returns without waiting for the other window to
          // close.
          if (IsWindow(chosen)) PostMessage(chosen, WM_SYSCOMMAND, SC_CLOSE, 0);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        case IdCascade:
          EndDialog(dialog, 0);
          cascade();
          return TRUE;
        case IdTile:
          EndDialog(dialog, 0);
          tile();
          return TRUE;
        case IdArrange:
          EndDialog(dialog, 0);
          arrangeIcons();
          return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}

}  // namespace

void showTaskList(HWND owner) {
  if (Showing) return;
  auto parsed = parseDialogTemplate(Template);
  const DialogTemplate* dlg = std::get_if<DialogTemplate>(&parsed);
  if (!dlg) return;
  Showing = true;
  // Modal: the call returns once the dialog has ended, and only then are the two variables
  // cleared.
  runModalDialog(HINSTANCE(), *dlg, owner, TASKLISTPROC, 0);
  Showing = false;
  Dialog = HWND();
}

}  // namespace w16::user
