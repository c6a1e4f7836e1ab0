// System metrics and system colours.
#include <array>

#include "gdi/gdi_internal.h"
#include "user/window_internal.h"

namespace {

constexpr std::array<COLORREF, 21> kDefaultColours = {
    RGB(192, 192, 192),  // scroll bar
    RGB(0, 128, 128),    // desktop
    RGB(0, 0, 128),      // active caption
    RGB(255, 255, 255),  // inactive caption
    RGB(255, 255, 255),  // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(192, 192, 192),  // active border
    RGB(192, 192, 192),  // inactive border
    RGB(255, 255, 255),  // application workspace
    RGB(0, 0, 128),      // highlight
    RGB(255, 255, 255),  // highlighted text
    RGB(192, 192, 192),  // button face
    RGB(128, 128, 128),  // button shadow
    RGB(128, 128, 128),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(0, 0, 0),        // inactive caption text
    RGB(255, 255, 255),  // button highlight
};

// On a two-colour display, as a monochrome desktop: white grounds, black
// frames, text and shadows, captions and selections in reverse.
constexpr std::array<COLORREF, 21> kMonoColours = {
    RGB(255, 255, 255),  // scroll bar
    RGB(255, 255, 255),  // desktop
    RGB(0, 0, 0),        // active caption
    RGB(255, 255, 255),  // inactive caption
    RGB(255, 255, 255),  // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(255, 255, 255),  // active border
    RGB(255, 255, 255),  // inactive border
    RGB(255, 255, 255),  // application workspace
    RGB(0, 0, 0),        // highlight
    RGB(255, 255, 255),  // highlighted text
    RGB(255, 255, 255),  // button face
    RGB(0, 0, 0),        // button shadow
    RGB(0, 0, 0),        // grey text: drawn black, then half of it cleared (menus)
    RGB(0, 0, 0),        // button text
    RGB(0, 0, 0),        // inactive caption text
    RGB(255, 255, 255),  // button highlight
};

std::array<COLORREF, 21>& colours() {
  static std::array<COLORREF, 21> c = [] {
    w16::user::onWindowSystemReset([] { colours() = kDefaultColours; });
    return kDefaultColours;
  }();
  return c;
}

}  // namespace

int GetSystemMetrics(int index) {
  const w16::gdi::Surface& s = w16::gdi::screen();
  switch (index) {
    case SM_CXSCREEN:
      return s.width;
    case SM_CYSCREEN:
      return s.height;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
      return 17;
    case SM_CYCAPTION:
      return 20;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CXFRAME:
    case SM_CYFRAME:
      return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_CYMENU:
      return 18;
    case SM_CXFULLSCREEN:
      return s.width;
    case SM_CYFULLSCREEN:
      return s.height - 20;
    case SM_MOUSEPRESENT:
      return 1;
    case SM_CXMIN:
      return 100;
    case SM_CYMIN:
      return 27;
    case SM_CXSIZE:
    case SM_CYSIZE:
      return 18;
    case SM_CXMINTRACK:
      return 100;
    case SM_CYMINTRACK:
      return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
      return 4;
    case SM_CXICONSPACING:
      return 72;
    case SM_CYICONSPACING:
      return 64;
    default:
      return 0;
  }
}

COLORREF GetSysColor(int index) {
  if (index < 0 || index >= int(colours().size())) return 0;
  const std::size_t i = std::size_t(index);
  // A colour a program has not set follows the display's scheme.
  if (w16::gdi::displayColours() == 2 && colours()[i] == kDefaultColours[i]) return kMonoColours[i];
  return colours()[i];
}

void SetSysColors(int count, const int* indices, const COLORREF* values) {
  if (!indices || !values) return;
  for (int i = 0; i < count; ++i)
    if (indices[i] >= 0 && indices[i] < int(colours().size())) colours()[std::size_t(indices[i])] = values[i];
  SendMessage(HWND_BROADCAST, WM_SYSCOLORCHANGE, 0, 0);
  for (HWND h : w16::user::allWindows()) {
    InvalidateRect(h, nullptr, TRUE);
    if (auto* w = w16::user::windowFromHandle(h)) w->ncPaint = true;
  }
  w16::user::refreshScreen();
}
