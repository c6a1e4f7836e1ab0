// The handle table, the desktop window, named procedures and the reset.
#include <algorithm>

#include "gdi/gdi_internal.h"
#include "user/window_internal.h"

namespace w16::user {

LRESULT desktopWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

namespace {

// Built on first use, so a listener added while another file's static objects are being
// initialised finds a live list.
std::vector<std::function<void()>>& resetListeners() {
  static std::vector<std::function<void()>> listeners;
  return listeners;
}

std::map<std::string, WNDPROC>& namedProcs() {
  static std::map<std::string, WNDPROC> procs;
  return procs;
}

// Takes the system as a parameter because the first call comes from inside windowSystem()'s own
// initialiser, where calling that function again would re-enter it. The class is held by the
// window alone and is not added to ws.classes.
void createDesktop(WindowSystem& ws) {
  auto cls = std::make_shared<WindowClass>();
  cls->name = "#32769";
  cls->proc = desktopWindowProc;
  // A system colour index plus one stands for a brush, so that index 0 does not look like a null
  // brush.
  cls->background = HBRUSH(WORD(COLOR_BACKGROUND + 1));
  auto w = std::make_unique<Window>();
  w->handle = HWND(ws.nextHandle++);
  w->cls = cls;
  w->proc = desktopWindowProc;
  w->style = WS_VISIBLE | WS_CLIPCHILDREN | WS_POPUP;
  const gdi::Surface& s = gdi::screen();
  w->rect = RECT{0, 0, s.width, s.height};
  w->client = w->rect;
  w->sizeMoveSent = true;
  w->update.add(w->rect);
  w->erase = true;
  ws.desktop = w->handle;
  ws.windows[w->handle.value] = std::move(w);
}

}  // namespace

// The first call creates the system together with its desktop. The object is never deleted, so it
// stays usable while static objects are destroyed at exit.
WindowSystem& windowSystem() {
  static WindowSystem* ws = [] {
    auto* created = new WindowSystem;
    createDesktop(*created);
    return created;
  }();
  return *ws;
}

// The table owns the window: the pointer dies with its entry, so look the handle up again after
// anything that may destroy windows.
Window* windowFromHandle(HWND hwnd) {
  WindowSystem& ws = windowSystem();
  auto it = ws.windows.find(hwnd.value);
  return it == ws.windows.end() ? nullptr : it->second.get();
}

Window& desktopWindow() { return *windowFromHandle(windowSystem().desktop); }
bool isDesktop(HWND hwnd) { return hwnd.value != 0 && hwnd == windowSystem().desktop; }

// Sizes are compared first because std::equal reads as many characters from b as a has. The casts
// keep negative char values away from tolower, which is undefined for them.
static bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The system's own classes (controls, dialogs, menus): controls/control_classes.cpp.
std::shared_ptr<WindowClass> systemControlClass(std::string_view name);

// Registered classes are searched before the system's own, so a program's class hides a system
// class of the same name.
std::shared_ptr<WindowClass> findClass(std::string_view name) {
  for (auto& c : windowSystem().classes)
    if (sameName(c->name, name)) return c;
  return systemControlClass(name);
}

void registerWindowProcName(const std::string& name, WNDPROC proc) { namedProcs()[name] = proc; }

WNDPROC windowProcByName(const std::string& name) {
  auto it = namedProcs().find(name);
  return it == namedProcs().end() ? nullptr : it->second;
}

// A procedure registered under two names gives the one that sorts first, as the map is walked in
// key order.
std::string nameOfWindowProc(WNDPROC proc) {
  for (auto& [name, p] : namedProcs())
    if (p == proc) return name;
  return {};
}

void onWindowSystemReset(std::function<void()> listener) { resetListeners().push_back(std::move(listener)); }

// Device contexts go first, while the windows and classes that hold their handles still exist.
// Named procedures and listeners survive the reset.
void resetWindowSystem() {
  WindowSystem& ws = windowSystem();
  for (auto& [h, w] : ws.windows)
    if (w->ownDc) DeleteDC(w->ownDc);
  for (auto& c : ws.classes)
    if (c->classDc) DeleteDC(c->classDc);
  ws.windows.clear();
  ws.classes.clear();
  ws.active = HWND();
  ws.focus = HWND();
  ws.capture = HWND();
  ws.nextHandle = 0x10;
  // Listeners run while the table is empty, so they must not call desktopWindow(). The new desktop
  // then takes the first handle, 0x10.
  for (auto& listener : resetListeners()) listener();
  createDesktop(ws);
}

}  // namespace w16::user
