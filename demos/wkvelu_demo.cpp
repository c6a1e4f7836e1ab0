// WKVELU, "What does...": a picture that says what the suite does, and a gull
// flying across it. The wings beat back and forth (Reverse) while per-frame
// offsets lift the body on each down stroke. 16 colours, black transparent.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "demos/demo_output.h"
#include "demos/demo_paint.h"
#include "demos/demos.h"

namespace {
constexpr int WindowWidth = 400;
constexpr int WindowHeight = 260;
constexpr int BirdWidth = 64;
constexpr int BirdHeight = 46;
constexpr int Strokes = 5;  // wings from high to low
// The body sinks while the wings are up and rises as they beat down.
constexpr int Lift[Strokes] = {2, 1, 0, -1, -2};

void shadowedText(HDC dc, int x, int y, const std::string& text, const TextStyle& style, COLORREF colour,
                  bool centred = false) {
  drawText(dc, x + 1, y + 1, text, style, PALETTERGB(0, 0, 128), centred);
  drawText(dc, x, y, text, style, colour, centred);
}

void drawPicture(HDC dc) {
  // Pure hues blend cleanly in 16 colours: dark blue to blue to cyan.
  verticalGradient(dc, RECT{0, 0, WindowWidth, 110}, Rgb{0, 0, 150}, Rgb{0, 70, 255});
  verticalGradient(dc, RECT{0, 110, WindowWidth, 196}, Rgb{0, 70, 255}, Rgb{0, 235, 255});
  // The sun, low over the sea, and the sea with its waves.
  fillEllipse(dc, 300, 150, 360, 210, PALETTERGB(255, 255, 0), PALETTERGB(255, 255, 0));
  verticalGradient(dc, RECT{0, 196, WindowWidth, WindowHeight}, Rgb{20, 110, 170}, Rgb{0, 20, 110});
  for (int row = 0; row < 6; ++row)
    for (int x = (row % 2) * 18; x < WindowWidth; x += 36) {
      const int y = 204 + row * 9;
      drawLine(dc, x, y, x + 8, y - 2, PALETTERGB(0, 255, 255));
      drawLine(dc, x + 8, y - 2, x + 16, y, PALETTERGB(0, 255, 255));
    }
  shadowedText(dc, WindowWidth / 2, 10, "What does Velumo do?", TextStyle{22, FW_BOLD},
               PALETTERGB(255, 255, 0), true);
  const char* lines[] = {"1.  You paint the frames, picture by picture.",
                         "2.  You say how they cycle and move.", "3.  VELPLAY plays them, like this gull."};
  for (int i = 0; i < 3; ++i)
    shadowedText(dc, 30, 50 + 22 * i, lines[i], TextStyle{13, FW_BOLD}, PALETTERGB(255, 255, 255));
}

// A wing from the shoulder through the bend to the tip; y of the tip by stroke.
std::vector<POINT> wing(int shoulderX, int tipY, int reach) {
  const int bendY = 22 + (tipY - 22) * 11 / 20;
  return {{shoulderX + 6, 22},
          {shoulderX - 2, bendY},
          {shoulderX - reach, tipY},
          {shoulderX - 8, bendY + 3},
          {shoulderX - 4, 24}};
}

// A gull seen from the side, wings at stroke s (0 high ... 4 low).
void drawGull(HDC dc, int s) {
  const int tipY = 2 + s * 9;
  const COLORREF grey = PALETTERGB(128, 128, 128), light = PALETTERGB(192, 192, 192);
  const COLORREF white = PALETTERGB(255, 255, 255);
  // Far wing first, then body and head, then the near wing over them.
  fillPolygon(dc, wing(36, tipY + 2, 20), grey, grey);
  fillPolygon(dc, {{4, 22}, {16, 23}, {16, 29}, {3, 27}}, light, grey);  // tail
  fillEllipse(dc, 13, 19, 51, 31, white, grey);
  fillEllipse(dc, 44, 15, 57, 27, white, grey);
  fillPolygon(dc, {{56, 20}, {63, 22}, {56, 24}}, PALETTERGB(255, 255, 0), PALETTERGB(128, 128, 0));
  SetPixel(dc, 52, 19, PALETTERGB(0, 0, 128));  // the eye
  const std::vector<POINT> near = wing(32, tipY, 26);
  fillPolygon(dc, near, light, grey);
  fillPolygon(dc, {near[2], {near[2].x + 7, near[2].y + (near[1].y - near[2].y) / 3}, near[3]}, grey, grey);
}
}  // namespace

bool makeWkvelu() {
  startFrames(16, WindowWidth, WindowHeight, 1, true);
  drawPicture(frameSurface(0));
  bool ok = writePicture("WKBACK.BMP");

  startFrames(16, BirdWidth, BirdHeight, Strokes, true);
  for (int s = 0; s < Strokes; ++s) {
    drawGull(frameSurface(s), s);
    ok = writeFrame(s, "WKGULL" + std::to_string(s) + ".BMP") && ok;
    FrameRecords[std::size_t(s)].offsetY = i16(Lift[s] * 2);
  }

  SequenceHeader header = newSequenceHeader();
  std::snprintf(header.title, sizeof header.title, "What does Velumo do?");
  std::snprintf(header.backgroundBitmap, sizeof header.backgroundBitmap, "WKBACK.BMP");
  header.windowWidth = WindowWidth;
  header.windowHeight = WindowHeight;
  header.backgroundColour = -1;
  header.transparentBlack = 1;
  header.repeatCycle = 0;  // the wings beat down and up again
  header.startX = -BirdWidth;
  header.startY = 132;
  header.stepX = 3;
  header.cycleDelay = 0;
  header.motionDelay = 0;
  return writeSequence("WKVELU.ANS", header, {}) && ok;
}
