// The window manager inside: the window and class records, the non-client
// layout, and the hooks by which menus, scroll bars and dialogs join in.
// Other parts of USER (menus, dialogs, controls) include this; programs never.
#pragma once

#include <w16/w16.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kernel/handle_table.h"
#include "user/backend.h"
#include "user/rect_set.h"

namespace w16::user {

struct WindowClass {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  std::string procName;  // from the named-procedure registry, if there
  int clsExtra = 0;
  int wndExtra = 0;
  HINSTANCE instance;
  HICON icon;
  HCURSOR cursor;
  HBRUSH background;  // a brush, or COLOR_x + 1
  std::string menuName;
  std::vector<BYTE> extra;
  HDC classDc;  // CS_CLASSDC
  ATOM atom = 0;
};

struct Window {
  HWND handle;
  std::uint32_t serial = 0;  // creation order
  std::shared_ptr<WindowClass> cls;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string title;
  HWND parent;  // the desktop for top-level windows
  HWND owner;
  WORD id = 0;  // a child's id
  HMENU menu;   // a top-level window's menu bar
  HINSTANCE instance;
  RECT rect;        // the window, in its parent's client coordinates
  RECT client;      // the client area, relative to the window's top-left
  RECT normalRect;  // the restored placement while minimised or maximised
  POINT iconPos{};
  bool hasIconPos = false;
  bool restoreMaximized = false;  // minimised from the maximised state
  std::vector<HWND> children;     // topmost first

  RectSet update;  // client coordinates
  bool erase = false;
  bool ncPaint = false;
  bool paintedSinceDispatch = false;
  bool sizeMoveSent = false;
  bool destroying = false;
  bool ncActive = false;  // the caption as drawn: active or not
  HDC ownDc;
  std::vector<BYTE> extra;
  LONG userData = 0;

