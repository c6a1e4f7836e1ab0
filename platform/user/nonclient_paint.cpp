/*
 * Draws the parts of a window outside its client area, at once and without a message. Each painter
 * that takes a window looks it up, gives up if it is not really visible, takes the rectangles from
 * nonClientLayout and draws them in a window DC that it releases at the end. A full paint goes
 * from the frame inwards, with the caption's background before its box, buttons and title. Menu
 * bar and scroll bars are left to the hooks, with plain fills where no hook is set.
 */
#include "user/nonclient_paint.h"

#include "user/window_ops.h"

namespace w16::user {
namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);

void hLine(HDC dc, int x0, int x1, int y, COLORREF c) { fillColour(dc, RECT{x0, y, x1, y + 1}, c); }
void vLine(HDC dc, int x, int y0, int y1, COLORREF c) { fillColour(dc, RECT{x, y0, x + 1, y1}, c); }

// All four lines lie inside r, whose right and bottom are exclusive.
void outline(HDC dc, const RECT& r, COLORREF c) {
  hLine(dc, r.left, r.right, r.top, c);
  hLine(dc, r.left, r.right, r.bottom - 1, c);
  vLine(dc, r.left, r.top, r.bottom, c);
  vLine(dc, r.right - 1, r.top, r.bottom, c);
}

// A solid triangle, pointing up or down, centred at (cx, cy).
void triangle(HDC dc, int cx, int cy, int half, bool up) {
  for (int i = 0; i < half; ++i) {
    // Row i, counted from the tip, is 2 * i + 1 pixels wide. With half 4 the rows are 1, 3, 5 and
    // 7 wide, from cy - 2 down to cy + 1, or from cy + 2 up to cy - 1.
    int y = up ? cy - half / 2 + i : cy + half / 2 - i;
    hLine(dc, cx - i, cx + i + 1, y, kBlack);
  }
}

// A raised grey button with its glyph: minimise, maximise or restore.
void drawButton(HDC dc, RECT r, LRESULT hit, bool maximized, bool pressed) {
  fillColour(dc, r, GetSysColor(COLOR_BTNFACE));
  vLine(dc, r.left, r.top, r.bottom, kBlack);
  RECT face{r.left + 1, r.top, r.right, r.bottom};
  COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW);
  if (pressed) {
    hLine(dc, face.left, face.right, face.top, dark);
    vLine(dc, face.left, face.top, face.bottom, dark);
  } else {
    hLine(dc, face.left, face.right - 1, face.top, light);
    vLine(dc, face.left, face.top, face.bottom - 1, light);
    hLine(dc, face.left, face.right, face.bottom - 1, dark);
    vLine(dc, face.right - 1, face.top, face.bottom, dark);
    hLine(dc, face.left + 1, face.right - 1, face.bottom - 2, dark);
    vLine(dc, face.right - 2, face.top + 1, face.bottom - 1, dark);
  }
  // A pressed face has dark lines only at its top and left, and its glyph shifts a pixel right and
  // down, so that it seems to sink in.
  int shift = pressed ? 1 : 0;
  int cx = (face.left + face.right - 1) / 2 + shift, cy = (face.top + face.bottom - 1) / 2 + shift;
  // Tested before maximized, because paintCaptionButton passes the window's state for either
  // button.
  if (hit == HTMINBUTTON) {
    triangle(dc, cx, cy, 4, false);
  } else if (maximized) {
    triangle(dc, cx, cy - 3, 4, true);
    triangle(dc, cx, cy + 3, 4, false);
  } else {
    triangle(dc, cx, cy, 4, true);
  }
}

