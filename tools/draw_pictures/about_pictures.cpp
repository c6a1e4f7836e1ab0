// The About box's picture: a night sky over a stage where the ball lands
// in front of a white screen, a camera, the suite's names, and a film strip
// of a bouncing ball. The twinkling stars come at run time.
#include <cmath>

#include "pictures.h"
#include "pixel_font.h"

namespace pictures {
namespace {

constexpr int Width = 330, Height = 238;
constexpr int FloorTop = 188;  // the ball at rest stands on it
constexpr int StripTop = 201;

void drawSky(Canvas& c) {
  // Towards the horizon the sky gets lighter, dithered.
  for (int y = 150; y < FloorTop; ++y)
    for (int x = 0; x < Width; ++x)
      if (y >= 176 || ((x + y) % 2 == 0 && y >= 163) || (x % 2 == 0 && y % 2 == 0)) c.set(x, y, Blue);
  // Faint fixed stars; the twinkling ones are drawn over the sky at run time.
  unsigned seed = 1991;
  for (int i = 0; i < 46; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int x = int(seed >> 8) % Width;
    seed = seed * 1103515245u + 12345u;
    const int y = int(seed >> 8) % 140;
    c.set(x, y, i % 3 ? Grey : Silver);
  }
  c.disc(306, 17, 11, Yellow);
  c.disc(300.5, 12.5, 10, Navy);
}

// A spotlight's beam from the top down to the screen, along the ball's way:
// the dark ball falls through light, which still reads where two or sixteen
// colours keep only how bright a colour is (the sky and the ball are both
// dark).
void drawBeam(Canvas& c) {
  constexpr int top = 0, bottom = 124;  // down to the screen's frame
  for (int y = top; y < bottom; ++y) {
    const int spread = (y - top) * 5 / (bottom - top);
    const int left = 68 - spread, right = 99 + spread;
    c.fill(left, y, right, y + 1, Grey);
    c.set(left, y, Silver);
    c.set(right - 1, y, Silver);
  }
}

void drawTitle(Canvas& c) {
  const int centre = 196;
  const int titleX = centre - textWidth("VELUMO", 3) / 2;
  drawText(c, titleX + 2, 114, "VELUMO", Black, 3);
  drawText(c, titleX, 112, "VELUMO", Yellow, 3);
  drawText(c, centre - textWidth("ANIMATION STUDIO") / 2, 139, "ANIMATION STUDIO", White);
  drawText(c, centre - textWidth("VELUMO  VELPLAY  VELSETUP") / 2, 153, "VELUMO  VELPLAY  VELSETUP", Cyan);
}

void drawCamera(Canvas& c) {
  for (double cx : {20.0, 41.0}) {
    c.disc(cx, 138, 10, Silver);
    c.disc(cx, 138, 7.5, Grey);
    c.disc(cx, 138, 2.5, Black);
    for (int spoke = 0; spoke < 3; ++spoke) {
      const double a = spoke * 2.0944 + cx;
      c.line(int(cx), 138, int(cx + 7 * std::cos(a)), int(138 + 7 * std::sin(a)), Black);
    }
  }
  c.fill(9, 149, 49, 175, Grey);
  c.fill(9, 149, 49, 151, Silver);
  c.fill(9, 149, 11, 175, Silver);
  c.fill(49, 155, 53, 169, Black);
  c.fill(53, 153, 60, 171, Silver);
  c.fill(55, 155, 60, 169, Teal);
  c.fill(15, 160, 22, 165, Red);  // the running light
  c.line(29, 175, 16, FloorTop - 1, Silver);
  c.line(29, 175, 29, FloorTop - 1, Silver);
  c.line(29, 175, 42, FloorTop - 1, Silver);
}

// The ball at rest (72, 167, 22 x 21) is drawn by AND alone in the start-up
// form: on white it keeps its own colours.
void drawProjectionScreen(Canvas& c) {
  c.fill(62, 124, 104, FloorTop, Grey);
  c.fill(64, 126, 102, FloorTop, White);
  c.fill(82, 120, 84, 124, Grey);
}

void drawStage(Canvas& c) {
  c.fill(0, FloorTop, Width, FloorTop + 1, Silver);
  c.fill(0, FloorTop + 1, Width, StripTop - 1, Olive);
  for (int x = 13; x < Width; x += 29) c.fill(x, FloorTop + 1, x + 1, StripTop - 1, Maroon);
  c.fill(0, StripTop - 1, Width, StripTop, Black);
}

// A film strip whose frames show a ball bouncing, frame after frame.
void drawFilmStrip(Canvas& c) {
  c.fill(0, StripTop, Width, Height, Black);
  for (int x = 3; x < Width; x += 11) {
    c.fill(x, StripTop + 3, x + 5, StripTop + 6, Silver);
    c.fill(x, Height - 6, x + 5, Height - 3, Silver);
  }
  const int heights[] = {0, 2, 6, 11, 15, 11, 8, 7, 8, 11};
  for (int i = 0; i < 10; ++i) {
    const int left = 6 + i * 32, top = StripTop + 9;
    c.fill(left, top, left + 28, top + 20, Teal);
    c.fill(left, top + 18, left + 28, top + 20, Olive);
    c.disc(left + 14, top + 3.5 + heights[i], 3.5, Red);
  }
}

}  // namespace

Canvas drawAboutPicture() {
  Canvas c(Width, Height, Navy);
  drawSky(c);
  drawBeam(c);
  drawTitle(c);
  drawCamera(c);
  drawProjectionScreen(c);
  drawStage(c);
  drawFilmStrip(c);
  return c;
}

Canvas drawAboutBall() {
  // No white inside: white is what the box leaves transparent.
  Canvas c(22, 21, White);
  c.disc(11, 10.5, 10.4, Maroon);
  c.disc(9.8, 9.3, 8.8, Red);
  c.disc(7.5, 6.5, 2.3, Silver);
  c.set(7, 6, Yellow);
  return c;
}

Canvas drawStarFrame(int n) {
  Canvas c(15, 13, Black);
  const int cx = 7, cy = 6;
  const int arm[5] = {1, 2, 4, 5, 7};   // horizontal reach
  const int armY[5] = {1, 2, 3, 5, 6};  // vertical reach
  const int diagonal[5] = {0, 0, 1, 2, 3};
  c.set(cx, cy, White);
  for (int d = 1; d <= arm[n]; ++d) c.set(cx - d, cy, White), c.set(cx + d, cy, White);
  for (int d = 1; d <= armY[n]; ++d) c.set(cx, cy - d, White), c.set(cx, cy + d, White);
  for (int d = 1; d <= diagonal[n]; ++d) {
    c.set(cx - d, cy - d, White);
    c.set(cx + d, cy - d, White);
    c.set(cx - d, cy + d, White);
    c.set(cx + d, cy + d, White);
  }
  if (n >= 3) c.fill(cx - 1, cy - 1, cx + 2, cy + 2, White);
  return c;
}

}  // namespace pictures
