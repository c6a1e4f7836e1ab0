// The window tree: parents, owners, siblings, enumeration and search.
#include <algorithm>
#include <cstring>

#include "user/window_ops.h"

using namespace w16::user;

// A top-level window reports its owner, or null without one; its link to the desktop is not
// revealed.
HWND GetParent(HWND hwnd) {
  Window* w = windowFromHandle(hwnd);
  if (!w || isDesktop(hwnd)) return HWND();
  return (w->style & WS_CHILD) ? w->parent : w->owner;
}

// Returns the old parent, or null when the move is refused. A null newParent means the desktop.
// Only the tree links change: style and owner stay, so GetParent still goes by WS_CHILD.
HWND SetParent(HWND child, HWND newParent) {
  Window* w = windowFromHandle(child);
  if (!w || isDesktop(child)) return HWND();
  HWND old = w->parent;
  Window* target = newParent ? windowFromHandle(newParent) : &desktopWindow();
  // Moving a window under itself or its own descendant would close a loop, and walks such as
  // enumChildren would not end.
  if (!target || target == w || IsChild(child, target->handle)) return HWND();
  // Removed before it is inserted, so a window given its present parent again is not listed twice
  // but just moves to the front, the top.
  if (Window* p = windowFromHandle(old)) std::erase(p->children, child);
  w->parent = target->handle;
  target->children.insert(target->children.begin(), child);
  refreshScreen();
  return old;
}

// Climbs from hwnd and stops at the first window without WS_CHILD, so owned windows do not count.
// A window is not its own child.
BOOL IsChild(HWND parent, HWND hwnd) {
  Window* w = windowFromHandle(hwnd);
  while (w && (w->style & WS_CHILD)) {
    if (w->parent == parent) return TRUE;
    w = windowFromHandle(w->parent);
  }
  return FALSE;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  Window* w = windowFromHandle(hwnd);
  if (!w) return HWND();
  if (relation == GW_CHILD) return w->children.empty() ? HWND() : w->children.front();
  if (relation == GW_OWNER) return w->owner;
  Window* parent = windowFromHandle(w->parent);
  if (!parent) return HWND();
  const auto& siblings = parent->children;
  // With siblings A, B, C, the next after B is C and the previous is A; next after C and previous
  // before A are null.
  auto it = std::find(siblings.begin(), siblings.end(), hwnd);
  switch (relation) {
    case GW_HWNDFIRST:
      return siblings.front();
    case GW_HWNDLAST:
      return siblings.back();
    case GW_HWNDNEXT:
      return (it == siblings.end() || it + 1 == siblings.end()) ? HWND() : *(it + 1);
    case GW_HWNDPREV:
      return (it == siblings.begin() || it == siblings.end()) ? HWND() : *(it - 1);
    default:
      return HWND();
  }
}

HWND GetTopWindow(HWND parent) {
  Window* w = parent ? windowFromHandle(parent) : &desktopWindow();
  return (w && !w->children.empty()) ? w->children.front() : HWND();
}

HWND GetNextWindow(HWND hwnd, UINT relation) { return GetWindow(hwnd, relation); }

BOOL EnumWindows(WNDENUMPROC proc, LPARAM data) {
  if (!proc) return FALSE;
  // Walks a copy, because the callback may create, destroy or reorder windows. Those destroyed
  // meanwhile are skipped by IsWindow.
  std::vector<HWND> tops = desktopWindow().children;
  for (HWND h : tops)
    if (IsWindow(h) && !proc(h, data)) return FALSE;
  return TRUE;
}

// Visits each window before its descendants: A, A's child, then B. False means the callback asked
// to stop and is passed up through every level.
static bool enumChildren(HWND parent, WNDENUMPROC proc, LPARAM data) {
  Window* w = windowFromHandle(parent);
  // A window its own callback has destroyed has nothing below it to visit, and the enumeration
  // goes on.
  if (!w) return true;
  std::vector<HWND> children = w->children;
  for (HWND h : children) {
    if (!IsWindow(h)) continue;
    if (!proc(h, data)) return false;
    if (!enumChildren(h, proc, data)) return false;
  }
  return true;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM data) {
  return proc && enumChildren(parent, proc, data) ? TRUE : FALSE;
}

// A null name matches anything, and the topmost match wins. Class names ignore case, since
// findClass resolves them and the class objects are compared; titles must match exactly.
HWND FindWindow(LPCSTR className, LPCSTR windowName) {
  for (HWND h : desktopWindow().children) {
    Window* w = windowFromHandle(h);
    if (!w) continue;
    if (className && !findClass(className)) return HWND();
    if (className && w->cls != findClass(className)) continue;
    if (windowName && w->title != windowName) continue;
    return h;
  }
  return HWND();
}
