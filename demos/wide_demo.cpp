// WIDE: sixty full-window frames of 1024 x 580 in 256 colours, for measuring
// what playing costs when every tick changes the whole window. Not shipped:
// make_demos writes it only when asked (make_demos WIDE).
#include <cstdio>
#include <string>

#include "demos/demo_output.h"
#include "demos/demo_paint.h"
#include "demos/demos.h"

namespace {
constexpr int Width = 1024;
constexpr int Height = 580;
constexpr int Frames = 60;
constexpr int Band = 32;

const Rgb Colours[6] = {{230, 40, 40},  {240, 200, 40}, {60, 190, 70},
                        {40, 160, 220}, {70, 60, 210},  {200, 60, 190}};

void drawFrame(HDC dc, int frame) {
  // Bands sliding right by a band's width over the cycle, and a disc crossing.
  const int shift = frame * Band * 6 / Frames;
  for (int x = -Band * 6; x < Width; x += Band) {
    const int band = ((x + Band * 6) / Band) % 6;
    fillBox(dc, x + shift, 0, x + shift + Band, Height, flat(Colours[band]));
  }
  const int cx = 80 + frame * (Width - 160) / Frames;
  fillEllipse(dc, cx - 60, Height / 2 - 60, cx + 60, Height / 2 + 60, flat(Rgb{235, 235, 225}),
              flat(Rgb{20, 20, 20}), 3);
}
}  // namespace

bool makeWide() {
  startFrames(256, Width, Height, Frames, false);
  bool ok = true;
  for (int f = 0; f < Frames; ++f) {
    drawFrame(frameSurface(f), f);
    ok = writeFrame(f, "WIDE" + std::to_string(f) + ".BMP") && ok;
  }
  SequenceHeader header = newSequenceHeader();
  std::snprintf(header.title, sizeof header.title, "Wide");
  header.windowWidth = Width;
  header.windowHeight = Height;
  header.startX = 0;
  header.startY = 0;
  header.stepX = 0;
  header.stepY = 0;
  header.cycleDelay = 0;
  header.motionDelay = 0;
  header.solidBorder = 1;
  return writeSequence("WIDE.ANS", header, {}) && ok;
}
