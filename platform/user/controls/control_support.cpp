// Shared pieces of the control classes.
#include "user/controls/control_support.h"

#include "gdi/gdi_internal.h"

namespace w16::user {

namespace {
// Gives the control classes their shared tools for reading a window's style and text, notifying
// and asking the parent, choosing fonts and drawing simple shapes. Fonts set for controls are kept
// in one table keyed by handle value; a control without an entry uses the system font. The shape
// helpers make their pen or brush for each call and delete it before they return.
std::map<WORD, HFONT>& fonts() {
  static std::map<WORD, HFONT> table = [] {
    // The callback calls fonts() again, so it may run only once the table is complete, not during
    // this registration.
    onWindowSystemReset([] { fonts().clear(); });
    return std::map<WORD, HFONT>{};
  }();
  return table;
}
}  // namespace

// Zero for a window that is gone, so callers' flag tests simply fail.
DWORD styleOf(HWND hwnd) {
  Window* w = windowFromHandle(hwnd);
  return w ? w->style : 0;
}

std::string textOf(HWND hwnd) {
  Window* w = windowFromHandle(hwnd);
  return w ? w->title : std::string();
}

void notifyParent(HWND control, WORD code) {
  Window* w = windowFromHandle(control);
  // Only a child has a parent to report to; for other windows nothing is sent.
  if (!w || !(w->style & WS_CHILD)) return;
  SendMessage(w->parent, WM_COMMAND, WPARAM(w->id), MAKELPARAM(control.value, code));
}

HBRUSH controlColours(HWND control, HDC dc, WORD kind) {
  Window* w = windowFromHandle(control);
  HWND parent = w && (w->style & WS_CHILD) ? w->parent : HWND();
  LRESULT brush =
      parent ? SendMessage(parent, WM_CTLCOLOR, WPARAM(dc.value), MAKELPARAM(control.value, kind))
             : DefWindowProc(control, WM_CTLCOLOR, WPARAM(dc.value), MAKELPARAM(control.value, kind));
  // Gives the callers a brush to fill with even when the answer is zero.
  if (!brush) brush = GetStockObject(WHITE_BRUSH).value;
  // The brush belongs to whoever answered or is a stock object, so callers must not delete it.
  return HBRUSH(WORD(brush));
}

// A null font drops the entry and brings back the system font. The table does not own fonts:
// nothing here deletes them.
void setControlFont(HWND control, HFONT font) {
  if (font)
    fonts()[control.value] = font;
  else
    fonts().erase(control.value);
}

HFONT controlFont(HWND control) {
  auto it = fonts().find(control.value);
  if (it != fonts().end()) return it->second;
  return handle_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

// Selects the control's font for the life of the object, which must therefore end before the DC is
// released.
FontScope::FontScope(HWND control, HDC dc) : dc_(dc), previous_(SelectObject(dc, controlFont(control))) {}
FontScope::~FontScope() { SelectObject(dc_, previous_); }

void drawControlText(HWND control, HDC dc, const std::string& text, RECT r, UINT format) {
  const bool disabled = styleOf(control) & WS_DISABLED;
  if (disabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  DrawText(dc, text.c_str(), int(text.size()), &r, format);
  if (disabled) halfToneGreyText(dc, r);
}

void fillSolid(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// LineTo leaves out the last point: from x 2 to 10 the line covers 2 to 9.
void lineSolid(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HPEN old = SelectObject(dc, pen);
  MoveTo(dc, x1, y1);
  LineTo(dc, x2, y2);
  // The pen must be out of the DC before it is deleted.
  SelectObject(dc, old);
  DeleteObject(pen);
}

void frameSolid(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FrameRect(dc, &r, brush);
  DeleteObject(brush);
}

void edge3D(HDC dc, const RECT& r, int width, bool raised) {
  COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW);
  COLORREF topLeft = raised ? light : dark, bottomRight = raised ? dark : light;
  // One ring per pass, going inwards. Bottom and right are drawn last, so they win the pixels they
  // share with the left and top edges.
  for (int i = 0; i < width; ++i) {
    fillSolid(dc, RECT{r.left + i, r.top + i, r.right - i, r.top + i + 1}, topLeft);
    fillSolid(dc, RECT{r.left + i, r.top + i, r.left + i + 1, r.bottom - i}, topLeft);
    fillSolid(dc, RECT{r.left + i, r.bottom - i - 1, r.right - i, r.bottom - i}, bottomRight);
    fillSolid(dc, RECT{r.right - i - 1, r.top + i, r.right - i, r.bottom - i}, bottomRight);
  }
}

RECT clientRectOf(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return r;
}

HBRUSH fillControlBackground(HWND control, HDC dc, WORD kind) {
  RECT r = clientRectOf(control);
  HBRUSH background = controlColours(control, dc, kind);
  FillRect(dc, &r, background);
  return background;
}

LRESULT invalidateWhole(HWND control) {
  InvalidateRect(control, nullptr, TRUE);
  return 0;
}

int systemFontHeight() { return gdi::text::dialogBaseUnits().cy; }

int fontHeightOf(HWND control) {
  auto it = fonts().find(control.value);
  if (it == fonts().end()) return systemFontHeight();
  // The screen's DC is enough to measure with; no window is drawn on.
  HDC dc = GetDC(HWND());
  HFONT previous = SelectObject(dc, it->second);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, previous);
  ReleaseDC(HWND(), dc);
  // If the metrics could not be read the height is still 0 from the initialiser, and the system
  // font's height stands in.
  return tm.tmHeight > 0 ? int(tm.tmHeight) : systemFontHeight();
}

LRESULT paintControlWith(HWND hwnd, const std::function<void(HDC)>& paint) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  // The DC ends with EndPaint, so the callback must not keep it.
  paint(dc);
  EndPaint(hwnd, &ps);
  return 0;
}

void halfToneGreyText(HDC dc, const RECT& r, bool onBlack) {
  // Displays with more colours show real grey, so there is nothing to do; an empty rectangle ends
  // here too.
  if (gdi::displayColours() != 2 || r.right <= r.left || r.bottom <= r.top) return;
  // Each row of a one-bit bitmap is padded to 16 bits, so 8 rows take 16 bytes.
  static const BYTE checker[16] = {0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0};
  HBITMAP bits = CreateBitmap(8, 8, 1, 1, checker, sizeof checker);
  HBRUSH brush = CreatePatternBrush(bits);
  // The brush has its own copy of the pattern, so the bitmap can go now.
  DeleteObject(bits);
  // The checker's set bits white over a white ground (OR), black over black (AND).
  COLORREF text = SetTextColor(dc, onBlack ? RGB(255, 255, 255) : RGB(0, 0, 0));
  // A one-bit pattern brush takes its two colours from the DC's text and background colours; both
  // are saved here and put back at the end.
  COLORREF back = SetBkColor(dc, onBlack ? RGB(0, 0, 0) : RGB(255, 255, 255));
  HGDIOBJ old = SelectObject(dc, brush);
  constexpr DWORD PatternOrDest = 0x00FA0089, PatternAndDest = 0x00A000C9;
  PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, onBlack ? PatternAndDest : PatternOrDest);
  SelectObject(dc, old);
  SetTextColor(dc, text);
  SetBkColor(dc, back);
  DeleteObject(brush);
}

}  // namespace w16::user
