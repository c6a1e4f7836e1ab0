// BALL: a spinning beach ball bouncing off the edges of the window, in 16
// colours with black as the transparent colour. The spin turns round at every
// bounce.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "demos/demo_output.h"
#include "demos/demo_paint.h"
#include "demos/demos.h"

namespace {
constexpr int Size = 48;
constexpr int Frames = 8;
constexpr int Segments = 8;

const Rgb SegmentColours[4] = {{235, 30, 30}, {250, 235, 40}, {40, 70, 235}, {250, 250, 250}};

void drawBall(HDC dc, int frame) {
  const double radius = Size / 2.0 - 1.5;
  const double centre = Size / 2.0 - 0.5;
  // Half a turn of the four-colour pattern over the frames, so the cycle joins up.
  const double phase = frame * std::numbers::pi / Frames;
  const double lx = -0.45, ly = -0.6, lz = 0.66;
  for (int y = 0; y < Size; ++y) {
    for (int x = 0; x < Size; ++x) {
      const double dx = x - centre, dy = y - centre;
      const double d2 = dx * dx + dy * dy;
      if (d2 > radius * radius) continue;
      const double nz = std::sqrt(radius * radius - d2) / radius;
      const double light = std::max(0.0, dx / radius * lx + dy / radius * ly + nz * lz);
      double angle = std::atan2(dy, dx) + phase;
      if (angle < 0) angle += 2 * std::numbers::pi;
      const int segment = int(angle / (2 * std::numbers::pi / Segments)) % 4;
      Rgb c = scaled(SegmentColours[segment], 0.42 + 0.7 * light);
      if (d2 < 5 * 5) c = scaled(Rgb{250, 250, 250}, 0.5 + 0.6 * light);  // the cap
      const double gloss = std::pow(light, 24) * 255;
      putDithered(dc, x, y, mix(c, Rgb{255, 255, 255}, gloss / 255));
    }
  }
  // A dark rim keeps the ball round against any background.
  outlineEllipse(dc, 1, 1, Size - 1, Size - 1, PALETTERGB(128, 128, 128));
}
}  // namespace

bool makeBall() {
  startFrames(16, Size, Size, Frames, true);
  bool ok = true;
  for (int f = 0; f < Frames; ++f) {
    drawBall(frameSurface(f), f);
    ok = writeFrame(f, "BALL" + std::to_string(f) + ".BMP") && ok;
  }
  SequenceHeader header = newSequenceHeader();
  std::snprintf(header.title, sizeof header.title, "Ball");
  header.windowWidth = 360;
  header.windowHeight = 220;
  header.startX = 40;
  header.startY = 30;
  header.stepX = 5;
  header.stepY = 3;
  header.cycleDelay = 0;
  header.motionDelay = 0;
  header.transparentBlack = 1;
  header.solidBorder = 1;
  header.toggleCycle = 1;
  header.backgroundColour = 9;  // light grey
  return writeSequence("BALL.ANS", header, {}) && ok;
}
