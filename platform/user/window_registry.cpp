// The handle table, the desktop window, named procedures and the reset.
#include <algorithm>

#include "gdi/gdi_internal.h"
#include "user/window_internal.h"

namespace w16::user {

// Keeps the process's one WindowSystem and turns handles and names into windows, classes and
// procedures. The first call of windowSystem builds it together with the desktop, which is a
// window in the same table. addWindow gives each record its handle and serial, and
// windowFromHandle leads back to it. resetWindowSystem empties that state, lets the registered
// listeners clear theirs and makes a new desktop.
LRESULT desktopWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

namespace {

std::vector<std::function<void()>>& resetListeners() {
  static std::vector<std::function<void()>> listeners;
  return listeners;
}

std::map<std::string, WNDPROC>& namedProcs() {
  static std::map<std::string, WNDPROC> procs;
  return procs;
}

// Takes ws as an argument because it runs inside the initialiser of windowSystem(), which must not
// be entered again from here; addWindow takes it for the same reason.
void createDesktop(WindowSystem& ws) {
  auto cls = std::make_shared<WindowClass>();
  cls->name = "#32769";
  cls->proc = desktopWindowProc;
  cls->background = HBRUSH(WORD(COLOR_BACKGROUND + 1));
  auto w = std::make_unique<Window>();
  w->cls = cls;
  w->proc = desktopWindowProc;
  w->style = WS_VISIBLE | WS_CLIPCHILDREN | WS_POPUP;
  const gdi::Surface& s = gdi::screen();
  w->rect = RECT{0, 0, s.width, s.height};
  w->client = w->rect;
  w->sizeMoveSent = true;
  w->update.add(w->rect);
  w->erase = true;
  ws.desktop = addWindow(ws, std::move(w));
}

}  // namespace

WindowSystem& windowSystem() {
  // Allocated once and never deleted, so it can still be used while other statics are destroyed at
  // exit.
  static WindowSystem* ws = [] {
    auto* created = new WindowSystem;
    createDesktop(*created);
    return created;
  }();
  return *ws;
}

// Takes ownership in either case: when the table is full, the record is freed and a null handle
// returned. No serial is used up then.
HWND addWindow(WindowSystem& ws, std::unique_ptr<Window> w) {
  Window& added = *w;
  const HWND hwnd{ws.windows.insert(std::move(w))};
  if (hwnd) {
    added.handle = hwnd;
    added.serial = ws.created++;
  }
  return hwnd;
}

// The pointer is good only until the window is destroyed; look it up again after sending a
// message.
Window* windowFromHandle(HWND hwnd) {
  const std::unique_ptr<Window>* w = windowSystem().windows.find(hwnd.value);
  return w ? w->get() : nullptr;
}

std::vector<HWND> allWindows() {
  std::vector<std::pair<std::uint32_t, HWND>> found;
  windowSystem().windows.forEach(
      [&](WORD h, const std::unique_ptr<Window>& w) { found.emplace_back(w->serial, HWND(h)); });
  // The table is walked by slot, and a freed slot may be taken by a newer window, so only the
  // serial gives the creation order.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<HWND> out;
  out.reserve(found.size());
  for (const auto& [serial, h] : found) out.push_back(h);
  return out;
}

Window& desktopWindow() { return *windowFromHandle(windowSystem().desktop); }
bool isDesktop(HWND hwnd) { return hwnd.value != 0 && hwnd == windowSystem().desktop; }

static bool sameName(std::string_view a, std::string_view b) {
  // The sizes must be equal first, since std::equal gets no end for b. The casts keep characters
  // above 127 from reaching tolower as negative values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The system's own classes (controls, dialogs, menus): controls/control_classes.cpp.
std::shared_ptr<WindowClass> systemControlClass(std::string_view name);

// Ignores case, and looks through the registered classes before the system's own.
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

// If a procedure has several names, the first in alphabetical order is returned; an unregistered
// one gives an empty string.
std::string nameOfWindowProc(WNDPROC proc) {
  for (auto& [name, p] : namedProcs())
    if (p == proc) return name;
  return {};
}

void onWindowSystemReset(std::function<void()> listener) { resetListeners().push_back(std::move(listener)); }

// Drops every window without sending it WM_DESTROY. The DCs are deleted first, while the records
// naming them still exist.
void resetWindowSystem() {
  WindowSystem& ws = windowSystem();
  ws.windows.forEach([](WORD, const std::unique_ptr<Window>& w) {
    if (w->ownDc) DeleteDC(w->ownDc);
  });
  for (auto& c : ws.classes)
    if (c->classDc) DeleteDC(c->classDc);
  ws.windows = {};  // a fresh table: the desktop is 0x0010 again
  ws.created = 0;
  ws.classes.clear();
  ws.active = HWND();
  ws.focus = HWND();
  ws.capture = HWND();
  // Listeners run on the emptied table, before the new desktop is entered.
  for (auto& listener : resetListeners()) listener();
  createDesktop(ws);
}

}  // namespace w16::user
