// One tick of the About box: the ball one place further, the start-up
// form's countdown, the star one frame further.
#include <algorithm>
#include <cstdlib>

#include "about/about_parts.h"

namespace {

void moveBall(HDC dc) {
  const int y = BallPath[BallStep];
  drawBallIntoPicture(y);
  // One rectangle shows the ball at its new place and clears the old one.
  copyPictureArea(dc, BallX, std::min(y, PreviousBallY), BallWidth, std::abs(y - PreviousBallY) + BallHeight);
  restoreUnderBall(y);
  PreviousBallY = y;
  ++BallStep;
}

void pickStarPlace(HDC dc) {
  copyPictureArea(dc, StarPlace.x, StarPlace.y, StarWidth, StarHeight);
  const int t = int(long(Rand()) * StarPlaceCount / 32768);
  if (t == LastStarIndex) return;
  StarPlace = StarPlaces[t];
  LastStarIndex = t;
  StarFrame = 0;
  StarDirection = 1;
}

void showStar(HDC dc) {
  drawStarIntoPicture(StarFrame);
  copyPictureArea(dc, StarPlace.x, StarPlace.y, StarWidth, StarHeight);
  restoreUnderStar();
  StarFrame += StarDirection;
  if (StarFrame > 3) {
    StarDirection = -1;
    StarFrame = 4;
  }
}

}  // namespace

void aboutTick(HWND dialog) {
  HDC dc = GetDC(dialog);
  if (BallPath[BallStep] != BallPathEnd && !AboutStartup) moveBall(dc);
  if (AboutStartup && --SplashTicks < 0) PostMessage(dialog, WM_LBUTTONDOWN, 0, 0);
  if (StarFrame == -1) {
    pickStarPlace(dc);
  } else {
    showStar(dc);
  }
  ReleaseDC(dialog, dc);
}