  // What of the window was visible on the screen after the last change
  // (screen coordinates) and where its window origin stood.
  RectSet shownVisible;
  RectSet shownCovered;  // the same with the children's areas
  POINT shownOrigin{};
};

// The window system of this process.
struct WindowSystem {
  // Slots from 0x10, so the desktop is 0x0010; never 0xFFFE (a class DC's
  // mark for no window) nor 0xFFFF (HWND_BROADCAST) in any generation.
  // Each window is held by its unique_ptr, so a Window& stays put while the
  // table grows.
  using WindowTable = HandleTable<std::unique_ptr<Window>, 12, 0x10, 0xFFD>;
  WindowTable windows;
  std::uint32_t created = 0;  // serials given
  std::vector<std::shared_ptr<WindowClass>> classes;
  ATOM nextAtom = 0xC000;
  HWND desktop;
  HWND active;
  HWND focus;
  HWND capture;
};
WindowSystem& windowSystem();
// Enters a window in the table and gives it its handle and serial; NULL when
// the table is full.
HWND addWindow(WindowSystem& ws, std::unique_ptr<Window> w);

// The window behind a handle, or null (the desktop is a window too).
Window* windowFromHandle(HWND hwnd);
// Every window, the desktop too, oldest first: a copy, so the caller may
// create and destroy windows on the way.
std::vector<HWND> allWindows();
Window& desktopWindow();
bool isDesktop(HWND hwnd);
std::shared_ptr<WindowClass> findClass(std::string_view name);

// Calls the window's procedure; 0 for a window that is gone.
LRESULT callWindowProcOf(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Geometry, in screen coordinates.
RECT screenWindowRect(const Window& w);
RECT screenClientRect(const Window& w);
POINT clientOriginOnScreen(const Window& w);
bool isTopLevel(const Window& w);
bool isReallyVisible(const Window& w);  // it and all its ancestors are visible
HWND topLevelOf(HWND hwnd);

// The visible part of a window's whole area or client area on the screen:
// clipped by ancestors, siblings above it (and above each ancestor), and,
// for the client area of WS_CLIPCHILDREN windows, by visible children.
RectSet visibleRegion(const Window& w, bool clientOnly, bool clipChildren);

// After any change of placement, z-order or visibility: invalidates what
// became visible, sends WM_NCPAINT and WM_ERASEBKGND for it at once and
// moves the DCs the windows hold.
void refreshScreen();

// Painting: a fresh screen DC for a window (own and class DCs), and moving
// every DC a window holds after placements changed.
HDC createWindowDc();
void updateHeldDcs();
// Paints the frame, caption and buttons now (WM_NCPAINT of DefWindowProc).
void paintNonClient(HWND hwnd);
// Marks the whole client area (and, without WS_CLIPCHILDREN, the children)
// for repainting.
void invalidateClient(Window& w, const RECT* clientRect, bool erase);

// The non-client layout of a window, in window coordinates.
struct NonClientLayout {
  int frame = 0;  // thickness of the frame on each side
  bool thickFrame = false;
  bool dialogFrame = false;
  RECT caption{};  // empty: no caption
  RECT sysMenuBox{};
  RECT minButton{};
  RECT maxButton{};
  RECT menuBar{};
  RECT vScroll{};
  RECT hScroll{};
  RECT sizeBox{};  // the corner between both scroll bars
  RECT client{};
};
NonClientLayout nonClientLayout(const Window& w);
// The client rectangle for a window rectangle (both relative to the window),
// as WM_NCCALCSIZE of DefWindowProc computes it.
RECT clientForWindow(DWORD style, DWORD exStyle, bool hasMenu, int menuHeight, int width, int height);
// Where in a window (window coordinates) the point lies: an HT code.
LRESULT nonClientHitTest(const Window& w, POINT windowPoint);

// Menus join in here: the height of a window's menu bar, drawing it, and
// tracking it and the system menu. Scroll bars of WS_VSCROLL/WS_HSCROLL
// windows likewise. Unset hooks: a plain bar of SM_CYMENU for a window with a
// menu, grey scroll bars, no tracking.
struct NonClientHooks {
  std::function<int(HWND hwnd, int windowWidth)> menuBarHeight;
  std::function<void(HWND hwnd, HDC windowDc, const RECT& bar)> drawMenuBar;
  // A press on HTMENU or HTSYSMENU (screen point), or the menu key (SC_KEYMENU, wParam's char in key).
  std::function<void(HWND hwnd, LRESULT hit, POINT screenPoint)> trackMenu;
  std::function<void(HWND hwnd, int key)> keyMenu;
  std::function<void(HWND hwnd, HDC windowDc, bool vertical, const RECT& bar)> drawScrollBar;
  std::function<void(HWND hwnd, bool vertical, POINT screenPoint)> trackScrollBar;
  // The menu bar of a class's menu name, loaded for each new top-level window.
  std::function<HMENU(HINSTANCE instance, const std::string& menuName)> loadMenu;
};
NonClientHooks& nonClientHooks();
// Repaints the frame and caption (after a text, activation or menu change).
void redrawFrame(HWND hwnd);

// A modal loop: retrieves and dispatches messages until finished() is true.
// filter sees each message first and answers true when it handled it (for
// example IsDialogMessage). A WM_QUIT ends the loop and is posted again so
// the outer loop ends too; a stall (no input can ever come) ends it as well
// (*stalled is set then), and the caller, once tidy, decides what it means.
// The result is true when finished() ended the loop.
bool runModalLoop(const std::function<bool()>& finished, const std::function<bool(MSG&)>& filter = {},
                  bool* stalled = nullptr);

// Window procedures by name, so that classes recorded by a first instance can
// be used by a later one: register each procedure at start-up.
void registerWindowProcName(const std::string& name, WNDPROC proc);
WNDPROC windowProcByName(const std::string& name);
std::string nameOfWindowProc(WNDPROC proc);

// A lone Alt opens the menu at its release; a key moved across a change of
// the host's keyboard focus (backend.h keyChangedAcrossFocus) ends that.
void forgetLoneAlt();

// Called by resetWindowSystem (backend.h) so that other parts can forget their state too.
void onWindowSystemReset(std::function<void()> listener);

}  // namespace w16::user
