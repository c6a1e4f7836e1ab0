// Creating and destroying windows, with the classic message order.
#include <algorithm>

#include "user/class_records.h"
#include "user/window_internal.h"
#include "user/window_ops.h"

using namespace w16::user;

namespace {

// Where CW_USEDEFAULT puts a new overlapped window: a cascade, which starts
// again at the top left with a fresh window system.
int CascadeNext = [] {
  // The listener list is a function-local static, built at its first use, so registering during
  // static initialisation works in whatever order the files are initialised.
  onWindowSystemReset([] { CascadeNext = 0; });
  return 0;
}();

// Each call steps down and right by caption plus frame, 20 + 4 = 24 pixels: 0, 24, 48 up to 168,
// and the ninth window is at 0 again.
POINT defaultPosition() {
  int& next = CascadeNext;
  int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
  POINT p{next * step, next * step};
  next = (next + 1) % 8;
  return p;
}

// Climbs from the window through its ancestors, stopping at the first that is no child or has
// WS_EX_NOPARENTNOTIFY. Each parent is looked up only after its message, as the handler may have
// destroyed it.
void sendParentNotify(HWND hwnd, UINT event) {
  Window* w = windowFromHandle(hwnd);
  while (w && (w->style & WS_CHILD) && !(w->exStyle & WS_EX_NOPARENTNOTIFY)) {
    HWND parent = w->parent;
    SendMessage(parent, WM_PARENTNOTIFY, WPARAM(event), MAKELPARAM(hwnd.value, w->id));
    w = windowFromHandle(parent);
  }
}

void unlinkWindow(Window& w) {
  if (Window* parent = windowFromHandle(w.parent)) std::erase(parent->children, w.handle);
}

// WM_DESTROY and WM_NCDESTROY for a window and all below it, children first.
void destroyTree(HWND hwnd) {
  Window* w = windowFromHandle(hwnd);
  if (!w) return;
  w->destroying = true;
  // A copy, because each child takes itself out of w->children as it goes.
  std::vector<HWND> children = w->children;
  for (HWND c : children) destroyTree(c);
  WindowSystem& ws = windowSystem();
  // Cleared before WM_DESTROY, so that its handler no longer finds the dying window as capture,
  // focus or active window.
  if (ws.capture == hwnd) ws.capture = HWND();
  if (ws.focus == hwnd) ws.focus = HWND();
  if (ws.active == hwnd) ws.active = HWND();
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  forgetTimersOf(hwnd);
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  // Handlers ran in between and may have removed the window, so the old pointer cannot be used; a
  // null here means the cleanup is already done.
  if ((w = windowFromHandle(hwnd))) {
    if (w->ownDc) DeleteDC(w->ownDc);
    forgetHeldDcsOf(hwnd);
    forgetScrollRangesOf(hwnd);
    forgetSystemMenuOf(hwnd);
    unlinkWindow(*w);
    // Out of the table first, freed at the end: the handle is refused from
    // here on even if the record's destruction calls back in.
    std::unique_ptr<Window> gone = std::move(*ws.windows.find(hwnd.value));
    ws.windows.erase(hwnd.value);
  }
}

}  // namespace

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, HINSTANCE instance, void* param) {
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}

