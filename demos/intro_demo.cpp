// INTRO, the starter: over a dusk sky the letters of the suite's name are
// stamped one by one into the background (Integrate), then a star sweeps past
// them in a counted loop that the left mouse button cuts short; at the end the
// player goes on with WKVELU in the same window. 256 colours, black transparent.
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "demos/demo_output.h"
#include "demos/demo_paint.h"
#include "demos/demos.h"

namespace {
constexpr int WindowWidth = 400;
constexpr int WindowHeight = 260;
constexpr int Sprite = 48;
constexpr const char Title[] = "VELUMO";
constexpr int Letters = 6;
constexpr int FirstStar = Letters;  // frames 6 to 9: the star turning
constexpr int StarFrames = 4;

// A small fixed generator, so every build draws the same stars.
unsigned nextRandom(unsigned& state) {
  state = state * 1103515245u + 12345u;
  return (state >> 16) & 0x7FFF;
}

void drawSky(HDC dc) {
  const Rgb night{20, 24, 100}, dusk{96, 44, 128}, glow{246, 150, 82};
  verticalGradient(dc, RECT{0, 0, WindowWidth, 120}, night, dusk);
  verticalGradient(dc, RECT{0, 120, WindowWidth, 240}, dusk, glow);
  unsigned seed = 1990;
  for (int i = 0; i < 90; ++i) {
    const int x = int(nextRandom(seed) % WindowWidth), y = int(nextRandom(seed) % 130);
    const COLORREF star = PALETTERGB(224, 224, 255);
    SetPixel(dc, x, y, star);
    if (i % 9 == 0) {
      SetPixel(dc, x - 1, y, star), SetPixel(dc, x + 1, y, star);
      SetPixel(dc, x, y - 1, star), SetPixel(dc, x, y + 1, star);
    }
  }
  // A crescent moon: a disc less a second disc a little to its upper right.
  for (int y = 20; y < 56; ++y)
    for (int x = 320; x < 356; ++x) {
      const double dx = x - 338, dy = y - 38, ex = x - 347, ey = y - 32;
      if (dx * dx + dy * dy <= 16 * 16 && ex * ex + ey * ey > 15 * 15)
        putDithered(dc, x, y, mix(Rgb{255, 250, 215}, Rgb{230, 210, 150}, (y - 20) / 36.0), false);
    }
}

void drawHills(HDC dc) {
  gradientPolygon(dc,
                  {{0, 214}, {60, 190}, {130, 204}, {210, 178}, {300, 200}, {399, 186}, {399, 259}, {0, 259}},
                  Rgb{96, 56, 112}, Rgb{60, 36, 80}, PALETTERGB(128, 96, 128));
  gradientPolygon(dc,
                  {{0, 236}, {90, 214}, {170, 228}, {260, 210}, {340, 226}, {399, 218}, {399, 259}, {0, 259}},
                  Rgb{44, 28, 60}, Rgb{24, 16, 36}, PALETTERGB(64, 64, 96));
  drawText(dc, WindowWidth / 2, 238, "Hold the left mouse button to go on", TextStyle{11, FW_NORMAL},
           PALETTERGB(200, 190, 230), true);
}

// A letter in gold, shaded from top to bottom, with a dark red rim.
void drawLetter(HDC dc, char letter) {
  const COLORREF marker = PALETTERGB(255, 0, 128);
  drawText(dc, Sprite / 2, 0, std::string(1, letter), TextStyle{46, FW_BOLD}, marker, true);
  bool inside[Sprite][Sprite] = {};
  for (int y = 0; y < Sprite; ++y)
    for (int x = 0; x < Sprite; ++x) inside[y][x] = GetPixel(dc, x, y) == RGB(255, 0, 128);
  for (int y = 0; y < Sprite; ++y) {
    for (int x = 0; x < Sprite; ++x) {
      if (inside[y][x]) {
        putDithered(dc, x, y, mix(Rgb{255, 244, 160}, Rgb{226, 110, 24}, y / double(Sprite - 1)));
        continue;
      }
      bool near = false;
      for (int dy = -2; dy <= 2 && !near; ++dy)
        for (int dx = -2; dx <= 2 && !near; ++dx) {
          const int nx = x + dx, ny = y + dy;
          near = nx >= 0 && ny >= 0 && nx < Sprite && ny < Sprite && inside[ny][nx] && dx * dx + dy * dy <= 5;
        }
      if (near) SetPixel(dc, x, y, PALETTERGB(150, 30, 30));
    }
  }
}

// A four-pointed star turned by a quarter of its symmetry per frame.
void drawStar(HDC dc, int turn) {
  const double c = Sprite / 2.0;
  std::vector<POINT> points;
  for (int i = 0; i < 8; ++i) {
    const double angle = (i * 45.0 + turn * 22.5) * std::numbers::pi / 180;
    const double radius = i % 2 == 0 ? 23.0 : 7.0;
    points.push_back(POINT{int(std::lround(c + radius * std::cos(angle))),
                           int(std::lround(c + radius * std::sin(angle)))});
  }
  gradientPolygon(dc, points, Rgb{255, 255, 200}, Rgb{250, 180, 60}, PALETTERGB(255, 224, 96));
  fillEllipse(dc, 19, 19, 29, 29, PALETTERGB(255, 255, 224), PALETTERGB(255, 255, 224));
}

std::vector<CycleStep> introProgram() {
  std::vector<CycleStep> steps;
  const int left = (WindowWidth - Letters * 50) / 2;
  // The first tick only takes over step 0 and draws nothing new, so the
  // program starts with the star waiting outside the window.
  steps.push_back(showAt(FirstStar, -Sprite, 150, 0));
  for (int k = 0; k < Letters; ++k) steps.push_back(showAt(k, left + 50 * k, 76, 5, true));
  const int loop = int(steps.size()) + 1, finale = loop + 4;
  steps.push_back(showAt(FirstStar, -Sprite, 150, 1));
  // The sweep: four steps a pass, 21 passes unless the button cuts it short.
  steps.push_back(moveBy(FirstStar + 1, 12, -4, 1));
  steps.push_back(withBranch(moveBy(FirstStar + 2, 12, -4, 1), branchKind::leftPressed, finale));
  steps.push_back(moveBy(FirstStar + 3, 12, 4, 1));
  steps.push_back(withBranch(moveBy(FirstStar, 12, 4, 1), branchKind::counterBelow, loop, 20));
  // Sparkles left on the title before the next sequence takes over.
  steps.push_back(showAt(FirstStar, left - 30, 50, 3, true));
  steps.push_back(showAt(FirstStar + 2, left + 6 * 50 - 14, 112, 3, true));
  steps.push_back(showAt(FirstStar + 1, left + 130, 40, 3, true));
  steps.push_back(showAt(FirstStar + 3, left + 70, 122, 24, true));
  return steps;
}
}  // namespace

