/*
 * Draws the five standard icons in code and hands them out as icon handles. Shapes are painted on
 * a 32 by 32 canvas, later ones over earlier ones, and the canvas is then split into a
 * transparency mask and a colour image in the screen's depth. That happens on the first request
 * for an id; the handle is kept in a map and returned from then on, so the depth used is the one
 * the screen had at that first request.
 */
#include "user/system_icons.h"

#include <array>
#include <cmath>
#include <map>
#include <string_view>

#include "gdi/colour_match.h"
#include "gdi/icon_data.h"

namespace w16::user {
namespace {

constexpr int N = 32;

struct Canvas {
  std::array<gdi::RgbEntry, N * N> colour{};
  std::array<bool, N * N> opaque{};
  // Clips to the canvas, so the shapes below may run over its edges. A pixel never set stays
  // transparent.
  void set(int x, int y, gdi::RgbEntry c) {
    if (x < 0 || y < 0 || x >= N || y >= N) return;
    colour[std::size_t(y * N + x)] = c;
    opaque[std::size_t(y * N + x)] = true;
  }
  // The right and bottom edges are exclusive: box(2, 4, 30, 28) fills columns 2 to 29.
  void box(int x0, int y0, int x1, int y1, gdi::RgbEntry c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) set(x, y, c);
  }
  // Measures from pixel centres, hence the 0.5: around 16, a radius of 15 covers columns 1 to 30
  // evenly.
  void disc(double cx, double cy, double r, gdi::RgbEntry c) {
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x)
        if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r) set(x, y, c);
  }
  // A glyph of '#' cells, each cell a square of the given size.
  void glyph(std::initializer_list<std::string_view> rows, int x0, int y0, int cell, gdi::RgbEntry c) {
    int y = y0;
    for (std::string_view row : rows) {
      for (std::size_t i = 0; i < row.size(); ++i)
        if (row[i] == '#') box(x0 + int(i) * cell, y, x0 + int(i + 1) * cell, y + cell, c);
      y += cell;
    }
  }
};

constexpr gdi::RgbEntry Black{0, 0, 0}, White{255, 255, 255}, Red{255, 0, 0}, Yellow{255, 255, 0},
    Navy{0, 0, 128}, Blue{0, 0, 255}, Grey{192, 192, 192};

Canvas draw(int id) {
  Canvas c;
  switch (id) {
    case 32512:  // a window
      c.box(2, 4, 30, 28, Black);
      // One pixel smaller on each side, which leaves the black box showing as a frame.
      c.box(3, 5, 29, 27, White);
      c.box(3, 5, 29, 10, Navy);
      c.box(3, 10, 29, 11, Black);
      c.box(4, 6, 8, 9, Grey);
      break;
    case 32513:  // stop
      c.disc(16, 16, 15, Black);
      c.disc(16, 16, 14, Red);
      for (int i = -7; i <= 7; ++i)
        for (int t = -1; t <= 1; ++t) {
          c.set(16 + i + t, 16 + i, White);
          c.set(16 + i + t, 16 - i, White);
        }
      break;
    case 32514:  // question
      c.disc(16, 16, 15, Black);
      c.disc(16, 16, 14, White);
      c.glyph({".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}, 9, 6, 3, Black);
      break;
    case 32515:  // exclamation
      for (int y = 2; y < 30; ++y) {
        // Widens by one pixel on each side every two rows: half is 1 at y = 2 and 14 at y = 29.
        int half = (y - 2) / 2 + 1;
        for (int x = 16 - half; x < 16 + half; ++x)
          c.set(x, y, (x == 16 - half || x == 15 + half || y == 29) ? Black : Yellow);
      }
      c.box(15, 10, 17, 22, Black);
      c.box(15, 24, 17, 27, Black);
      break;
    case 32516:  // information
      c.disc(16, 16, 15, Black);
      c.disc(16, 16, 14, White);
      c.box(14, 7, 18, 11, Blue);
      c.box(14, 13, 18, 25, Blue);
      c.box(12, 13, 14, 15, Blue);
      c.box(12, 23, 20, 25, Blue);
      break;
  }
  return c;
}

}  // namespace

HICON systemIcon(int id) {
  static std::map<int, HICON> made;
  if (auto it = made.find(id); it != made.end()) return it->second;
  if (id < 32512 || id > 32516) return HICON();
  Canvas c = draw(id);
  const gdi::Surface& screen = gdi::screen();
  gdi::IconData d;
  d.andMask = gdi::Surface{N, N, 1, gdi::PixelStore(N * N, 0)};
  d.xorImage = gdi::Surface{N, N, screen.bitsPixel, gdi::PixelStore(N * N, 0)};
  for (std::size_t i = 0; i < std::size_t(N * N); ++i) {
    // A mask bit of 1 with colour 0 leaves the background as it is; 0 lets the icon's colour
    // replace it.
    d.andMask.pixels[i] = c.opaque[i] ? 0 : 1;
    d.xorImage.pixels[i] = c.opaque[i] ? gdi::matchStatic(c.colour[i], screen.bitsPixel) : 0;
  }
  HICON icon = gdi::addIcon(std::move(d));
  made[id] = icon;
  return icon;
}

}  // namespace w16::user