// Builds the record, enters it in the table and its parent's list, then sends WM_GETMINMAXINFO
// (top-level only), WM_NCCREATE and WM_CREATE before showing it. Any handler may destroy the
// window, so it is reached by handle after each message.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
  if (!className) return HWND();
  auto cls = findClass(className);
  if (!cls) cls = adoptPublishedClass(className);
  if (!cls) return HWND();
  WindowSystem& ws = windowSystem();
  bool child = (style & WS_CHILD) != 0;
  Window* parentWindow = windowFromHandle(parent);
  if (child && !parentWindow) return HWND();

  auto created = std::make_unique<Window>();
  Window& w = *created;
  w.cls = cls;
  w.proc = cls->proc;
  // These three bits are held back until WM_CREATE has succeeded; setWindowState and ShowWindow
  // apply them at the end.
  w.style = style & ~(WS_VISIBLE | WS_MAXIMIZE | WS_MINIMIZE);
  if (!child && (style & WS_POPUP) == 0) w.style |= WS_CLIPSIBLINGS | WS_CAPTION;  // overlapped windows
  w.exStyle = exStyle;
  w.parent = child ? parent : ws.desktop;
  // For a window that is not a child, the parent argument names an owner, raised to its top-level
  // window; the parent itself is then the desktop.
  w.owner = child ? HWND() : (parentWindow ? topLevelOf(parent) : HWND());
  // The menu argument carries the id of a child, and a real menu otherwise.
  if (child)
    w.id = menu.value;
  else
    w.menu = menu;
  // Set only when the menu is loaded here, so that a failure below destroys this one and never the
  // caller's.
  HMENU classMenu;
  if (!child && !w.menu && !cls->menuName.empty() && nonClientHooks().loadMenu)
    w.menu = classMenu = nonClientHooks().loadMenu(cls->instance, cls->menuName);
  w.instance = instance;
  w.extra.assign(std::size_t(cls->wndExtra), 0);
  // CW_USEDEFAULT in x alone decides: the given y is replaced too, as is the height when the width
  // is the default.
  if (!child && x == CW_USEDEFAULT) {
    POINT p = defaultPosition();
    x = p.x;
    y = p.y;
  }
  if (!child && width == CW_USEDEFAULT) {
    width = GetSystemMetrics(SM_CXSCREEN) * 3 / 4;
    height = GetSystemMetrics(SM_CYSCREEN) * 3 / 4;
  }
  // Only children still hold CW_USEDEFAULT here; they get zero.
  if (x == CW_USEDEFAULT) x = y = 0;
  if (width == CW_USEDEFAULT) width = height = 0;
  w.rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
  w.normalRect = w.rect;
  // The record moves into the table but stays at its address, so w remains valid if this succeeds.
  // On failure the record is freed and w must not be touched.
  const HWND hwnd = addWindow(ws, std::move(created));
  if (!hwnd) {  // every handle taken; a menu passed in stays the caller's
    if (classMenu) DestroyMenu(classMenu);
    return HWND();
  }
  if (cls->style & CS_OWNDC) w.ownDc = createWindowDc();
  Window& p = *windowFromHandle(child ? parent : ws.desktop);
  if (child)
    p.children.push_back(hwnd);  // creation order is the order of dialog controls
  else
    p.children.insert(p.children.begin(), hwnd);

  if (!child) {
    MINMAXINFO mmi = defaultMinMaxInfo(*windowFromHandle(hwnd));
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, PtrToLParam(&mmi));
    Window* pw = windowFromHandle(hwnd);
    // Only windows with a sizing frame are held to the tracking limits: a width of 50 with a
    // minimum of 100 becomes 100.
    if (pw && (pw->style & WS_THICKFRAME)) {
      int cx = std::clamp(int(pw->rect.right - pw->rect.left), int(mmi.ptMinTrackSize.x),
                          int(mmi.ptMaxTrackSize.x));
      int cy = std::clamp(int(pw->rect.bottom - pw->rect.top), int(mmi.ptMinTrackSize.y),
                          int(mmi.ptMaxTrackSize.y));
      pw->rect.right = pw->rect.left + cx;
      pw->rect.bottom = pw->rect.top + cy;
      pw->normalRect = pw->rect;
    }
  }
  CREATESTRUCT cs;
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menu;
  cs.hwndParent = parent;
  cs.x = x;
  cs.y = y;
  cs.cx = width;
  cs.cy = height;
  // The style as requested, so handlers can see WS_VISIBLE here while the window's own style still
  // lacks it.
  cs.style = LONG(style);
  cs.lpszName = windowName;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;
  // cs lives on this stack frame, so the token is good only during the two messages below.
  LPARAM csToken = PtrToLParam(&cs);
  if (!SendMessage(hwnd, WM_NCCREATE, 0, csToken)) {
    destroyTree(hwnd);
    return HWND();
  }
  // The client area is worked out before WM_CREATE, whose handler may already ask for it.
  recalcClient(hwnd);
  if (SendMessage(hwnd, WM_CREATE, 0, csToken) == -1) {
    destroyTree(hwnd);
    return HWND();
  }
  // The handler may have destroyed the window and still returned something other than -1.
  if (!IsWindow(hwnd)) return HWND();
  if (child) sendParentNotify(hwnd, WM_CREATE);
  if (style & WS_MAXIMIZE) setWindowState(hwnd, WindowState::Maximized, false);
  if (style & WS_MINIMIZE) setWindowState(hwnd, WindowState::Minimized, false);
  if (style & WS_VISIBLE) ShowWindow(hwnd, (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
  return IsWindow(hwnd) ? hwnd : HWND();
}

BOOL DestroyWindow(HWND hwnd) {
  Window* w = windowFromHandle(hwnd);
  if (!w || isDesktop(hwnd) || w->destroying) return FALSE;
  // Set before any message goes out, so a nested DestroyWindow from a handler returns FALSE
  // instead of starting over.
  w->destroying = true;
  if (w->style & WS_CHILD) sendParentNotify(hwnd, WM_DESTROY);
  // Owned windows go first.
  for (HWND o : allWindows())
    if (const Window* other = windowFromHandle(o); other && other->owner == hwnd) DestroyWindow(o);
  if ((w = windowFromHandle(hwnd)) && (w->style & WS_VISIBLE)) {
    w->style &= ~WS_VISIBLE;
    WindowSystem& ws = windowSystem();
    // Activation, focus and capture are moved away while the window still exists; destroyTree
    // merely clears what is left.
    if (ws.active == hwnd) activateAnother(hwnd);
    HWND focus = ws.focus;
    if (focus && (focus == hwnd || IsChild(hwnd, focus))) SetFocus(HWND());
    if (ws.capture && (ws.capture == hwnd || IsChild(hwnd, ws.capture))) ReleaseCapture();
  }
  destroyTree(hwnd);
  refreshScreen();
  return TRUE;
}
