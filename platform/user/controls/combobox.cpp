// The COMBOBOX class as a drop-down list: a face showing the chosen item
// and a list box that drops below it.
#include "user/controls/control_support.h"
#include "user/controls/list_support.h"

namespace w16::user {

namespace {

// Runs a drop-down list as two windows: the face, whose procedure is here, and a popup LISTBOX
// made in WM_CREATE and destroyed in WM_DESTROY. The items and the choice live in the list's
// model, from which the face reads its text. CB_ messages with a list counterpart are translated
// and sent on to the list. While the list is down the face holds the mouse capture and passes on
// what falls over the list. Changes of choice end in repaint, which renews the window's title and
// draws the face at once.
struct ComboState {
  // Null until create has run and again after destroy; showList depends on that to do nothing
  // then.
  HWND list;
  // The height of the list when it is down, not of the face; create works it out.
  int dropHeight = 100;
  bool focused = false;
  bool dropped = false;
};

ControlStates<ComboState>& states() {
  static ControlStates<ComboState> s;
  return s;
}

// With a system font 16 high the face is 24 high.
int faceHeight() { return systemFontHeight() + 8; }

RECT buttonRect(HWND hwnd) {
  RECT r = clientRectOf(hwnd);
  int w = GetSystemMetrics(SM_CXVSCROLL);
  return RECT{r.right - w, r.top, r.right, r.bottom};
}

int current(const ComboState& s) {
  ListModel* m = listModelOf(s.list);
  return m ? m->current() : -1;
}

std::string currentText(const ComboState& s) {
  ListModel* m = listModelOf(s.list);
  // With nothing chosen, current is not a valid index and the face stays blank.
  if (!m || !m->valid(m->current())) return {};
  return m->item(m->current()).text;
}

void paint(HWND hwnd, ComboState& s, HDC dc) {
  RECT r = clientRectOf(hwnd);
  fillControlBackground(hwnd, dc, CTLCOLOR_EDIT);
  frameSolid(dc, r, GetSysColor(COLOR_WINDOWFRAME));
  RECT b = buttonRect(hwnd);
  fillSolid(dc, b, GetSysColor(COLOR_BTNFACE));
  frameSolid(dc, b, GetSysColor(COLOR_WINDOWFRAME));
  edge3D(dc, RECT{b.left + 1, b.top + 1, b.right - 1, b.bottom - 1}, 1, !s.dropped);
  int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
  // A triangle pointing down. LineTo leaves out its end, so the rows are 7, 5, 3 and 1 pixels
  // wide: the first covers cx - 3 to cx + 3, the last only cx.
  for (int i = 0; i < 4; ++i)
    lineSolid(dc, cx - 3 + i, cy - 1 + i, cx + 4 - i, cy - 1 + i, GetSysColor(COLOR_BTNTEXT));
  RECT field{r.left + 2, r.top + 2, b.left - 1, r.bottom - 2};
  std::string text = currentText(s);
  FontScope font(hwnd, dc);
  SetBkMode(dc, TRANSPARENT);
  if (s.focused) {
    fillSolid(dc, field, GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  // Comes after the highlight colour so that grey wins when the control is disabled.
  if (styleOf(hwnd) & WS_DISABLED) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  RECT t{field.left + 2, field.top, field.right, field.bottom};
  DrawText(dc, text.c_str(), int(text.size()), &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (s.focused) DrawFocusRect(dc, &field);
}

void repaint(HWND hwnd, ComboState& s) {
  // The title follows the choice, so code that reads the window's text gets the chosen item.
  if (Window* w = windowFromHandle(hwnd)) w->title = currentText(s);
  InvalidateRect(hwnd, nullptr, TRUE);
  // Paints now instead of waiting for the next WM_PAINT.
  UpdateWindow(hwnd);
}

void showList(HWND hwnd, ComboState& s, bool show) {
  if (s.dropped == show || !s.list) return;
  // Set before the parent is told, so a nested request to drop the list finds it already done.
  s.dropped = show;
  if (show) {
    // Sent before the list is placed and shown, which lets the parent fill it in its handler.
    notifyParent(hwnd, CBN_DROPDOWN);
    if (!s.list) return;  // the answer destroyed the combo box
    RECT r;
    GetWindowRect(hwnd, &r);
    // The list is a popup, so it is placed in screen coordinates: directly under the face and as
    // wide.
    SetWindowPos(s.list, HWND_TOP, r.left, r.bottom, r.right - r.left, s.dropHeight,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Scrolls the chosen item to the top; with no choice, current gives -1 and the list starts at
    // item 0.
    SendMessage(s.list, LB_SETTOPINDEX, WPARAM(std::max(0, current(s))), 0);
    // With the capture, a press anywhere arrives at the face, which can then close the list.
    SetCapture(hwnd);
  } else {
    if (GetCapture() == hwnd) ReleaseCapture();
    ShowWindow(s.list, SW_HIDE);
  }
  repaint(hwnd, s);
}

// Mouse input while the list is down: over the list it goes to the list.
bool forwardToList(HWND hwnd, const ComboState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  POINT p = MAKEPOINT(lParam);
  // Goes through screen coordinates, the only ones both windows share. With the face at 100,200
  // and the list at 100,224, client point 10,40 is 110,240 on the screen and 10,16 in the list,
  // its border aside.
  ClientToScreen(hwnd, &p);
  RECT lr;
  GetWindowRect(s.list, &lr);
  // False tells press that the point is outside, which closes the list.
  if (!pointInRect(lr, p)) return false;
  ScreenToClient(s.list, &p);
  SendMessage(s.list, message, wParam, MAKELPARAM(WORD(p.x), WORD(p.y)));
  return true;
}

void select(HWND hwnd, ComboState& s, int index) {
  ListModel* m = listModelOf(s.list);
  // An index out of range or already chosen ends here, so a key that moves nowhere sends no
  // CBN_SELCHANGE.
  if (!m || !m->valid(index) || index == m->current()) return;
  SendMessage(s.list, LB_SETCURSEL, WPARAM(index), 0);
  // Before the notification, so the parent finds the new text when it asks.
  repaint(hwnd, s);
  notifyParent(hwnd, CBN_SELCHANGE);
}

void keyDown(HWND hwnd, ComboState& s, WPARAM key) {
  ListModel* m = listModelOf(s.list);
  if (!m) return;
  bool alt = GetKeyState(VK_MENU) < 0;
  // F4, and Alt with either arrow, both open and close the list.
  if (key == VK_F4 || (alt && (key == VK_DOWN || key == VK_UP))) {
    showList(hwnd, s, !s.dropped);
    return;
  }
  // Both keys only close the list; Escape does not bring back the earlier choice.
  if (s.dropped && (key == VK_RETURN || key == VK_ESCAPE)) {
    showList(hwnd, s, false);
    return;
  }
  int at = m->current();
  switch (key) {
    case VK_UP:
    case VK_LEFT:
      // With nothing chosen at is -1, and the larger of 0 and -2 picks the first item.
      select(hwnd, s, std::max(0, at - 1));
      break;
    case VK_DOWN:
    case VK_RIGHT:
      select(hwnd, s, at < 0 ? 0 : std::min(m->count() - 1, at + 1));
      break;
    case VK_HOME:
      select(hwnd, s, 0);
      break;
    case VK_END:
      // In an empty list this is -1, which select turns down.
      select(hwnd, s, m->count() - 1);
      break;
    default:
      break;
  }
}

// The messages that are the list's own.
UINT listMessageFor(UINT message) {
  switch (message) {
    case CB_ADDSTRING:
      return LB_ADDSTRING;
    case CB_DELETESTRING:
      return LB_DELETESTRING;
    case CB_DIR:
      return LB_DIR;
    case CB_GETCOUNT:
      return LB_GETCOUNT;
    case CB_GETCURSEL:
      return LB_GETCURSEL;
    case CB_GETLBTEXT:
      return LB_GETTEXT;
    case CB_GETLBTEXTLEN:
      return LB_GETTEXTLEN;
    case CB_INSERTSTRING:
      return LB_INSERTSTRING;
    case CB_RESETCONTENT:
      return LB_RESETCONTENT;
    case CB_FINDSTRING:
      return LB_FINDSTRING;
    case CB_SELECTSTRING:
      return LB_SELECTSTRING;
    case CB_SETCURSEL:
      return LB_SETCURSEL;
    case CB_GETITEMDATA:
      return LB_GETITEMDATA;
    case CB_SETITEMDATA:
      return LB_SETITEMDATA;
    default:
      // Zero means no counterpart; the window procedure then falls back to DefWindowProc.
      return 0;
  }
}

// The scroll bar and border a template asks for belong to the drop-down
// list, which always has them; the face draws its own frame.
LRESULT nonClientCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  // Taken off before the default handling of WM_NCCREATE sees the style.
  if (Window* w = windowFromHandle(hwnd)) w->style &= ~(WS_VSCROLL | WS_HSCROLL | WS_BORDER);
  return DefWindowProc(hwnd, WM_NCCREATE, wParam, lParam);
}

void create(HWND hwnd, ComboState& s) {
  Window* w = windowFromHandle(hwnd);
  RECT r = clientRectOf(hwnd);
  // What the window's height leaves below the face, but at least three lines: with a font 16 high,
  // a client height of 100 gives 100 - 24 = 76, and one of 30 gives the minimum of 50 instead of
  // 6.
  s.dropHeight = std::max(r.bottom - faceHeight(), systemFontHeight() * 3 + 2);
  // A popup and not a child, so the list can reach beyond the parent's edges. Sorting is done by
  // the list, so that style is passed on.
  DWORD style = WS_POPUP | WS_BORDER | WS_VSCROLL | ((w->style & CBS_SORT) ? LBS_SORT : 0);
  s.list =
      CreateWindow("LISTBOX", "", style, 0, 0, r.right, s.dropHeight, hwnd, HMENU(), w->instance, nullptr);
  makeComboList(s.list, hwnd);
  // Shrinks the window to its face; this must follow the reading of the full height above.
  SetWindowPos(hwnd, HWND(), 0, 0, w->rect.right - w->rect.left, faceHeight(),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void destroy(ComboState& s) {
  if (s.list) DestroyWindow(s.list);
  // Cleared so that a late message does not use the destroyed list.
  s.list = HWND();
}

LRESULT dialogCode(const ComboState& s) {
  // While the list is down, Enter and Escape must come here to close it instead of ending the
  // dialog.
  return s.dropped ? DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS : DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void focus(HWND hwnd, ComboState& s, bool gained) {
  s.focused = gained;
  // The list cannot stay down without the focus, and closing it also gives back the capture.
  if (!gained) showList(hwnd, s, false);
  repaint(hwnd, s);
  notifyParent(hwnd, gained ? CBN_SETFOCUS : CBN_KILLFOCUS);
}

// A press on the face drops the list; while it is down, a press goes to the
// list, or outside it closes it.
void press(HWND hwnd, ComboState& s, WPARAM wParam, LPARAM lParam) {
  if (s.dropped) {
    if (!forwardToList(hwnd, s, WM_LBUTTONDOWN, wParam, lParam)) showList(hwnd, s, false);
    return;
  }
  if (GetFocus() != hwnd) SetFocus(hwnd);
  showList(hwnd, s, true);
}

// A character chooses the next item it starts.
void character(HWND hwnd, ComboState& s, WPARAM c) {
  ListModel* m = listModelOf(s.list);
  // Control characters such as Enter and Escape arrive as characters too and must not start a
  // search.
  if (!m || c < 0x20) return;
  char prefix[2] = {char(c), 0};
  // The search is given the current item, so typing the same letter again moves on to the next
  // match.
  int found = m->find(m->current(), prefix);
  if (found >= 0) select(hwnd, s, found);
}

// What the drop-down list tells.
void listTold(HWND hwnd, ComboState& s, WPARAM what) {
  // The list has already changed its choice, so only the face and the parent are left to tell;
  // select would see an equal index and do nothing.
  if (what == LBN_SELCHANGE) {
    repaint(hwnd, s);
    notifyParent(hwnd, CBN_SELCHANGE);
  } else if (what == ComboListClosed || what == LBN_DBLCLK) {
    showList(hwnd, s, false);
  }
}

// A message that is the list's own, handed to it; the face shows what changed.
LRESULT toList(HWND hwnd, ComboState& s, UINT message, UINT lb, WPARAM wParam, LPARAM lParam) {
  LRESULT r = SendMessage(s.list, lb, wParam, lParam);
  if (r == LB_ERRSPACE) r = CB_ERRSPACE;
  // These only ask, so they cause no repaint. The others may have changed the choice or its text.
  if (message != CB_GETCOUNT && message != CB_GETLBTEXT && message != CB_GETLBTEXTLEN &&
      message != CB_GETCURSEL && message != CB_FINDSTRING && message != CB_GETITEMDATA)
    repaint(hwnd, s);
  return r;
}

}  // namespace

// A null handle for a window without combo box state.
HWND comboListOf(HWND combo) {
  ComboState* s = states().find(combo);
  return s ? s->list : HWND();
}

LRESULT ComboBoxWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The last entry passes a new font on to the list, so that face and list match.
  static const ControlBasics<ComboState> basics{
      states, paint, repaint,
      [](HWND, ComboState& s, WPARAM font, LPARAM redraw) { SendMessage(s.list, WM_SETFONT, font, redraw); }};
  const auto held = states().hold(hwnd);  // once per message, kept to its end
  ComboState& s = *held;
  if (auto r = basicControlMessage(basics, hwnd, s, message, wParam, lParam)) return *r;
  switch (message) {
    case WM_NCCREATE:
      return nonClientCreate(hwnd, wParam, lParam);
    case WM_CREATE:
      create(hwnd, s);
      return 0;
    case WM_DESTROY:
      destroy(s);
      return 0;
    case WM_GETDLGCODE:
      return dialogCode(s);
    case WM_ENABLE:
      repaint(hwnd, s);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      focus(hwnd, s, message == WM_SETFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      press(hwnd, s, wParam, lParam);
      return 0;
    case WM_MOUSEMOVE:
      // Only a drag with the button held goes to the list; plain moves leave its choice alone.
      if (s.dropped && (wParam & MK_LBUTTON)) forwardToList(hwnd, s, message, wParam, lParam);
      return 0;
    case WM_LBUTTONUP:
      if (s.dropped) forwardToList(hwnd, s, message, wParam, lParam);
      return 0;
    case WM_CANCELMODE:
      showList(hwnd, s, false);
      return 0;
    case WM_SYSKEYDOWN:
      // Other Alt keys need the default handling, which menus depend on.
      if (wParam != VK_DOWN && wParam != VK_UP) return DefWindowProc(hwnd, message, wParam, lParam);
      keyDown(hwnd, s, wParam);
      return 0;
    case WM_KEYDOWN:
      keyDown(hwnd, s, wParam);
      return 0;
    case WM_CHAR:
      character(hwnd, s, wParam);
      return 0;
    case ComboListNotify:
      listTold(hwnd, s, wParam);
      return 0;
    case CB_SHOWDROPDOWN:
      showList(hwnd, s, wParam != 0);
      return TRUE;
    case CB_LIMITTEXT:
    case CB_GETEDITSEL:
    case CB_SETEDITSEL:
      return CB_ERR;  // a drop-down list has no edit field
    default:
      if (UINT lb = listMessageFor(message)) return toList(hwnd, s, message, lb, wParam, lParam);
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace w16::user
