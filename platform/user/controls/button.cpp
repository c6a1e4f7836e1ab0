// The BUTTON class: push buttons, check boxes, radio buttons, group boxes
// and owner-drawn buttons.
#include <algorithm>

#include "user/controls/control_support.h"
#include "user/dialog_internal.h"

namespace w16::user {

namespace {

// Implements the BUTTON window class on one small state record per window, fetched once per
// message and passed down to the helpers. Mouse, space bar and focus messages change that record
// through press, release and setPushed; a completed click then moves the check mark where the
// style is automatic and sends BN_CLICKED to the parent. Changes of state are drawn at once
// through redraw, while new text and enabling only invalidate the window. Messages to the parent
// can run any code there, even code that destroys the button, so the state is held until the
// message ends.
struct ButtonState {
  // 0 is unchecked, 1 checked and 2 the third state, which setCheck lets through for the 3-state
  // kinds alone.
  UINT check = 0;
  bool pushed = false;  // shown pressed
  bool focused = false;
  // Set by press and spaceDown and cleared in release, so a button-up or key-up without an earlier
  // press does nothing.
  bool tracking = false;  // the mouse or the space bar holds it
};

ControlStates<ButtonState>& states() {
  static ControlStates<ButtonState> s;
  return s;
}

// The low four bits hold one kind as a number, not as separate flags, so kinds are compared with
// == and not tested bit by bit. A window that is gone has style 0.
DWORD kindOf(HWND hwnd) { return styleOf(hwnd) & 0x0F; }

bool isPush(DWORD kind) { return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON; }
bool isCheck(DWORD kind) {
  return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
}
bool isRadio(DWORD kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }

// The owner is sent a pointer to a struct on this stack, so it may use the item only while it
// handles the message.
void drawItem(HWND hwnd, const ButtonState& s, HDC dc, UINT action) {
  Window* w = windowFromHandle(hwnd);
  DRAWITEMSTRUCT item;
  item.CtlType = ODT_BUTTON;
  item.CtlID = w->id;
  item.itemAction = action;
  item.itemState = (s.pushed ? ODS_SELECTED : 0) | (s.focused ? ODS_FOCUS : 0) |
                   ((w->style & WS_DISABLED) ? ODS_DISABLED : 0);
  item.hwndItem = hwnd;
  item.hDC = dc;
  item.rcItem = clientRectOf(hwnd);
  SendMessage(w->parent, WM_DRAWITEM, WPARAM(w->id), PtrToLParam(&item));
}

// Declared ahead because drawText needs the text's extent to limit the grey pattern.
RECT textBox(HWND hwnd, HDC dc, const RECT& area, UINT format);

void drawText(HWND hwnd, HDC dc, RECT r, UINT format) {
  std::string text = textOf(hwnd);
  FontScope font(hwnd, dc);
  SetBkMode(dc, TRANSPARENT);
  const bool disabled = (styleOf(hwnd) & WS_DISABLED) != 0;
  // Replaces whatever text colour the caller set, so callers may choose theirs without looking at
  // the disabled style.
  if (disabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  DrawText(dc, text.c_str(), int(text.size()), &r, format);
  // Thins the text only on a two-colour display, and only within the text's own box, so the frame
  // around it stays whole. textBox selects the same font again and puts it back, so the outer font
  // scope is not disturbed.
  if (disabled) halfToneGreyText(dc, textBox(hwnd, dc, r, format));
}

// The rectangle the text takes, for the focus frame.
RECT textBox(HWND hwnd, HDC dc, const RECT& area, UINT format) {
  std::string text = textOf(hwnd);
  FontScope font(hwnd, dc);
  RECT r = area;
  // DT_CALCRECT draws nothing and only fits r to the text; just its width and height are used
  // below.
  DrawText(dc, text.c_str(), int(text.size()), &r, format | DT_CALCRECT);
  int width = r.right - r.left, height = r.bottom - r.top;
  RECT box = area;
  // Text 40 wide in an area from 10 to 110 starts at 10 + (100 - 40) / 2 = 40 and ends at 80; the
  // returned box, a pixel wider on each side, is 39 to 81.
  if (format & DT_CENTER) box.left = area.left + (area.right - area.left - width) / 2;
  box.right = box.left + width;
  if (format & DT_VCENTER) box.top = area.top + (area.bottom - area.top - height) / 2;
  box.bottom = box.top + height;
  return RECT{box.left - 1, box.top, box.right + 1, box.bottom};
}

void paintPush(HWND hwnd, HDC dc, const ButtonState& s) {
  RECT r = clientRectOf(hwnd);
  bool isDefault = kindOf(hwnd) == BS_DEFPUSHBUTTON;
  COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
  fillSolid(dc, r, GetSysColor(COLOR_BTNFACE));
  // The black outline with its corners cut, thicker for the default button.
  int thick = isDefault ? 2 : 1;
  // Each pass draws one ring further in. The lines start one pixel in and LineTo leaves out its
  // end point, so the four outermost corner pixels keep the face colour.
  for (int i = 0; i < thick; ++i) {
    lineSolid(dc, r.left + 1, r.top + i, r.right - 1, r.top + i, frame);
    lineSolid(dc, r.left + 1, r.bottom - 1 - i, r.right - 1, r.bottom - 1 - i, frame);
    lineSolid(dc, r.left + i, r.top + 1, r.left + i, r.bottom - 1, frame);
    lineSolid(dc, r.right - 1 - i, r.top + 1, r.right - 1 - i, r.bottom - 1, frame);
  }
  RECT inner{r.left + thick, r.top + thick, r.right - thick, r.bottom - thick};
  // A pressed button has shadow along its top and left only, and its text moves 2 right and 2
  // down; a released one gets the raised two-pixel edge.
  if (s.pushed) {
    lineSolid(dc, inner.left, inner.top, inner.right, inner.top, GetSysColor(COLOR_BTNSHADOW));
    lineSolid(dc, inner.left, inner.top, inner.left, inner.bottom, GetSysColor(COLOR_BTNSHADOW));
  } else {
    edge3D(dc, inner, 2, true);
  }
  RECT text = inner;
  if (s.pushed) text = offsetRect(text, 2, 2);
  UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  // Must come before drawText, which changes it to grey for a disabled button.
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  drawText(hwnd, dc, text, format);
  if (s.focused) {
    // Measured from the shifted rectangle, so the focus frame moves with the text when the button
    // is pressed.
    RECT focus = textBox(hwnd, dc, text, format);
    DrawFocusRect(dc, &focus);
  }
}

void paintCheckOrRadio(HWND hwnd, HDC dc, const ButtonState& s, HBRUSH background) {
  RECT r = clientRectOf(hwnd);
  FillRect(dc, &r, background);
  DWORD style = styleOf(hwnd);
  bool leftText = (style & BS_LEFTTEXT) != 0;
  int box = 12;
  // Centres the 12 pixel mark: in a client area 20 high it runs from 4 to 16.
  int top = (r.bottom - r.top - box) / 2;
  RECT mark{leftText ? r.right - box - 1 : r.left + 1, top, 0, top + box};
  mark.right = mark.left + box;
  COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
  COLORREF fill = s.pushed ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW);
  if (isRadio(kindOf(hwnd))) {
    HBRUSH brush = CreateSolidBrush(fill);
    HPEN pen = CreatePen(PS_SOLID, 1, frame);
    HBRUSH oldBrush = SelectObject(dc, brush);
    HPEN oldPen = SelectObject(dc, pen);
    Ellipse(dc, mark.left, mark.top, mark.right, mark.bottom);
    if (s.check) {
      SelectObject(dc, handle_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      // The dot is inset 3 pixels on each side, 6 across in the 12 pixel circle.
      Ellipse(dc, mark.left + 3, mark.top + 3, mark.right - 3, mark.bottom - 3);
    }
    // The DC's own brush and pen go back before ours are deleted, as an object must not be deleted
    // while selected. oldBrush is still the right one after the black brush was selected in
    // between.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
  } else {
    fillSolid(dc, mark, fill);
    frameSolid(dc, mark, frame);
    if (s.check == 1) {
      // LineTo leaves out the end pixel, so both diagonals stay inside the frame: in a mark from 0
      // to 12 the first covers 1,1 to 10,10 and the second 10,1 to 1,10.
      lineSolid(dc, mark.left + 1, mark.top + 1, mark.right - 1, mark.bottom - 1, frame);
      lineSolid(dc, mark.right - 2, mark.top + 1, mark.left, mark.bottom - 1, frame);
    } else if (s.check == 2) {
      fillSolid(dc, RECT{mark.left + 2, mark.top + 2, mark.right - 2, mark.bottom - 2},
                GetSysColor(COLOR_BTNSHADOW));
    }
  }
  // Four pixels separate mark and text: with the mark on the left at 1 to 13, the text starts at
  // 17.
  RECT text = leftText ? RECT{r.left, r.top, mark.left - 4, r.bottom}
                       : RECT{mark.right + 4, r.top, r.right, r.bottom};
  UINT format = DT_VCENTER | DT_SINGLELINE | (leftText ? DT_RIGHT : DT_LEFT);
  drawText(hwnd, dc, text, format);
  if (s.focused) {
    RECT focus = textBox(hwnd, dc, text, format);
    DrawFocusRect(dc, &focus);
  }
}

void paintGroupBox(HWND hwnd, HDC dc, HBRUSH background) {
  RECT r = clientRectOf(hwnd);
  std::string text = textOf(hwnd);
  FontScope font(hwnd, dc);
  // The frame's top line runs through the middle of the caption: with a system font 16 high, half
  // is 8, so the frame starts at 8 and the caption takes 0 to 16.
  int half = systemFontHeight() / 2;
  frameSolid(dc, RECT{r.left, r.top + half, r.right, r.bottom}, GetSysColor(COLOR_WINDOWFRAME));
  if (text.empty()) return;
  RECT t{r.left + 8, r.top, r.right - 8, r.top + 2 * half};
  RECT measured = t;
  DrawText(dc, text.c_str(), int(text.size()), &measured, DT_SINGLELINE | DT_CALCRECT);
  // Wipes the frame line behind the caption, with 2 pixels to spare on each side. The cap at
  // t.right makes the gap for a long caption end 6 pixels before the box does, so the frame keeps
  // its corner.
  RECT behind{t.left - 2, t.top, std::min(measured.right, t.right) + 2, t.bottom};
  FillRect(dc, &behind, background);
  SetBkMode(dc, TRANSPARENT);
  const bool disabled = (styleOf(hwnd) & WS_DISABLED) != 0;
  if (disabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  DrawText(dc, text.c_str(), int(text.size()), &t, DT_SINGLELINE | DT_LEFT);
  if (disabled) halfToneGreyText(dc, measured);
}

void paint(HWND hwnd, ButtonState& s, HDC dc) {
  DWORD kind = kindOf(hwnd);
  if (kind == BS_OWNERDRAW) {
    // The owner draws on the background its WM_CTLCOLOR chose, not on what
    // was on the screen before.
    fillControlBackground(hwnd, dc, CTLCOLOR_BTN);
    drawItem(hwnd, s, dc, ODA_DRAWENTIRE);
    return;
  }
  // Asked before any drawing, because the parent may set the DC's colours while it answers. Check
  // boxes, radio buttons and group boxes keep its text colour; paintPush sets its own.
  HBRUSH background = controlColours(hwnd, dc, CTLCOLOR_BTN);
  if (isPush(kind) || kind == BS_USERBUTTON)
    paintPush(hwnd, dc, s);
  else if (kind == BS_GROUPBOX)
    paintGroupBox(hwnd, dc, background);
  else
    paintCheckOrRadio(hwnd, dc, s, background);
}

// Draws the change now (owner-drawn buttons hear what changed).
void redraw(HWND hwnd, ButtonState& s, UINT action) {
  // A hidden button needs no drawing now: the state is already stored and the next paint reads it.
  if (!IsWindowVisible(hwnd)) return;
  HDC dc = GetDC(hwnd);
  // Goes past paint, which would refill the background and report ODA_DRAWENTIRE instead of the
  // one thing that changed.
  if (kindOf(hwnd) == BS_OWNERDRAW)
    drawItem(hwnd, s, dc, action);
  else
    paint(hwnd, s, dc);
  ReleaseDC(hwnd, dc);
}

void setPushed(HWND hwnd, ButtonState& s, bool pushed) {
  // Mouse moves and repeated keys ask for the same look many times; without this test each would
  // redraw, and an owner would hear ODA_SELECT every time.
  if (s.pushed == pushed) return;
  s.pushed = pushed;
  redraw(hwnd, s, ODA_SELECT);
}

void setCheck(HWND hwnd, ButtonState& s, UINT check) {
  DWORD kind = kindOf(hwnd);
  if (!isCheck(kind) && !isRadio(kind)) return;
  UINT limit = (kind == BS_3STATE || kind == BS_AUTO3STATE) ? 2 : 1;
  // A value too large is cut down, not refused: 2 sent to a two-state box checks it as 1.
  check = std::min(check, limit);
  if (s.check == check) return;
  s.check = check;
  redraw(hwnd, s, ODA_SELECT);
}

// An automatic radio button unchecks the others of its group.
void checkInGroup(HWND hwnd, ButtonState& s) {
  Window* w = windowFromHandle(hwnd);
  if (!w) return;
  std::vector<HWND> order = controlOrder(w->parent);
  auto at = std::find(order.begin(), order.end(), hwnd);
  if (at == order.end()) return;
  // A group runs from a control with WS_GROUP up to the next one that has it. With A (group), B,
  // C, D (group) and a click on C, first walks back to A, and the loop below visits A, B and C and
  // stops at D.
  auto first = at;
  while (first != order.begin() && !(styleOf(*first) & WS_GROUP)) --first;
  for (auto c = first; c != order.end(); ++c) {
    // The first control usually has WS_GROUP itself, so it is left out of the test; otherwise the
    // loop would end before it began.
    if (c != first && (styleOf(*c) & WS_GROUP)) break;
    // Radio buttons that are not automatic keep their mark even inside the group, since the
    // program manages those itself.
    if (*c != hwnd && isControlOf(*c, "BUTTON") && kindOf(*c) == BS_AUTORADIOBUTTON)
      setCheck(*c, *states().hold(*c), 0);  // another button's state
  }
  // Comes after the others are cleared, so that two automatic marks are not drawn at the same
  // time.
  setCheck(hwnd, s, 1);
}

// Only the automatic kinds change their own mark, the 3-state one going 0, 1, 2 and back to 0. The
// rest just report the click.
void click(HWND hwnd, ButtonState& s) {
  DWORD kind = kindOf(hwnd);
  if (kind == BS_AUTOCHECKBOX)
    setCheck(hwnd, s, s.check ? 0 : 1);
  else if (kind == BS_AUTO3STATE)
    setCheck(hwnd, s, (s.check + 1) % 3);
  else if (kind == BS_AUTORADIOBUTTON)
    checkInGroup(hwnd, s);
  // Sent after the mark has changed, so a parent that asks for BM_GETCHECK in its handler gets the
  // new value.
  notifyParent(hwnd, BN_CLICKED);
}

// The common end of a press, whether by mouse, space bar, lost focus or WM_CANCELMODE; clicked
// tells whether it counts.
void release(HWND hwnd, ButtonState& s, bool clicked) {
  if (!s.tracking) return;
  // Cleared before anything that can send messages, so a release nested in one of them returns at
  // once and the click is not counted twice.
  s.tracking = false;
  // A hold by the space bar takes no capture, so another window's capture is left alone.
  if (GetCapture() == hwnd) ReleaseCapture();
  setPushed(hwnd, s, false);
  // The owner drawing the release may have destroyed the button.
  if (clicked && IsWindow(hwnd)) click(hwnd, s);
}

void focus(HWND hwnd, ButtonState& s, bool gained) {
  // Stored first, so that the drawing inside release already shows the new focus.
  s.focused = gained;
  // Losing the focus in the middle of a press gives it up without a click.
  if (!gained && s.tracking) release(hwnd, s, false);
  if (kindOf(hwnd) != BS_GROUPBOX) redraw(hwnd, s, ODA_FOCUS);
}

void press(HWND hwnd, ButtonState& s) {
  if (kindOf(hwnd) == BS_GROUPBOX) return;
  s.tracking = true;
  // With the capture, moves and the button-up still arrive after the pointer has left the button,
  // so the press can end.
  SetCapture(hwnd);
  if (GetFocus() != hwnd) SetFocus(hwnd);
  setPushed(hwnd, s, true);
}

// Owner-drawn, user and radio buttons tell a double click; the others take
// it as a second press.
void doubleClick(HWND hwnd, ButtonState& s) {
  DWORD kind = kindOf(hwnd);
  // No press starts for these kinds, so the button-up that follows finds no tracking and sends no
  // BN_CLICKED.
  if (kind == BS_OWNERDRAW || kind == BS_USERBUTTON || isRadio(kind))
    notifyParent(hwnd, BN_DOUBLECLICKED);
  else
    press(hwnd, s);
}

// The mouse held down shows the button pushed while over it.
void follow(HWND hwnd, ButtonState& s, LPARAM lParam) {
  // The capture test leaves out a hold by the space bar, where moving the mouse must not change
  // the look.
  if (s.tracking && GetCapture() == hwnd)
    setPushed(hwnd, s, pointInRect(clientRectOf(hwnd), MAKEPOINT(lParam)));
}

void buttonUp(HWND hwnd, ButtonState& s, LPARAM lParam) {
  // Letting go outside the client area ends the press but is no click.
  if (s.tracking) release(hwnd, s, pointInRect(clientRectOf(hwnd), MAKEPOINT(lParam)));
}

void spaceDown(HWND hwnd, ButtonState& s, WPARAM key) {
  if (key != VK_SPACE || kindOf(hwnd) == BS_GROUPBOX) return;
  // A held key repeats this message; the repeats change nothing, as setPushed ignores an equal
  // state.
  s.tracking = true;
  setPushed(hwnd, s, true);
}

void spaceUp(HWND hwnd, ButtonState& s, WPARAM key) {
  if (key == VK_SPACE) release(hwnd, s, true);
}

// The check value takes the low two bits: a checked button with the focus that is not pushed gives
// 1 + 8 = 9.
LRESULT stateBits(const ButtonState& s) {
  return LRESULT(s.check | (s.pushed ? 0x04 : 0) | (s.focused ? 0x08 : 0));
}

void setStyle(HWND hwnd, WPARAM style, LPARAM redraw) {
  Window* w = windowFromHandle(hwnd);
  if (!w) return;
  // Button styles live in the low 16 bits; the general window styles above them are kept.
  // 0x50010000 with style 1 becomes 0x50010001.
  w->style = (w->style & ~0xFFFFu) | style;
  if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT setText(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  LRESULT r = DefWindowProc(hwnd, WM_SETTEXT, wParam, lParam);
  InvalidateRect(hwnd, nullptr, TRUE);
  return r;
}

// Tells the dialog code what the button is; the two push kinds answer differently so that it can
// tell which one is the default now.
LRESULT dialogCode(HWND hwnd) {
  DWORD kind = kindOf(hwnd);
  if (kind == BS_GROUPBOX) return DLGC_STATIC;
  if (kind == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
  if (kind == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
  if (isRadio(kind)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
  return DLGC_BUTTON;
}

}  // namespace

LRESULT ButtonWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  static const ControlBasics<ButtonState> basics{states, paint};
  const auto held = states().hold(hwnd);  // once per message, kept to its end
  ButtonState& s = *held;
  // The shared handling goes first. A value means the message is done; an empty answer leaves it
  // to the switch below.
  if (auto r = basicControlMessage(basics, hwnd, s, message, wParam, lParam)) return *r;
  switch (message) {
    case WM_GETDLGCODE:
      return dialogCode(hwnd);
    case WM_SETTEXT:
      return setText(hwnd, wParam, lParam);
    case WM_ENABLE:
      return invalidateWhole(hwnd);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      focus(hwnd, s, message == WM_SETFOCUS);
      return 0;
    case WM_LBUTTONDBLCLK:
      doubleClick(hwnd, s);
      return 0;
    case WM_LBUTTONDOWN:
      press(hwnd, s);
      return 0;
    case WM_MOUSEMOVE:
      follow(hwnd, s, lParam);
      return 0;
    case WM_LBUTTONUP:
      buttonUp(hwnd, s, lParam);
      return 0;
    case WM_KEYDOWN:
      spaceDown(hwnd, s, wParam);
      return 0;
    case WM_KEYUP:
      spaceUp(hwnd, s, wParam);
      return 0;
    case WM_CANCELMODE:
      release(hwnd, s, false);
      return 0;
    case BM_GETCHECK:
      return LRESULT(s.check);
    case BM_SETCHECK:
      setCheck(hwnd, s, wParam);
      return 0;
    case BM_GETSTATE:
      return stateBits(s);
    case BM_SETSTATE:
      // Changes the look only: tracking stays as it was, so no click comes of it.
      setPushed(hwnd, s, wParam != 0);
      return 0;
    case BM_SETSTYLE:
      setStyle(hwnd, wParam, lParam);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace w16::user
