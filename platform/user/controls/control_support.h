// What the control classes share: their per-window state, telling the
// parent, colours from WM_CTLCOLOR, the font, and the classic 3-D drawing.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "user/resource_templates.h"
#include "user/window_internal.h"

namespace w16::user {

// The state of every window of one control class, dropped with the window
// (WM_NCDESTROY) and when the window system is reset. A window procedure
// holds its window's state for the whole message: a notification to the
// parent may destroy the control, and the handlers still running then write
// into a state that is no one's any more instead of freed memory.
template <class State>
class ControlStates {
 public:
  ControlStates() {
    onWindowSystemReset([this] { states_.clear(); });
  }
  // The window's state, made on first use.
  std::shared_ptr<State> hold(HWND hwnd) {
    auto& slot = states_[hwnd.value];
    if (!slot) slot = std::make_shared<State>();
    return slot;
  }
  State* find(HWND hwnd) {
    auto it = states_.find(hwnd.value);
    return it == states_.end() ? nullptr : it->second.get();
  }
  void drop(HWND hwnd) { states_.erase(hwnd.value); }

 private:
  std::map<WORD, std::shared_ptr<State>> states_;
};

DWORD styleOf(HWND hwnd);
std::string textOf(HWND hwnd);
// WM_COMMAND to the parent: the control's id, MAKELONG(control, code).
void notifyParent(HWND control, WORD code);

// Asks the parent for the background brush (WM_CTLCOLOR) and sets the DC's
// colours; the default answers as DefWindowProc does.
HBRUSH controlColours(HWND control, HDC dc, WORD kind);

// Two colours have no grey: text drawn in COLOR_GRAYTEXT (black there) in r
// gets every other pixel cleared to its ground, white, or black where onBlack,
// as a half tone. Does nothing at 16 and 256 colours.
void halfToneGreyText(HDC dc, const RECT& r, bool onBlack = false);

// The font a control draws with (WM_SETFONT); the system font without one.
void setControlFont(HWND control, HFONT font);
HFONT controlFont(HWND control);

// WM_PAINT of a control: paints the update through paint(dc).
LRESULT paintControlWith(HWND hwnd, const std::function<void(HDC)>& paint);

// What a control class does in the messages every control answers alike:
// WM_NCDESTROY forgets its state and font, WM_ERASEBKGND leaves the
// background to the painting, WM_PAINT paints through paint, WM_SETFONT keeps
// the font and redraws when asked (through redraw, else by invalidating),
// WM_GETFONT answers it. A class that draws no text (keepsFont false) leaves
// the font messages to DefWindowProc.
template <class State>
struct ControlBasics {
  ControlStates<State>& (*states)();
  void (*paint)(HWND hwnd, State& s, HDC dc);
  void (*redraw)(HWND hwnd, State& s) = nullptr;
  void (*fontSet)(HWND hwnd, State& s, WPARAM font, LPARAM redraw) = nullptr;  // after the font is kept
  bool keepsFont = true;
};
// The answer to one of those messages; nothing for any other.
template <class State>
std::optional<LRESULT> basicControlMessage(const ControlBasics<State>& c, HWND hwnd, State& s, UINT message,
                                           WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCDESTROY:
      c.states().drop(hwnd);
      setControlFont(hwnd, HFONT());
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      return paintControlWith(hwnd, [&](HDC dc) { c.paint(hwnd, s, dc); });
    case WM_SETFONT:
    case WM_GETFONT:
      if (!c.keepsFont) return std::nullopt;
      if (message == WM_GETFONT) return controlFont(hwnd).value;
      setControlFont(hwnd, HFONT(wParam));
      if (c.fontSet) c.fontSet(hwnd, s, wParam, lParam);
      if (lParam) {
        if (c.redraw)
          c.redraw(hwnd, s);
        else
          InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    default:
      return std::nullopt;
  }
}

// Selects the control's font; the previous one is restored on destruction.
class FontScope {
 public:
  FontScope(HWND control, HDC dc);
  ~FontScope();
  FontScope(const FontScope&) = delete;
  FontScope& operator=(const FontScope&) = delete;

 private:
  HDC dc_;
  HFONT previous_;
};

// Drawing in one solid colour.
void fillSolid(HDC dc, const RECT& r, COLORREF colour);
void lineSolid(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour);
void frameSolid(HDC dc, const RECT& r, COLORREF colour);
// A control's text, greyed while the control is disabled (in a half tone
// on a two-colour screen, which has no grey).
void drawControlText(HWND control, HDC dc, const std::string& text, RECT r, UINT format);
// A raised (or sunken) edge of the given width inside r, in the button
// highlight and shadow colours.
void edge3D(HDC dc, const RECT& r, int width, bool raised);

RECT clientRectOf(HWND hwnd);
// Fills the client area with the brush the parent gives for kind
// (WM_CTLCOLOR) and answers it.
HBRUSH fillControlBackground(HWND control, HDC dc, WORD kind);
// WM_ENABLE and the like: the whole control is drawn again; answers 0.
LRESULT invalidateWhole(HWND control);
int systemFontHeight();
// The height of a line in the control's font.
int fontHeightOf(HWND control);

// The classes of the system's controls, found by name for CreateWindow.
std::shared_ptr<WindowClass> systemControlClass(std::string_view name);

// Each control class's procedure.
LRESULT ButtonWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ScrollBarWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace w16::user