bool makeIntro() {
  startFrames(256, WindowWidth, WindowHeight, 1, true);
  drawSky(frameSurface(0));
  drawHills(frameSurface(0));
  bool ok = writePicture("IBACK.BMP");

  startFrames(256, Sprite, Sprite, Letters + StarFrames, true);
  for (int k = 0; k < Letters; ++k) {
    drawLetter(frameSurface(k), Title[k]);
    ok = writeFrame(k, "I" + std::string(1, Title[k]) + ".BMP") && ok;
  }
  for (int k = 0; k < StarFrames; ++k) {
    drawStar(frameSurface(FirstStar + k), k);
    ok = writeFrame(FirstStar + k, "ISTAR" + std::to_string(k) + ".BMP") && ok;
  }

  SequenceHeader header = newSequenceHeader();
  std::snprintf(header.title, sizeof header.title, "Welcome to Velumo");
  std::snprintf(header.backgroundBitmap, sizeof header.backgroundBitmap, "IBACK.BMP");
  std::snprintf(header.nextFile, sizeof header.nextFile, "WKVELU.ANS");
  header.windowWidth = WindowWidth;
  header.windowHeight = WindowHeight;
  header.backgroundColour = -1;
  header.transparentBlack = 1;
  header.cycleDelay = 4;  // a short pause before the first letter
  header.playFlags = playFlag::useCycleProgram | continueMode::newWindow;
  return writeSequence("INTRO.ANS", header, introProgram()) && ok;
}
