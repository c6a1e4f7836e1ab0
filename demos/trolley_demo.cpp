// TROLLEY: a tram crossing the window and coming round again, one frame in
// 256 colours with white as the transparent colour.
#include <cstdio>
#include <string>

#include "demos/demo_output.h"
#include "demos/demo_paint.h"
#include "demos/demos.h"

namespace {
constexpr int Width = 200;
constexpr int Height = 88;

const COLORREF Outline = PALETTERGB(60, 30, 30);
const COLORREF Steel = PALETTERGB(90, 90, 100);

void drawRoof(HDC dc) {
  // The pantograph: a folded diamond on its base, then the roof itself.
  fillPolygon(dc, {{88, 18}, {100, 4}, {112, 18}, {100, 12}}, Steel, Steel);
  drawLine(dc, 84, 3, 116, 3, Steel, 2);
  fillBox(dc, 84, 16, 116, 20, Steel);
  fillPolygon(dc, {{14, 26}, {24, 18}, {176, 18}, {186, 26}}, PALETTERGB(170, 170, 180), Outline);
}

void drawBody(HDC dc) {
  // The cream and red halves meet at y 50, where each draws its own outline, so the gold line is
  // painted last to cover that seam.
  gradientPolygon(dc, {{14, 26}, {186, 26}, {195, 38}, {197, 50}, {3, 50}, {5, 38}}, Rgb{248, 236, 186},
                  Rgb{212, 192, 138}, Outline);
  gradientPolygon(dc, {{3, 50}, {197, 50}, {197, 64}, {190, 72}, {10, 72}, {3, 64}}, Rgb{228, 58, 46},
                  Rgb{135, 24, 24}, Outline);
  fillBox(dc, 4, 49, 197, 52, PALETTERGB(250, 200, 60));  // the gold line
}

void drawWindows(HDC dc) {
  for (int i = 0; i < 7; ++i) {
    // Windows repeat every 22 pixels and are 18 wide, leaving 4 between them: i 0 starts at 22,
    // the door at 88, the last at 154.
    const int left = 22 + i * 22;
    if (i == 3) {  // the door
      fillBox(dc, left, 30, left + 18, 70, Outline);
      // The final true marks sprite pixels, so dithering never picks the transparent colour and
      // the pane gets no holes.
      verticalGradient(dc, RECT{left + 2, 32, left + 16, 48}, Rgb{150, 200, 240}, Rgb{70, 110, 170}, true);
      fillBox(dc, left + 2, 50, left + 16, 69, PALETTERGB(170, 35, 30));
      drawLine(dc, left + 9, 32, left + 9, 69, Outline);
      continue;
    }
    fillBox(dc, left, 30, left + 18, 46, Outline);
    verticalGradient(dc, RECT{left + 1, 31, left + 17, 45}, Rgb{170, 215, 245}, Rgb{80, 120, 180}, true);
    // A passenger in every other window.
    if (i % 2 == 0) {
      // Passengers sit at i 0, 2, 4 and 6; 0 and 4 get the blue coat, 2 and 6 the brown one.
      const COLORREF coat = i % 4 == 0 ? PALETTERGB(60, 80, 150) : PALETTERGB(100, 60, 40);
      fillEllipse(dc, left + 6, 33, left + 13, 40, PALETTERGB(240, 190, 140), Outline);
      fillBox(dc, left + 4, 40, left + 15, 45, coat);
    }
  }
  // The destination sign and the headlight.
  fillBox(dc, 70, 20, 130, 28, PALETTERGB(30, 30, 30));
  drawText(dc, 100, 19, "VELUMO", TextStyle{8, FW_BOLD}, PALETTERGB(255, 180, 80), true);
  fillEllipse(dc, 188, 54, 197, 62, PALETTERGB(255, 255, 96), Outline);
}

void drawWheels(HDC dc) {
  fillBox(dc, 20, 71, 180, 76, PALETTERGB(50, 50, 55));
  for (int x : {30, 52, 148, 170}) {
    fillEllipse(dc, x - 8, 70, x + 8, 86, PALETTERGB(70, 70, 75), PALETTERGB(30, 30, 30));
    fillEllipse(dc, x - 3, 75, x + 3, 81, PALETTERGB(190, 190, 190), PALETTERGB(30, 30, 30));
  }
}
}  // namespace

bool makeTrolley() {
  startFrames(256, Width, Height, 1, false);
  HDC dc = frameSurface(0);
  // Painted back to front: the sign in drawWindows lies over the roof, and the wheels cover the
  // lower edge of the body.
  drawRoof(dc);
  drawBody(dc);
  drawWindows(dc);
  drawWheels(dc);
  // Kept for the return value, so a failed frame does not stop the sequence file from being
  // written.
  const bool frameWritten = writeFrame(0, "TROLLEY.BMP");

  SequenceHeader header = newSequenceHeader();
  std::snprintf(header.title, sizeof header.title, "Trolley");
  header.windowWidth = 480;
  header.windowHeight = 150;
  // One frame width left of the window, so the tram begins out of sight; at 4 pixels a step it
  // needs 50 steps to reach x 0.
  header.startX = -Width;
  header.startY = 44;
  header.stepX = 4;
  header.cycleDelay = 0;
  header.motionDelay = 0;
  header.backgroundColour = 7;  // cyan sky
  return writeSequence("TROLLEY.ANS", header, {}) && frameWritten;
}
