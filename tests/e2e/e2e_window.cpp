// A captioned window for the end-to-end test: it marks and traces the
// click it receives (and whether Alt is down then), traces the menu key,
// then ends with the window still on the screen so that the screenshot
// taken at exit shows it.
#include <w16/w16.h>

#include <string>

#include "kernel/trace.h"

namespace {

constexpr UINT QuitTimer = 1;

LRESULT E2EWND(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN: {
      int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
      w16::trace({"click", std::to_string(x), std::to_string(y)});
      w16::trace({"alt", GetKeyState(VK_MENU) < 0 ? "down" : "up"});
      HDC dc = GetDC(hwnd);
      RECT mark{x - 5, y - 5, x + 5, y + 5};
      FillRect(dc, &mark, handle_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      ReleaseDC(hwnd, dc);
      SetWindowText(hwnd, "Clicked");
      SetTimer(hwnd, QuitTimer, 300, nullptr);
      return 0;
    }
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_KEYMENU) w16::trace({"keymenu"});
      break;
    case WM_TIMER:
      KillTimer(hwnd, QuitTimer);
      PostQuitMessage(0);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASS wc;
  wc.lpfnWndProc = E2EWND;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
  wc.hbrBackground = handle_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = "E2eWindow";
  if (!RegisterClass(&wc)) return 1;
  HWND hwnd = CreateWindow("E2eWindow", "Velumo e2e", WS_OVERLAPPEDWINDOW, 100, 80, 400, 300, HWND(), HMENU(),
                           instance, nullptr);
  if (!hwnd) return 1;
  ShowWindow(hwnd, SW_SHOWNORMAL);
  UpdateWindow(hwnd);
  MSG msg;
  while (GetMessage(&msg, HWND(), 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return int(msg.wParam);
}