void drawSysMenuBox(HDC dc, const RECT& r, bool open = false) {
  fillColour(dc, r, GetSysColor(COLOR_BTNFACE));
  vLine(dc, r.right - 1, r.top, r.bottom, kBlack);
  int cy = (r.top + r.bottom) / 2 - 1;
  RECT bar{r.left + 3, cy - 1, r.right - 5, cy + 2};
  // The shadow goes first, a pixel right and down, so the bar covers all but its right and bottom
  // edges. The bar is three rows high, and the outline leaves the middle one white.
  fillColour(dc, offsetRect(bar, 1, 1), kBlack);
  fillColour(dc, bar, RGB(255, 255, 255));
  outline(dc, bar, GetSysColor(COLOR_BTNSHADOW));
  if (open) {
    // Like a selected menu-bar item; the line at its right stays.
    RECT inside{r.left, r.top, r.right - 1, r.bottom};
    InvertRect(dc, &inside);
  }
}

void drawCaptionText(HDC dc, const Window& w, const NonClientLayout& l, bool active) {
  RECT text = l.caption;
  if (!isEmptyRect(l.sysMenuBox)) text.left = l.sysMenuBox.right;
  // The minimise button lies left of the maximise button, so it ends the text if both are there.
  if (!isEmptyRect(l.minButton))
    text.right = l.minButton.left;
  else if (!isEmptyRect(l.maxButton))
    text.right = l.maxButton.left;
  text.left += 2;
  text.right -= 2;
  if (isEmptyRect(text) || w.title.empty()) return;
  // RestoreDC undoes the clip along with the font and colours; without it the menu and scroll bars
  // drawn later would be clipped to the title.
  int saved = SaveDC(dc);
  IntersectClipRect(dc, text.left, text.top, text.right, text.bottom);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  SelectObject(dc, handle_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  DrawText(dc, w.title.c_str(), int(w.title.size()), &text,
           DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  RestoreDC(dc, saved);
}

void drawFrame(HDC dc, const Window& w, const NonClientLayout& l, bool active) {
  int width = w.rect.right - w.rect.left, height = w.rect.bottom - w.rect.top;
  int f = l.frame;
  if (f <= 0) return;
  RECT all{0, 0, width, height};
  outline(dc, all, GetSysColor(COLOR_WINDOWFRAME));
  if (f == 1) return;
  COLORREF band = l.thickFrame ? GetSysColor(active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                               : GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVEBORDER);
  // The bands fill the space between two outlines. With f of 4 the outer line is at 0, the band at
  // 1 and 2, and the inner line at 3.
  fillColour(dc, RECT{1, 1, width - 1, f - 1}, band);
  fillColour(dc, RECT{1, height - f + 1, width - 1, height - 1}, band);
  fillColour(dc, RECT{1, f - 1, f - 1, height - f + 1}, band);
  fillColour(dc, RECT{width - f + 1, f - 1, width - 1, height - f + 1}, band);
  outline(dc, RECT{f - 1, f - 1, width - f + 1, height - f + 1}, GetSysColor(COLOR_WINDOWFRAME));
  if (l.thickFrame && !(w.style & WS_MAXIMIZE)) {
    // Notches mark where sizing by a corner begins.
    int c = GetSystemMetrics(SM_CXSIZE) + f;
    vLine(dc, c, 0, f, kBlack);
    vLine(dc, width - c - 1, 0, f, kBlack);
    vLine(dc, c, height - f, height, kBlack);
    vLine(dc, width - c - 1, height - f, height, kBlack);
    hLine(dc, 0, f, c, kBlack);
    hLine(dc, 0, f, height - c - 1, kBlack);
    hLine(dc, width - f, width, c, kBlack);
    hLine(dc, width - f, width, height - c - 1, kBlack);
  }
}

}  // namespace

void fillColour(HDC dc, const RECT& r, COLORREF colour) {
  // Callers may pass a part the window lacks, as paintNonClient does with sizeBox.
  if (isEmptyRect(r)) return;
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void paintNonClient(HWND hwnd) {
  Window* w = windowFromHandle(hwnd);
  if (!w || !isReallyVisible(*w) || (w->style & WS_MINIMIZE)) return;
  NonClientLayout l = nonClientLayout(*w);
  if (l.frame == 0 && isEmptyRect(l.caption) && isEmptyRect(l.menuBar) && isEmptyRect(l.vScroll) &&
      isEmptyRect(l.hScroll))
    return;
  bool active = w->ncActive;
  HDC dc = GetWindowDC(hwnd);
  // The window DC has its origin at the window's corner, as the layout has, so the rectangles need
  // no shift. Cutting out the client area keeps the frame's drawing off the program's own picture.
  ExcludeClipRect(dc, l.client.left, l.client.top, l.client.right, l.client.bottom);
  drawFrame(dc, *w, l, active);
  if (!isEmptyRect(l.caption)) {
    fillColour(dc, l.caption, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    // This row is just below the caption rectangle, where the layout left space for it.
    hLine(dc, l.caption.left, l.caption.right, l.caption.bottom, GetSysColor(COLOR_WINDOWFRAME));
    if (!isEmptyRect(l.sysMenuBox)) drawSysMenuBox(dc, l.sysMenuBox);
    bool maximized = (w->style & WS_MAXIMIZE) != 0;
    if (!isEmptyRect(l.minButton)) drawButton(dc, l.minButton, HTMINBUTTON, false, false);
    if (!isEmptyRect(l.maxButton)) drawButton(dc, l.maxButton, HTMAXBUTTON, maximized, false);
    drawCaptionText(dc, *w, l, active);
  }
  if (!isEmptyRect(l.menuBar)) {
    if (nonClientHooks().drawMenuBar) {
      nonClientHooks().drawMenuBar(hwnd, dc, l.menuBar);
    } else {
      fillColour(dc, l.menuBar, GetSysColor(COLOR_MENU));
      hLine(dc, l.menuBar.left, l.menuBar.right, l.menuBar.bottom - 1, GetSysColor(COLOR_WINDOWFRAME));
    }
  }
  for (bool vertical : {true, false}) {
    RECT bar = vertical ? l.vScroll : l.hScroll;
    if (isEmptyRect(bar)) continue;
    if (nonClientHooks().drawScrollBar)
      nonClientHooks().drawScrollBar(hwnd, dc, vertical, bar);
    else
      fillColour(dc, bar, GetSysColor(COLOR_SCROLLBAR));
  }
  fillColour(dc, l.sizeBox, GetSysColor(COLOR_BTNFACE));
  ReleaseDC(hwnd, dc);
}

void redrawFrame(HWND hwnd) { paintNonClient(hwnd); }

// A hit other than HTMINBUTTON means the maximise button. It is drawn at once, so
// trackCaptionButton can show each change as the mouse moves on and off.
void paintCaptionButton(HWND hwnd, LRESULT hit, bool pressed) {
  Window* w = windowFromHandle(hwnd);
  if (!w || !isReallyVisible(*w)) return;
  NonClientLayout l = nonClientLayout(*w);
  RECT r = hit == HTMINBUTTON ? l.minButton : l.maxButton;
  if (isEmptyRect(r)) return;
  HDC dc = GetWindowDC(hwnd);
  drawButton(dc, r, hit, (w->style & WS_MAXIMIZE) != 0, pressed);
  ReleaseDC(hwnd, dc);
}

// The box is filled anew before it is inverted, so repeated calls with the same state look the
// same.
void paintSystemMenuBox(HWND hwnd, bool open) {
  Window* w = windowFromHandle(hwnd);
  if (!w || !isReallyVisible(*w) || (w->style & WS_MINIMIZE)) return;
  NonClientLayout l = nonClientLayout(*w);
  if (isEmptyRect(l.sysMenuBox)) return;
  HDC dc = GetWindowDC(hwnd);
  drawSysMenuBox(dc, l.sysMenuBox, open);
  ReleaseDC(hwnd, dc);
}

}  // namespace w16::user
