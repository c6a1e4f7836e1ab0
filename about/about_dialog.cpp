// ABOUT: opening, painting (every paint lets the ball drop again), ticking
// and closing.
#include <cstdlib>

#include "about/about_parts.h"

namespace {

void fitToPicture(HWND dialog) {
  RECT client, window;
  GetClientRect(dialog, &client);
  if (std::abs(client.right - AboutWidth) <= 5 && std::abs(client.bottom - AboutHeight) <= 5) return;
  GetWindowRect(dialog, &window);
  MoveWindow(dialog, window.left, window.top, AboutWidth, AboutHeight, TRUE);
}

void openAbout(HWND dialog, LPARAM parameter) {
  fitToPicture(dialog);
  openAboutSurfaces(dialog);
  AboutStartup = parameter == StartupForm;
  if (AboutStartup) SplashTicks = 28;
  Srand(unsigned(GetCurrentTime()));
  AboutTimer = 0;
}

void paintAbout(HWND dialog) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(dialog, &paint);
  copyAboutPicture(dc);
  if (!AboutTimer) AboutTimer = SetTimer(dialog, AboutTimerId, AboutTimerMs, nullptr);
  if (!AboutTimer || AboutStartup) drawBallAtRest(dc);
  EndPaint(dialog, &paint);
  BallStep = 0;
  PreviousBallY = BallPath[0];
  StarFrame = -1;
}

void closeAbout(HWND dialog) {
  if (AboutTimer) KillTimer(dialog, AboutTimerId);
  AboutTimer = 0;
  closeAboutSurfaces();
  EndDialog(dialog, 1);
}

}  // namespace

BOOL ABOUT(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      openAbout(dialog, lParam);
      // No controls: the box takes the keys itself, so Enter reaches it.
      SetFocus(dialog);
      return FALSE;
    case WM_PAINT:
      paintAbout(dialog);
      return TRUE;
    case WM_TIMER:
      if (wParam != AboutTimerId) return FALSE;
      aboutTick(dialog);
      return TRUE;
    case WM_LBUTTONDOWN:
      closeAbout(dialog);
      return TRUE;
    case WM_COMMAND:
      // Enter closes as a click does; Escape and everything else is ignored.
      if (wParam == IDOK) PostMessage(dialog, WM_LBUTTONDOWN, 0, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

int showAboutBox(HINSTANCE instance, HWND owner, int dialogParameter) {
  return DialogBoxParam(instance, "ABOUT", owner, ABOUT, LPARAM(dialogParameter));
}
