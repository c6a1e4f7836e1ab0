// The LISTBOX class: single, multiple and extended selection, sorting,
// notifications, keyboard, scrolling, owner-drawn items and LB_DIR.
#include <cstring>

#include "user/controls/control_support.h"
#include "user/controls/list_support.h"
#include "user/dir_list.h"

namespace w16::user {

namespace {

// Runs a list box window: items and selection live in a ListModel, while ListState adds focus,
// mouse tracking and layout for each window. Mouse and keyboard selection goes through choose(),
// which updates the model, scrolls the item into view, repaints and notifies. LB_ messages change
// the model directly and send no selection notifications. notify() sends codes to the combo box
// when the list is a drop-down, otherwise to the parent. Repainting also corrects the top index
// and the scroll bar, so a change in the number of items must be followed by repaint().
struct ListState {
  // A placeholder until WM_NCCREATE builds the model from the window's sort and selection styles.
  ListModel model{false, false};
  bool focused = false;
  bool tracking = false;
  int anchor = -1;        // extended selection: where Shift ranges start
  bool wantsBar = false;  // made with WS_VSCROLL: the bar comes and goes with the items
  int itemHeight = 0;     // from WM_MEASUREITEM for owner-drawn lists; 0: the font's
  HWND combo;             // the combo box this is the drop-down list of
};

ControlStates<ListState>& states() {
  static ControlStates<ListState> s;
  return s;
}

// A drop-down list notifies even without LBS_NOTIFY, since its combo box depends on it.
bool notifies(HWND hwnd, ListState& s) { return (styleOf(hwnd) & LBS_NOTIFY) || s.combo; }
bool ownerDrawn(HWND hwnd) { return (styleOf(hwnd) & LBS_OWNERDRAWFIXED) != 0; }
bool extended(HWND hwnd) { return (styleOf(hwnd) & LBS_EXTENDEDSEL) != 0; }

int itemHeightOf(HWND hwnd, ListState& s) {
  int h = s.itemHeight;
  return h > 0 ? h : fontHeightOf(hwnd);
}
// Counts whole items only, and at least one: a client height of 100 with 16 pixel items gives 6.
// paint() still draws the seventh, partly visible one.
int visibleCount(HWND hwnd, ListState& s) {
  return std::max(1, (clientRectOf(hwnd).bottom) / itemHeightOf(hwnd, s));
}

void notify(HWND hwnd, ListState& s, WORD code) {
  if (s.combo) {
    // The combo box hears only of selections and double clicks; focus codes from its list go
    // nowhere.
    if (code == LBN_SELCHANGE || code == LBN_DBLCLK) SendMessage(s.combo, ComboListNotify, code, 0);
    return;
  }
  if (notifies(hwnd, s)) notifyParent(hwnd, code);
}

void updateScrollBar(HWND hwnd, ListState& s) {
  // A full list never scrolls past its last item.
  s.model.setTop(std::min(s.model.top(), std::max(0, s.model.count() - visibleCount(hwnd, s))));
  if (!s.wantsBar) return;
  int extra = s.model.count() - visibleCount(hwnd, s);
  // A range of 0 to 0 hides the bar when all items fit. It is not redrawn here because
  // SetScrollPos does that once for both calls.
  SetScrollRange(hwnd, SB_VERT, 0, std::max(0, extra), FALSE);
  SetScrollPos(hwnd, SB_VERT, s.model.top(), TRUE);
}

void drawItem(HWND hwnd, ListState& s, HDC dc, int index, UINT action) {
  RECT client = clientRectOf(hwnd);
  int y = (index - s.model.top()) * itemHeightOf(hwnd, s);
  RECT r{0, y, client.right, y + itemHeightOf(hwnd, s)};
  bool selected = s.model.selected(index);
  bool focus = s.focused && index == s.model.caret();
  if (ownerDrawn(hwnd)) {
    Window* w = windowFromHandle(hwnd);
    // The owner gets a pointer to this local structure, which is valid only during the SendMessage
    // call. The item's background, text, selection and focus are then all left to the owner.
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_LISTBOX;
    item.CtlID = w->id;
    item.itemID = UINT(index);
    item.itemAction = action;
    item.itemState = (selected ? ODS_SELECTED : 0) | (focus ? ODS_FOCUS : 0);
    item.hwndItem = hwnd;
    item.hDC = dc;
    item.rcItem = r;
    item.itemData = s.model.item(index).data;
    SendMessage(w->parent, WM_DRAWITEM, WPARAM(w->id), PtrToLParam(&item));
    return;
  }
  // The DC is shared by all items of a paint, so the colour is put back after a selected one.
  COLORREF text = GetTextColor(dc);
  if (selected) {
    fillSolid(dc, r, GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  const std::string& t = s.model.item(index).text;
  SetBkMode(dc, TRANSPARENT);
  TextOut(dc, 2, y, t.c_str(), int(t.size()));
  SetTextColor(dc, text);
  if (focus) DrawFocusRect(dc, &r);
}

void paint(HWND hwnd, ListState& s, HDC dc) {
  RECT r = clientRectOf(hwnd);
  fillControlBackground(hwnd, dc, CTLCOLOR_LISTBOX);
  FontScope font(hwnd, dc);
  for (int i = s.model.top(); i < s.model.count() && (i - s.model.top()) * itemHeightOf(hwnd, s) < r.bottom;
       ++i)
    drawItem(hwnd, s, dc, i, ODA_DRAWENTIRE);
}

void repaint(HWND hwnd, ListState& s) {
  updateScrollBar(hwnd, s);
  // LBS_NOREDRAW holds back the drawing of the items only; the top index and scroll bar are
  // already up to date.
  if (styleOf(hwnd) & LBS_NOREDRAW) return;
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
}

// Keeps the caret item in view.
void showItem(HWND hwnd, ListState& s, int index) {
  if (index < 0) return;
  if (index < s.model.top()) s.model.setTop(index);
  // Moves the top just far enough: with 6 visible items from 0 on, item 8 makes the top 3.
  if (index >= s.model.top() + visibleCount(hwnd, s)) s.model.setTop(index - visibleCount(hwnd, s) + 1);
}

int itemAt(HWND hwnd, ListState& s, POINT p) {
  // Above the window, the item before the top is returned, so a drag upwards scrolls one item at a
  // time as choose() brings it into view.
  if (p.y < 0) return std::max(0, s.model.top() - 1);
  int index = s.model.top() + p.y / itemHeightOf(hwnd, s);
  // Points below the last item count as that item. In an empty list this gives -1, which choose()
  // rejects.
  return std::min(index, s.model.count() - 1);
}

// The user chose index (mouse or keys); ctrl and shift as extended
// selection reads them.
void choose(HWND hwnd, ListState& s, int index, bool ctrl, bool shift, bool toggle) {
  ListModel& m = s.model;
  if (!m.valid(index)) return;
  if (!m.multiple()) {
    // Compared before the model changes, so choosing the current item again repaints but sends no
    // LBN_SELCHANGE.
    bool changed = m.current() != index;
    m.setCurrent(index);
    showItem(hwnd, s, index);
    repaint(hwnd, s);
    if (changed) notify(hwnd, s, LBN_SELCHANGE);
    return;
  }
  if (extended(hwnd) && !toggle) {
    if (shift && m.valid(s.anchor)) {
      // The range runs from the anchor, which stays put so that the next Shift choice starts there
      // too. With the anchor at 2, Shift on 5 selects 2 to 5, and Shift on 1 then selects 1 to 2.
      // Ctrl keeps what was selected outside the range.
      if (!ctrl) m.setSelected(-1, false);
      for (int i = std::min(s.anchor, index); i <= std::max(s.anchor, index); ++i) m.setSelected(i, true);
    } else if (ctrl) {
      m.setSelected(index, !m.selected(index));
      s.anchor = index;
    } else {
      // An index of -1 addresses all items, so this leaves the chosen one as the only selection.
      m.setSelected(-1, false);
      m.setSelected(index, true);
      s.anchor = index;
    }
  } else if (toggle) {
    m.setSelected(index, !m.selected(index));
    s.anchor = index;
  }
  m.setCaret(index);
  showItem(hwnd, s, index);
  repaint(hwnd, s);
  notify(hwnd, s, LBN_SELCHANGE);
}

void keyDown(HWND hwnd, ListState& s, WPARAM key) {
  ListModel& m = s.model;
  if (m.count() == 0) return;
  int at = m.caret() < 0 ? 0 : m.caret();
  int target = at;
  switch (key) {
    case VK_UP:
      target = at - 1;
      break;
    case VK_DOWN:
      // Without a caret, Down goes to the first item, not the second.
      target = m.caret() < 0 ? 0 : at + 1;
      break;
    case VK_PRIOR:
      // A page is one item less than what is visible, so one item stays in common: with 6 visible,
      // Page Down goes from 10 to 15 and Page Up from 10 to 5.
      target = at - visibleCount(hwnd, s) + 1;
      break;
    case VK_NEXT:
      target = at + visibleCount(hwnd, s) - 1;
      break;
    case VK_HOME:
      target = 0;
      break;
    case VK_END:
      target = m.count() - 1;
      break;
    case VK_SPACE:
      // Ctrl is passed as pressed so that an extended list flips the caret item and keeps the
      // others; a plain multiple list flips it through toggle.
      if (m.multiple()) choose(hwnd, s, at, true, false, !extended(hwnd));
      return;
    default:
      return;
  }
  target = std::clamp(target, 0, m.count() - 1);
  bool shift = GetKeyState(VK_SHIFT) < 0;
  if (m.multiple() && !extended(hwnd)) {  // the caret moves, the selection stays
    m.setCaret(target);
    showItem(hwnd, s, target);
    repaint(hwnd, s);
    return;
  }
  choose(hwnd, s, target, false, shift, false);
}

LRESULT listMessage(HWND hwnd, ListState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  ListModel& m = s.model;
  // The sign is restored from 16 bits, so 0xFFFF arrives as -1. For messages whose wParam is a
  // flag or a count, index is not used.
  int index = std::int16_t(wParam);
  switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
      // An owner-drawn list without strings keeps lParam as the item's data.
      bool strings = !ownerDrawn(hwnd) || (styleOf(hwnd) & LBS_HASSTRINGS);
      const char* text = strings ? LParamToPtr<const char>(lParam) : nullptr;
      int at = message == LB_INSERTSTRING ? m.insert(index, text ? text : "")
               : strings                  ? m.add(text ? text : "")
                                          : m.insert(-1, "");
      if (at < 0) return LB_ERR;
      // The data has to be in place before repaint(), which may draw at once and hand it to the
      // owner.
      if (!strings) m.setData(at, DWORD(lParam));
      repaint(hwnd, s);
      return at;
    }
    case LB_DELETESTRING:
      if (!m.remove(index)) return LB_ERR;
      repaint(hwnd, s);
      return m.count();
    case LB_RESETCONTENT:
      m.clear();
      repaint(hwnd, s);
      return 0;
    case LB_GETCOUNT:
      return m.count();
    case LB_SETCURSEL:
      if (m.multiple()) return LB_ERR;
      // An invalid index, -1 included, clears the selection, and the return value is then LB_ERR
      // although the message took effect.
      m.setCurrent(m.valid(index) ? index : -1);
      showItem(hwnd, s, m.current());
      repaint(hwnd, s);
      return m.valid(index) ? index : LB_ERR;
    case LB_GETCURSEL:
      // A multiple-selection list has no current item, so the caret's index is returned, or 0
      // while there is none.
      if (m.multiple()) return m.caret() < 0 ? 0 : m.caret();
      return m.current() < 0 ? LB_ERR : m.current();
    case LB_SETSEL: {
      if (!m.multiple()) return LB_ERR;
      // Here the item is in lParam and wParam says whether to select. Item -1 stands for all
      // items, and the caret then stays where it is.
      int item = std::int16_t(LOWORD(DWORD(lParam)));
      if (!m.setSelected(item, wParam != 0)) return LB_ERR;
      if (item >= 0) m.setCaret(item);
      repaint(hwnd, s);
      return 0;
    }
    case LB_SELITEMRANGE: {
      if (!m.multiple()) return LB_ERR;
      int first = LOWORD(DWORD(lParam)), last = HIWORD(DWORD(lParam));
      // The range includes both ends and is cut at the last item; a first item beyond the last one
      // changes nothing.
      for (int i = first; i <= last && i < m.count(); ++i) m.setSelected(i, wParam != 0);
      repaint(hwnd, s);
      return 0;
    }
    case LB_GETSEL:
      return m.valid(index) ? LRESULT(m.selected(index)) : LB_ERR;
    case LB_GETSELCOUNT:
      return m.multiple() ? m.selectedCount() : LB_ERR;
    case LB_GETSELITEMS: {
      if (!m.multiple()) return LB_ERR;
      int* out = LParamToPtr<int>(lParam);
      std::vector<int> items = m.selectedItems();
      // wParam is the number of entries the caller's array can take, and the result is the number
      // written.
      int n = std::min<int>(int(items.size()), wParam);
      for (int i = 0; out && i < n; ++i) out[i] = items[std::size_t(i)];
      return out ? n : LB_ERR;
    }
    case LB_GETTEXT: {
      char* buffer = LParamToPtr<char>(lParam);
      if (!m.valid(index) || !buffer) return LB_ERR;
      const std::string& t = m.item(index).text;
      // Copies the terminating zero too. The message carries no size, so the caller must provide
      // LB_GETTEXTLEN plus one bytes.
      std::memcpy(buffer, t.c_str(), t.size() + 1);
      return LRESULT(t.size());
    }
    case LB_GETTEXTLEN:
      return m.valid(index) ? LRESULT(m.item(index).text.size()) : LB_ERR;
    case LB_FINDSTRING:
    case LB_SELECTSTRING: {
      const char* prefix = LParamToPtr<const char>(lParam);
      int found = m.find(index, prefix ? prefix : "");
      if (found < 0) return LB_ERR;
      // In a multiple-selection list, LB_SELECTSTRING only returns the match and leaves the
      // selection alone.
      if (message == LB_SELECTSTRING && !m.multiple()) {
        m.setCurrent(found);
        showItem(hwnd, s, found);
        repaint(hwnd, s);
      }
      return found;
    }
    case LB_DIR: {
      const char* pattern = LParamToPtr<const char>(lParam);
      // The entries come in through this window's own LB_ADDSTRING, so they are sorted and drawn
      // like any others.
      int last = addDirectoryEntries(hwnd, LB_ADDSTRING, pattern ? pattern : "*.*", wParam);
      return last;
    }
    case LB_GETTOPINDEX:
      return m.top();
    case LB_SETTOPINDEX:
      if (!m.valid(index)) return LB_ERR;
      // repaint() then limits the top: asking for 9 with 10 items and 6 visible ends at 4.
      m.setTop(index);
      repaint(hwnd, s);
      return 0;
    case LB_GETITEMDATA:
      return m.valid(index) ? LRESULT(m.item(index).data) : LB_ERR;
    case LB_SETITEMDATA:
      if (!m.valid(index)) return LB_ERR;
      m.setData(index, DWORD(lParam));
      return 0;
    case LB_GETITEMRECT: {
      auto* r = LParamToPtr<RECT>(lParam);
      if (!m.valid(index) || !r) return LB_ERR;
      // Relative to the top item, so an item scrolled out of view gets a rectangle outside the
      // client area.
      int y = (index - m.top()) * itemHeightOf(hwnd, s);
      *r = RECT{0, y, clientRectOf(hwnd).right, y + itemHeightOf(hwnd, s)};
      return 0;
    }
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

void create(HWND hwnd, ListState& s) {
  Window* w = windowFromHandle(hwnd);
  if (ownerDrawn(hwnd) && w && (w->style & WS_CHILD)) {
    MEASUREITEMSTRUCT measure;
    measure.CtlType = ODT_LISTBOX;
    measure.CtlID = w->id;
    measure.itemHeight = UINT(systemFontHeight());
    SendMessage(w->parent, WM_MEASUREITEM, WPARAM(w->id), PtrToLParam(&measure));
    s.itemHeight = int(std::clamp(measure.itemHeight, 1u, 255u));
  }
  updateScrollBar(hwnd, s);
}

LRESULT nonClientCreate(HWND hwnd, ListState& s, WPARAM wParam, LPARAM lParam) {
  DWORD style = styleOf(hwnd);
  s.model = ListModel((style & LBS_SORT) != 0, (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0);
  s.wantsBar = (style & WS_VSCROLL) != 0;
  return DefWindowProc(hwnd, WM_NCCREATE, wParam, lParam);
}

void setRedraw(HWND hwnd, ListState& s, bool on) {
  Window* w = windowFromHandle(hwnd);
  if (!w) return;
  if (on)
    w->style &= ~LBS_NOREDRAW;
  else
    w->style |= LBS_NOREDRAW;
  if (on) repaint(hwnd, s);
}

void focus(HWND hwnd, ListState& s, bool gained) {
  s.focused = gained;
  repaint(hwnd, s);
  notify(hwnd, s, gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
}

void press(HWND hwnd, ListState& s, WPARAM wParam, LPARAM lParam) {
  if (!s.combo && GetFocus() != hwnd) SetFocus(hwnd);
  s.tracking = true;
  SetCapture(hwnd);
  choose(hwnd, s, itemAt(hwnd, s, MAKEPOINT(lParam)), (wParam & MK_CONTROL) != 0, (wParam & MK_SHIFT) != 0,
         styleOf(hwnd) & LBS_MULTIPLESEL);
}

// Dragging with the button down moves the choice (not in a multiple-selection list).
void follow(HWND hwnd, ListState& s, LPARAM lParam) {
  if (!s.tracking || GetCapture() != hwnd || (styleOf(hwnd) & LBS_MULTIPLESEL)) return;
  int at = itemAt(hwnd, s, MAKEPOINT(lParam));
  if (at != s.model.caret()) choose(hwnd, s, at, false, extended(hwnd), false);
}

void buttonUp(HWND hwnd, ListState& s) {
  if (GetCapture() == hwnd) ReleaseCapture();
  bool was = s.tracking;
  s.tracking = false;
  if (was && s.combo) SendMessage(s.combo, ComboListNotify, ComboListClosed, 0);
}

void doubleClick(HWND hwnd, ListState& s, LPARAM lParam) {
  if (s.model.valid(itemAt(hwnd, s, MAKEPOINT(lParam)))) notify(hwnd, s, LBN_DBLCLK);
}

// A character chooses the next item it starts.
void character(HWND hwnd, ListState& s, WPARAM c) {
  if (c < 0x20) return;
  char prefix[2] = {char(c), 0};
  int found = s.model.find(s.model.caret(), prefix);
  if (found >= 0) choose(hwnd, s, found, false, false, false);
}

void scroll(HWND hwnd, ListState& s, WPARAM code, LPARAM lParam) {
  int top = s.model.top(), page = visibleCount(hwnd, s);
  switch (code) {
    case SB_LINEUP:
      --top;
      break;
    case SB_LINEDOWN:
      ++top;
      break;
    case SB_PAGEUP:
      top -= page;
      break;
    case SB_PAGEDOWN:
      top += page;
      break;
    case SB_TOP:
      top = 0;
      break;
    case SB_BOTTOM:
      top = s.model.count();
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      top = LOWORD(DWORD(lParam));
      break;
    default:
      return;
  }
  s.model.setTop(std::clamp(top, 0, std::max(0, s.model.count() - page)));
  repaint(hwnd, s);
}

}  // namespace

void makeComboList(HWND list, HWND combo) { states().hold(list)->combo = combo; }

ListModel* listModelOf(HWND list) {
  ListState* s = states().find(list);
  return s ? &s->model : nullptr;
}

LRESULT ListBoxWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  static const ControlBasics<ListState> basics{states, paint, repaint};
  const auto held = states().hold(hwnd);  // once per message, kept to its end
  ListState& s = *held;
  if (auto r = basicControlMessage(basics, hwnd, s, message, wParam, lParam)) return *r;
  switch (message) {
    case WM_NCCREATE:
      return nonClientCreate(hwnd, s, wParam, lParam);
    case WM_CREATE:
      create(hwnd, s);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SIZE:
      updateScrollBar(hwnd, s);
      return 0;
    case WM_SETREDRAW:
      setRedraw(hwnd, s, wParam != 0);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      focus(hwnd, s, message == WM_SETFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
      press(hwnd, s, wParam, lParam);
      return 0;
    case WM_MOUSEMOVE:
      follow(hwnd, s, lParam);
      return 0;
    case WM_LBUTTONUP:
      buttonUp(hwnd, s);
      return 0;
    case WM_LBUTTONDBLCLK:
      doubleClick(hwnd, s, lParam);
      return 0;
    case WM_KEYDOWN:
      keyDown(hwnd, s, wParam);
      return 0;
    case WM_CHAR:
      character(hwnd, s, wParam);
      return 0;
    case WM_VSCROLL:
      scroll(hwnd, s, wParam, lParam);
      return 0;
    default:
      if (message >= LB_ADDSTRING && message <= LB_SELITEMRANGE)
        return listMessage(hwnd, s, message, wParam, lParam);
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace w16::user

int GetListBoxText(HWND listBox, int index, LPSTR buffer, int size) {
  w16::user::ListModel* m = w16::user::listModelOf(listBox);
  // A handle that is no list box is tried as a combo box, whose drop-down list then supplies the
  // items.
  if (!m) m = w16::user::listModelOf(w16::user::comboListOf(listBox));
  if (!m || !m->valid(index) || !buffer || size <= 0) return int(LB_ERR);
  const std::string& t = m->item(index).text;
  // Leaves room for the terminating zero: "hello" with a size of 5 gives "hell" and returns 4. The
  // return value does not count the zero.
  int n = std::min(int(t.size()), size - 1);
  std::memcpy(buffer, t.data(), std::size_t(n));
  buffer[n] = 0;
  return n;
}
