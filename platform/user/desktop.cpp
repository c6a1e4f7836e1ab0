// The desktop: its background and the titles under icons.
#include <string>
#include <vector>

#include "user/nonclient_paint.h"
#include "user/window_ops.h"

namespace w16::user {
namespace {

int textWidth(HDC dc, const std::string& s) { return LOWORD(GetTextExtent(dc, s.c_str(), int(s.size()))); }

// The title broken into lines at blanks, each at most maxWidth wide unless
// one word alone is wider; words are never cut.
std::vector<std::string> wrapWords(HDC dc, const std::string& title, int maxWidth) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t i = 0;
  while (i < title.size()) {
    while (i < title.size() && title[i] == ' ') ++i;
    std::size_t end = title.find(' ', i);
    if (end == std::string::npos) end = title.size();
    if (end == i) break;
    std::string word = title.substr(i, end - i);
    i = end;
    std::string joined = line.empty() ? word : line + " " + word;
    if (line.empty() || textWidth(dc, joined) <= maxWidth) {
      line = std::move(joined);
    } else {
      lines.push_back(std::move(line));
      line = std::move(word);
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

struct IconTitleLayout {
  RECT rect{};
  std::vector<std::string> lines;
  int lineHeight = 0;
};

constexpr int kTitleMargin = 3;  // beside the text, within its background
constexpr int kMaxTitleLines = 2;

// At most two lines within the icon spacing; a title that needs more is
// made wider instead, as wide as the screen if need be.
IconTitleLayout layOutIconTitle(const Window& w) {
  IconTitleLayout l;
  RECT icon = screenWindowRect(w);
  HDC dc = GetDC(HWND());
  SelectObject(dc, handle_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  l.lineHeight = tm.tmHeight;
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  int maxWidth = GetSystemMetrics(SM_CXICONSPACING) - 2 * kTitleMargin - 2;
  l.lines = wrapWords(dc, w.title, maxWidth);
  while (int(l.lines.size()) > kMaxTitleLines && maxWidth < screenWidth) {
    maxWidth += 8;
    l.lines = wrapWords(dc, w.title, maxWidth);
  }
  int widest = 0;
  for (const std::string& line : l.lines) widest = std::max(widest, textWidth(dc, line));
  ReleaseDC(HWND(), dc);
  const int width = widest + 2 * kTitleMargin;
  int left = (icon.left + icon.right) / 2 - width / 2;
  left = std::max(0, std::min(left, screenWidth - width));
  l.rect =
      RECT{left, icon.bottom + 2, left + width, icon.bottom + 2 + int(l.lines.size()) * l.lineHeight + 1};
  return l;
}

// Bright or dark: the text colour that reads on a background.
COLORREF inkFor(COLORREF background) {
  int light = GetRValue(background) * 3 + GetGValue(background) * 6 + GetBValue(background);
  return light >= 1280 ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

}  // namespace

RECT iconTitleRect(const Window& w) { return layOutIconTitle(w).rect; }

LRESULT desktopWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProc(hwnd, message, wParam, lParam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  SelectObject(dc, handle_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  SetBkMode(dc, TRANSPARENT);
  for (HWND h : desktopWindow().children) {
    Window* w = windowFromHandle(h);
    if (!w || !(w->style & WS_VISIBLE) || !(w->style & WS_MINIMIZE) || w->title.empty()) continue;
    IconTitleLayout l = layOutIconTitle(*w);
    // Its own background, so that no desktop pattern runs through the text.
    bool active = windowSystem().active == h;
    COLORREF ground = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_BACKGROUND);
    fillColour(dc, l.rect, ground);
    SetTextColor(dc, active ? GetSysColor(COLOR_CAPTIONTEXT) : inkFor(ground));
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
      RECT line{l.rect.left, l.rect.top + int(i) * l.lineHeight, l.rect.right,
                l.rect.top + int(i + 1) * l.lineHeight + 1};
      DrawText(dc, l.lines[i].c_str(), int(l.lines[i].size()), &line,
               DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_TOP);
    }
  }
  EndPaint(hwnd, &ps);
  return 0;
}

}  // namespace w16::user
