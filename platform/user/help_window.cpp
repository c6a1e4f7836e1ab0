// WinHelp: the help file shown as plain text in a scrollable window; lines
// starting with "# " are headings.
#include <w16/user_help.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "kernel/cp1252.h"
#include "kernel/dos_path.h"
#include "user/controls/control_support.h"

namespace w16::user {

namespace {

// Shows a text file in a single scrollable window. WinHelp reads the file into lines, stores them
// in the state that help() returns, and opens the window or reuses the one already there.
// HelpWindowProc paints from that state and changes its top line through scrollTo, which leaves
// the range check to updateScroll. Keys are turned into WM_VSCROLL, so keyboard and scroll bar
// take the same path.
constexpr const char* HelpClass = "W16Help";

// The one document on show. top is the index of the first line displayed, and window is null while
// no help window is open.
struct HelpState {
  std::vector<std::string> lines;
  int top = 0;
  HWND window;
  std::string file;
};

HelpState& help() {
  static HelpState s = [] {
    // Registered once, on first use; each reset of the window system then puts back an empty
    // state.
    onWindowSystemReset([] { help() = HelpState{}; });
    return HelpState{};
  }();
  return s;
}

int lineHeight() { return systemFontHeight() + 2; }

// Counts whole lines, but at least one, so that paging still moves in a very low window.
int visibleLines(HWND hwnd) { return std::max(1, clientRectOf(hwnd).bottom / lineHeight()); }

void updateScroll(HWND hwnd) {
  HelpState& h = help();
  // The last page stays full: 100 lines with 20 visible allow a top of 0 to 80. A text that fits
  // gives 0, and enlarging the window can pull top back.
  int most = std::max(0, int(h.lines.size()) - visibleLines(hwnd));
  h.top = std::clamp(h.top, 0, most);
  SetScrollRange(hwnd, SB_VERT, 0, most, FALSE);
  SetScrollPos(hwnd, SB_VERT, h.top, TRUE);
}

// Any value may be passed, negative or past the end, because updateScroll clamps it; top must
// therefore be stored before that call.
void scrollTo(HWND hwnd, int top) {
  help().top = top;
  updateScroll(hwnd);
  InvalidateRect(hwnd, nullptr, TRUE);
}

void paint(HWND hwnd, HDC dc) {
  HelpState& h = help();
  LOGFONT bold{};
  bold.lfHeight = systemFontHeight();
  bold.lfWeight = 700;
  bold.lfUnderline = 1;
  HFONT headingFont = CreateFontIndirect(&bold);
  HFONT system = handle_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  HFONT previous = SelectObject(dc, system);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  RECT client = clientRectOf(hwnd);
  // Runs until y passes the bottom edge, so a line that fits only in part is drawn too.
  for (int i = h.top, y = 2; i < int(h.lines.size()) && y < client.bottom; ++i, y += lineHeight()) {
    const std::string& line = h.lines[std::size_t(i)];
    bool heading = line.starts_with("# ");
    SelectObject(dc, heading ? headingFont : system);
    std::string shown = heading ? line.substr(2) : line;
    TextOut(dc, 6, y, shown.c_str(), int(shown.size()));
  }
  // The old font goes back first, as a font must not be deleted while it is selected into a device
  // context.
  SelectObject(dc, previous);
  DeleteObject(headingFont);
}

LRESULT HelpWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  HelpState& h = help();
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      paint(hwnd, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SIZE:
      updateScroll(hwnd);
      return 0;
    case WM_VSCROLL: {
      int page = visibleLines(hwnd);
      switch (wParam) {
        case SB_LINEUP:
          scrollTo(hwnd, h.top - 1);
          break;
        case SB_LINEDOWN:
          scrollTo(hwnd, h.top + 1);
          break;
        case SB_PAGEUP:
          scrollTo(hwnd, h.top - page);
          break;
        case SB_PAGEDOWN:
          scrollTo(hwnd, h.top + page);
          break;
        case SB_TOP:
          scrollTo(hwnd, 0);
          break;
        case SB_BOTTOM:
          // One past the last line, which the clamping turns into the last full page.
          scrollTo(hwnd, int(h.lines.size()));
          break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
          scrollTo(hwnd, LOWORD(DWORD(lParam)));
          break;
        default:
          break;
      }
      return 0;
    }
    case WM_KEYDOWN: {
      static const std::pair<int, WPARAM> keys[] = {{VK_UP, SB_LINEUP},    {VK_DOWN, SB_LINEDOWN},
                                                    {VK_PRIOR, SB_PAGEUP}, {VK_NEXT, SB_PAGEDOWN},
                                                    {VK_HOME, SB_TOP},     {VK_END, SB_BOTTOM}};
      for (auto [key, code] : keys)
        if (int(wParam) == key) SendMessage(hwnd, WM_VSCROLL, code, 0);
      if (wParam == VK_ESCAPE) DestroyWindow(hwnd);
      return 0;
    }
    case WM_DESTROY:
      // Forgetting the handle makes the next WinHelp open a new window.
      if (h.window == hwnd) h.window = HWND();
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// Gives no value when the file can't be found or opened; an empty file gives an empty list, which
// is a valid document.
std::optional<std::vector<std::string>> readHelpFile(const char* dosPath) {
  auto host = hostPathFor(dosPath);
  if (!host) return std::nullopt;
  std::ifstream in(*host, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    // Binary mode keeps the carriage return of a DOS line end, so it is dropped here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string expanded;
    // Tabs fill up to the next multiple of four: after "ab" two spaces are added, after "abcd"
    // four.
    for (char c : line) {
      if (c == '\t')
        expanded.append(4 - expanded.size() % 4, ' ');
      else
        expanded += c;
    }
    lines.push_back(std::move(expanded));
  }
  return lines;
}

HWND openHelpWindow(const std::string& title) {
  // Registers the class only when the name is free or leads to another window procedure.
  if (!findClass(HelpClass) || findClass(HelpClass)->proc != HelpWindowProc) {
    WNDCLASS wc{};
    wc.lpfnWndProc = HelpWindowProc;
    wc.lpszClassName = HelpClass;
    // A system colour stands in for a brush as its index plus one, since 0 would mean no brush.
    wc.hbrBackground = HBRUSH(WORD(COLOR_WINDOW + 1));
    wc.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
    RegisterClass(&wc);
  }
  return CreateWindow(HelpClass, title.c_str(), WS_OVERLAPPEDWINDOW | WS_VSCROLL, 60, 40, 520, 400, HWND(),
                      HMENU(), HINSTANCE(), nullptr);
}

}  // namespace

}  // namespace w16::user

using namespace w16::user;

BOOL WinHelp(HWND, LPCSTR helpFile, UINT command, DWORD) {
  HelpState& h = help();
  if (command == HELP_QUIT) {
    if (h.window && IsWindow(h.window)) DestroyWindow(h.window);
    h.window = HWND();
    return TRUE;
  }
  if (!helpFile) return FALSE;
  // Read before the state is touched, so a failure leaves the document on show as it was.
  auto lines = readHelpFile(helpFile);
  if (!lines) return FALSE;
  h.lines = std::move(*lines);
  h.top = 0;
  h.file = helpFile;
  std::string title = "Help - " + w16::ansiUpper(helpFile);
  if (!h.window || !IsWindow(h.window)) h.window = openHelpWindow(title);
  if (!h.window) return FALSE;
  // A reused window still has the title, scroll range and picture of the previous file, so all
  // three are renewed.
  SetWindowText(h.window, title.c_str());
  updateScroll(h.window);
  InvalidateRect(h.window, nullptr, TRUE);
  ShowWindow(h.window, SW_SHOWNORMAL);
  UpdateWindow(h.window);
  return TRUE;
}
