// The frame, caption, buttons, menu bar and scroll bars of a window, and
// what lies at a point of it.
#include <w16/w16.h>

#include "user/window_internal.h"

namespace w16::user {

// WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be set; either alone means a
// frame without a caption.
static bool hasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

// The first match wins. A captioned window with neither a thick nor a modal frame has both caption
// bits, so it fails the WS_DLGFRAME comparison and gets the thin border.
static int frameThickness(DWORD style, DWORD exStyle) {
  if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
  if ((exStyle & WS_EX_DLGMODALFRAME) || (style & WS_CAPTION) == WS_DLGFRAME)
    return GetSystemMetrics(SM_CXDLGFRAME);
  if (style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
  return 0;
}

static int defaultMenuHeight(const Window& w) {
  if ((w.style & WS_CHILD) || !w.menu) return 0;
  if (nonClientHooks().menuBarHeight)
    return nonClientHooks().menuBarHeight(w.handle, w.rect.right - w.rect.left);
  return GetSystemMetrics(SM_CYMENU);
}

// The result is relative to the window's top left corner. With a frame of 4 and SM_CYCAPTION of
// 20, the client starts at row 23: nonClientLayout puts the caption in rows 4 to 21 and leaves row
// 22 for a line.
RECT clientForWindow(DWORD style, DWORD exStyle, bool hasMenu, int menuHeight, int width, int height) {
  int f = frameThickness(style, exStyle);
  RECT c{f, f, width - f, height - f};
  if (hasCaption(style)) c.top = f + GetSystemMetrics(SM_CYCAPTION) - 1;
  if (hasMenu) c.top += menuHeight;
  if (style & WS_VSCROLL) c.right -= GetSystemMetrics(SM_CXVSCROLL);
  if (style & WS_HSCROLL) c.bottom -= GetSystemMetrics(SM_CYHSCROLL);
  // A window too small for its parts gets an empty client area rather than an inverted one.
  if (c.right < c.left) c.right = c.left;
  if (c.bottom < c.top) c.bottom = c.top;
  return c;
}

NonClientLayout nonClientLayout(const Window& w) {
  NonClientLayout l;
  int width = w.rect.right - w.rect.left;
  int height = w.rect.bottom - w.rect.top;
  if (w.style & WS_MINIMIZE) {
    l.client = RECT{0, 0, width, height};
    return l;
  }
  l.frame = frameThickness(w.style, w.exStyle);
  l.thickFrame = (w.style & WS_THICKFRAME) != 0;
  l.dialogFrame = !l.thickFrame && l.frame > 1;
  int f = l.frame;
  int y = f;
  if (hasCaption(w.style)) {
    int bottom = f + GetSystemMetrics(SM_CYCAPTION) - 2;  // a line below it
    l.caption = RECT{f, y, width - f, bottom};
    int button = GetSystemMetrics(SM_CXSIZE);
    if (w.style & WS_SYSMENU) l.sysMenuBox = RECT{f, y, f + button, bottom};
    int right = width - f;
    if (w.style & WS_MAXIMIZEBOX) {
      l.maxButton = RECT{right - button, y, right, bottom};
      right -= button;
    }
    // The variable right has moved past the maximise button if there is one; otherwise the
    // minimise button takes the corner.
    if (w.style & WS_MINIMIZEBOX) l.minButton = RECT{right - button, y, right, bottom};
    y = bottom + 1;
  }
  int menu = defaultMenuHeight(w);
  if (menu > 0) {
    l.menuBar = RECT{f, y, width - f, y + menu};
    y += menu;
  }
  // Taken from the window, not computed: the scroll bars are laid against its right and bottom
  // edges, so w.client must already exclude them.
  l.client = w.client;
  if (w.style & WS_VSCROLL)
    l.vScroll =
        RECT{l.client.right, l.client.top, l.client.right + GetSystemMetrics(SM_CXVSCROLL), l.client.bottom};
  if (w.style & WS_HSCROLL)
    l.hScroll = RECT{l.client.left, l.client.bottom, l.client.right,
                     l.client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
  if ((w.style & WS_VSCROLL) && (w.style & WS_HSCROLL))
    l.sizeBox = RECT{l.vScroll.left, l.hScroll.top, l.vScroll.right, l.hScroll.bottom};
  return l;
}

LRESULT nonClientHitTest(const Window& w, POINT p) {
  int width = w.rect.right - w.rect.left;
  int height = w.rect.bottom - w.rect.top;
  if (!pointInRect(RECT{0, 0, width, height}, p)) return HTNOWHERE;
  // Every point of a minimised window counts as caption, and HTCAPTION is the hit with which
  // trackMoveOrSize accepts such a window.
  if (w.style & WS_MINIMIZE) return HTCAPTION;
  NonClientLayout l = nonClientLayout(w);
  if (pointInRect(l.client, p)) return HTCLIENT;
  if (l.thickFrame && !(w.style & WS_MAXIMIZE)) {
    int f = l.frame;
    // A corner reaches SM_CXSIZE along each edge and is tested before the plain edges. In a wide
    // window with a frame of 4 and SM_CXSIZE of 18, (10, 2) gives HTTOPLEFT and (30, 2) gives
    // HTTOP.
    int corner = GetSystemMetrics(SM_CXSIZE);
    bool left = p.x < f, right = p.x >= width - f, top = p.y < f, bottom = p.y >= height - f;
    if (left || right || top || bottom) {
      bool nearLeft = p.x < corner, nearRight = p.x >= width - corner;
      bool nearTop = p.y < corner, nearBottom = p.y >= height - corner;
      if ((top && nearLeft) || (left && nearTop)) return HTTOPLEFT;
      if ((top && nearRight) || (right && nearTop)) return HTTOPRIGHT;
      if ((bottom && nearLeft) || (left && nearBottom)) return HTBOTTOMLEFT;
      if ((bottom && nearRight) || (right && nearBottom)) return HTBOTTOMRIGHT;
      if (left) return HTLEFT;
      if (right) return HTRIGHT;
      if (top) return HTTOP;
      return HTBOTTOM;
    }
  }
  if (pointInRect(l.sysMenuBox, p)) return HTSYSMENU;
  if (pointInRect(l.minButton, p)) return HTMINBUTTON;
  if (pointInRect(l.maxButton, p)) return HTMAXBUTTON;
  if (pointInRect(l.caption, p)) return HTCAPTION;
  if (pointInRect(l.menuBar, p)) return HTMENU;
  if (pointInRect(l.sizeBox, p)) return HTSIZE;
  if (pointInRect(l.vScroll, p)) return HTVSCROLL;
  if (pointInRect(l.hScroll, p)) return HTHSCROLL;
  // What is left includes frames that cannot be sized and the line under the caption.
  return HTBORDER;
}

NonClientHooks& nonClientHooks() {
  static NonClientHooks hooks;
  return hooks;
}

}  // namespace w16::user

void AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rect) return;
  // A trial window, large enough that ordinary margins do not collapse its client area; those
  // margins then widen rect. With a frame of 4, SM_CYCAPTION of 20 and no menu, left moves by -4,
  // top by -23, right and bottom by 4.
  const int w = 1000, h = 1000;
  // As classic, the scroll bars are not counted.
  style &= ~(WS_VSCROLL | WS_HSCROLL);
  RECT c = w16::user::clientForWindow(style, exStyle, menu != 0, GetSystemMetrics(SM_CYMENU), w, h);
  rect->left -= c.left;
  rect->top -= c.top;
  rect->right += w - c.right;
  rect->bottom += h - c.bottom;
}

void AdjustWindowRect(RECT* rect, DWORD style, BOOL menu) { AdjustWindowRectEx(rect, style, menu, 0); }
