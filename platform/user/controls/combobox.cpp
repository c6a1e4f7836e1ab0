// The COMBOBOX class as a drop-down list: a face showing the chosen item
// and a list box that drops below it.
#include "user/controls/control_support.h"
#include "user/controls/list_support.h"

namespace w16::user {

namespace {

// Pairs a small face window with a popup list box that holds the items and the selection; the face
// keeps just the list's handle, its height and two flags. ComboBoxWindowProc first offers a
// message to the shared control handling, then deals with its own, and passes the remaining CB_
// messages to the list under their LB_ names. While the list is down the face holds the mouse
// capture and forwards what falls on the list, which reports back through ComboListNotify. Choices
// made on the face go through select, and opening and closing through showList.
struct ComboState {
  HWND list;
  int dropHeight = 100;
  bool focused = false;
  bool dropped = false;
};

ControlStates<ComboState>& states() {
  static ControlStates<ComboState> s;
  return s;
}

// One line of the system font plus 8 pixels for frame and padding: a font 16 high gives a face of
// 24.
int faceHeight() { return systemFontHeight() + 8; }

RECT buttonRect(HWND hwnd) {
  RECT r = clientRectOf(hwnd);
  int w = GetSystemMetrics(SM_CXVSCROLL);
  return RECT{r.right - w, r.top, r.right, r.bottom};
}

// The index lives in the list's model; -1 stands for no list, as before WM_CREATE and after
// WM_DESTROY.
int current(HWND hwnd) {
  ComboState& s = states().of(hwnd);
  ListModel* m = listModelOf(s.list);
  return m ? m->current() : -1;
}

std::string currentText(HWND hwnd) {
  ComboState& s = states().of(hwnd);
  ListModel* m = listModelOf(s.list);
  if (!m || !m->valid(m->current())) return {};
  return m->item(m->current()).text;
}

void paint(HWND hwnd, HDC dc) {
  ComboState& s = states().of(hwnd);
  RECT r = clientRectOf(hwnd);
  HBRUSH background = controlColours(hwnd, dc, CTLCOLOR_EDIT);
  FillRect(dc, &r, background);
  frameSolid(dc, r, GetSysColor(COLOR_WINDOWFRAME));
  RECT b = buttonRect(hwnd);
  fillSolid(dc, b, GetSysColor(COLOR_BTNFACE));
  frameSolid(dc, b, GetSysColor(COLOR_WINDOWFRAME));
  edge3D(dc, RECT{b.left + 1, b.top + 1, b.right - 1, b.bottom - 1}, 1, !s.dropped);
  int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
  // Four shrinking rows make the down arrow: with end points left out they are 7, 5, 3 and 1
  // pixels wide.
  for (int i = 0; i < 4; ++i)
    lineSolid(dc, cx - 3 + i, cy - 1 + i, cx + 4 - i, cy - 1 + i, GetSysColor(COLOR_BTNTEXT));
  RECT field{r.left + 2, r.top + 2, b.left - 1, r.bottom - 2};
  std::string text = currentText(hwnd);
  FontScope font(hwnd, dc);
  SetBkMode(dc, TRANSPARENT);
  if (s.focused) {
    fillSolid(dc, field, GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  // Set after the highlight colour, so a disabled combo shows grey text even while it has the
  // focus.
  if (styleOf(hwnd) & WS_DISABLED) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  RECT t{field.left + 2, field.top, field.right, field.bottom};
  DrawText(dc, text.c_str(), int(text.size()), &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (s.focused) DrawFocusRect(dc, &field);
}

void repaint(HWND hwnd) {
  // The window's title mirrors the chosen text, so code that reads the title, such as textOf, sees
  // the current choice. Changes to the selection must end here to keep the two in step.
  if (Window* w = windowFromHandle(hwnd)) w->title = currentText(hwnd);
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
}

void showList(HWND hwnd, bool show) {
  ComboState& s = states().of(hwnd);
  if (s.dropped == show || !s.list) return;
  // Set before any message goes out, so a nested call asking for the same state returns at once.
  s.dropped = show;
  if (show) {
    // Sent before the list is placed and scrolled, so the parent can still fill it; the top index
    // is then worked out from the updated contents.
    notifyParent(hwnd, CBN_DROPDOWN);
    RECT r;
    GetWindowRect(hwnd, &r);
    SetWindowPos(s.list, HWND_TOP, r.left, r.bottom, r.right - r.left, s.dropHeight,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SendMessage(s.list, LB_SETTOPINDEX, WPARAM(std::max(0, current(hwnd))), 0);
    // The face takes the capture, so a click anywhere outside the list reaches it and can close
    // the list.
    SetCapture(hwnd);
  } else {
    if (GetCapture() == hwnd) ReleaseCapture();
    ShowWindow(s.list, SW_HIDE);
  }
  repaint(hwnd);
}

// Mouse input while the list is down: over the list it goes to the list.
bool forwardToList(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ComboState& s = states().of(hwnd);
  // The point goes from the face's client area to the screen and then to the list's client area.
  // With the face at (100, 50), a mouse at (10, 40) is (110, 90) on the screen; a list whose
  // client area starts at (101, 75) gets (9, 15).
  POINT p = MAKEPOINT(lParam);
  ClientToScreen(hwnd, &p);
  RECT lr;
  GetWindowRect(s.list, &lr);
  if (!pointInRect(lr, p)) return false;
  ScreenToClient(s.list, &p);
  SendMessage(s.list, message, wParam, MAKELPARAM(WORD(p.x), WORD(p.y)));
  return true;
}

void select(HWND hwnd, int index) {
  ComboState& s = states().of(hwnd);
  ListModel* m = listModelOf(s.list);
  // An index out of range or already chosen changes nothing and sends no CBN_SELCHANGE. The
  // callers rely on this for empty lists, where End asks for -1 and Home for 0.
  if (!m || !m->valid(index) || index == m->current()) return;
  SendMessage(s.list, LB_SETCURSEL, WPARAM(index), 0);
  // Before the notification, so that a parent reading the combo's text in its handler gets the new
  // choice.
  repaint(hwnd);
  notifyParent(hwnd, CBN_SELCHANGE);
}

void keyDown(HWND hwnd, WPARAM key) {
  ComboState& s = states().of(hwnd);
  ListModel* m = listModelOf(s.list);
  if (!m) return;
  bool alt = GetKeyState(VK_MENU) < 0;
  if (key == VK_F4 || (alt && (key == VK_DOWN || key == VK_UP))) {
    showList(hwnd, !s.dropped);
    return;
  }
  if (s.dropped && (key == VK_RETURN || key == VK_ESCAPE)) {
    showList(hwnd, false);
    return;
  }
  int at = m->current();
  switch (key) {
    case VK_UP:
    case VK_LEFT:
      select(hwnd, std::max(0, at - 1));
      break;
    case VK_DOWN:
    case VK_RIGHT:
      // With nothing chosen, Down starts at the first item; otherwise it stops at the last one. Up
      // from -1 also lands on 0.
      select(hwnd, at < 0 ? 0 : std::min(m->count() - 1, at + 1));
      break;
    case VK_HOME:
      select(hwnd, 0);
      break;
    case VK_END:
      select(hwnd, m->count() - 1);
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
      // Zero tells the caller that the message is not one for the list.
      return 0;
  }
}

}  // namespace

HWND comboListOf(HWND combo) {
  // Uses find and not of, so asking about a window that is no combo box creates no state for it.
  ComboState* s = states().find(combo);
  return s ? s->list : HWND();
}

LRESULT ComboBoxWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  static const ControlBasics basics{
      [](HWND h) { states().drop(h); }, paint, repaint,
      [](HWND h, WPARAM font, LPARAM redraw) { SendMessage(states().of(h).list, WM_SETFONT, font, redraw); }};
  // A message answered here returns at once, so the switch below sees just the rest. The font
  // handler passes WM_SETFONT on, so the list draws in the face's font.
  if (auto r = basicControlMessage(basics, hwnd, message, wParam, lParam)) return *r;
  switch (message) {
    case WM_NCCREATE:
      states().of(hwnd);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_CREATE: {
      ComboState& s = states().of(hwnd);
      Window* w = windowFromHandle(hwnd);
      RECT r = clientRectOf(hwnd);
      // The height given at creation covers face and list together, so this must be read before
      // the window shrinks to its face below. With a 16-pixel font, a height of 120 leaves 120 -
      // 24 = 96 for the list; a height of 30 leaves 6 and is raised to three lines plus 2, or 50.
      s.dropHeight = std::max(r.bottom - faceHeight(), systemFontHeight() * 3 + 2);
      DWORD style = WS_POPUP | WS_BORDER | WS_VSCROLL | ((w->style & CBS_SORT) ? LBS_SORT : 0);
      s.list = CreateWindow("LISTBOX", "", style, 0, 0, r.right, s.dropHeight, hwnd, HMENU(), w->instance,
                            nullptr);
      makeComboList(s.list, hwnd);
      SetWindowPos(hwnd, HWND(), 0, 0, w->rect.right - w->rect.left, faceHeight(),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_DESTROY: {
      ComboState& s = states().of(hwnd);
      if (s.list) DestroyWindow(s.list);
      // With the handle cleared, showList returns early and later messages do not reach a
      // destroyed list.
      s.list = HWND();
      return 0;
    }
    case WM_GETDLGCODE:
      // While the list is down the combo asks for all keys, so Enter and Escape close the list
      // instead of going to the dialog's buttons.
      return states().of(hwnd).dropped ? DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS
                                       : DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_ENABLE:
      repaint(hwnd);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      states().of(hwnd).focused = message == WM_SETFOCUS;
      // Closed before CBN_KILLFOCUS goes out, so the parent hears of the loss with the list
      // already hidden and the capture released.
      if (message == WM_KILLFOCUS) showList(hwnd, false);
      repaint(hwnd);
      notifyParent(hwnd, message == WM_SETFOCUS ? CBN_SETFOCUS : CBN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      ComboState& s = states().of(hwnd);
      if (s.dropped) {
        // A double click is passed on as a plain press. A press outside the list, the face
        // included, closes it.
        if (!forwardToList(hwnd, WM_LBUTTONDOWN, wParam, lParam)) showList(hwnd, false);
        return 0;
      }
      if (GetFocus() != hwnd) SetFocus(hwnd);
      showList(hwnd, true);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (states().of(hwnd).dropped && (wParam & MK_LBUTTON)) forwardToList(hwnd, message, wParam, lParam);
      return 0;
    case WM_LBUTTONUP:
      if (states().of(hwnd).dropped) forwardToList(hwnd, message, wParam, lParam);
      return 0;
    case WM_CANCELMODE:
      showList(hwnd, false);
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // Just Alt+Up and Alt+Down are taken. Alt+F4 must go on to DefWindowProc, because keyDown
      // would treat F4 as the key that opens the list.
      if (message == WM_SYSKEYDOWN && wParam != VK_DOWN && wParam != VK_UP)
        return DefWindowProc(hwnd, message, wParam, lParam);
      keyDown(hwnd, wParam);
      return 0;
    case WM_CHAR: {
      ComboState& s = states().of(hwnd);
      ListModel* m = listModelOf(s.list);
      // Control characters such as Enter, Tab and Escape are not searched for. A negative result
      // below means no match, and the choice stays.
      if (!m || wParam < 0x20) return 0;
      char prefix[2] = {char(wParam), 0};
      int found = m->find(m->current(), prefix);
      if (found >= 0) select(hwnd, found);
      return 0;
    }
    case ComboListNotify: {
      // The list has already changed its selection here, so the face just catches up and tells the
      // parent; going through select would find the index unchanged and send nothing.
      if (wParam == LBN_SELCHANGE) {
        repaint(hwnd);
        notifyParent(hwnd, CBN_SELCHANGE);
      } else if (wParam == ComboListClosed || wParam == LBN_DBLCLK) {
        showList(hwnd, false);
      }
      return 0;
    }
    case CB_SHOWDROPDOWN:
      showList(hwnd, wParam != 0);
      return TRUE;
    case CB_LIMITTEXT:
    case CB_GETEDITSEL:
    case CB_SETEDITSEL:
      return CB_ERR;  // a drop-down list has no edit field
    default:
      if (UINT lb = listMessageFor(message)) {
        LRESULT r = SendMessage(states().of(hwnd).list, lb, wParam, lParam);
        if (r == LB_ERRSPACE) r = CB_ERRSPACE;
        // Messages that merely read are left out; the others may change the items or the
        // selection, so the face and its title are refreshed. No CBN_SELCHANGE is sent for changes
        // the program makes this way.
        if (message != CB_GETCOUNT && message != CB_GETLBTEXT && message != CB_GETLBTEXTLEN &&
            message != CB_GETCURSEL && message != CB_FINDSTRING && message != CB_GETITEMDATA)
          repaint(hwnd);
        return r;
      }
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace w16::user
