/*
 * Draws flat-coloured shapes into a grid of palette indices stored row by row from the top. The
 * shapes all end in set, which drops points outside the grid, so callers may draw across the
 * edges. Nothing is blended: later drawing replaces earlier, so the order of calls decides what
 * shows.
 */
#include "canvas.h"

#include <algorithm>
#include <cstdlib>

namespace pictures {

const Rgb StandardColours[16] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                 {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                 {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                 {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

Canvas::Canvas(int width, int height, Colour fill)
    : width_(width), height_(height), pixels_(std::size_t(width * height), fill) {}

void Canvas::set(int x, int y, Colour c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[std::size_t(y * width_ + x)] = c;
}

void Canvas::fill(int left, int top, int right, int bottom, Colour c) {
  for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y)
    for (int x = std::max(left, 0); x < std::min(right, width_); ++x) set(x, y, c);
}

void Canvas::disc(double cx, double cy, double radius, Colour c) {
  for (int y = int(cy - radius) - 1; y <= int(cy + radius) + 1; ++y)
    for (int x = int(cx - radius) - 1; x <= int(cx + radius) + 1; ++x) {
      // Tests the pixel's centre, so cx = 10.5 is the middle of pixel 10. The loops reach one
      // pixel further out because int() cuts towards zero.
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy <= radius * radius) set(x, y, c);
    }
}

void Canvas::line(int x1, int y1, int x2, int y2, Colour c) {
  // Bresenham's method: err tracks the drift from the ideal line in whole numbers.
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1, err = dx + dy;
  for (;;) {
    set(x1, y1, c);
    if (x1 == x2 && y1 == y2) return;
    int e2 = 2 * err;
    if (e2 >= dy) err += dy, x1 += sx;
    if (e2 <= dx) err += dx, y1 += sy;
  }
}

void Canvas::replace(int left, int top, int right, int bottom, Colour from, Colour to) {
  // Clipped before the loop because at checks no bounds.
  for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y)
    for (int x = std::max(left, 0); x < std::min(right, width_); ++x)
      if (at(x, y) == from) set(x, y, to);
}

}  // namespace pictures
