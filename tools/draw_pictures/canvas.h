// A small paint box of the 16 standard colours, for drawing the suite's
// pictures reproducibly.
#pragma once

#include <cstdint>
#include <vector>

namespace pictures {

// The 16 standard colours, as the picture files list them.
enum Colour : std::uint8_t {
  Black,
  Maroon,
  Green,
  Olive,
  Navy,
  Purple,
  Teal,
  Silver,
  Grey,
  Red,
  Lime,
  Yellow,
  Blue,
  Magenta,
  Cyan,
  White
};

struct Rgb {
  std::uint8_t r, g, b;
};
extern const Rgb StandardColours[16];

class Canvas {
 public:
  Canvas(int width, int height, Colour fill);
  int width() const { return width_; }
  int height() const { return height_; }
  Colour at(int x, int y) const { return pixels_[std::size_t(y * width_ + x)]; }
  // Drawing outside the canvas is cut off.
  void set(int x, int y, Colour c);
  void fill(int left, int top, int right, int bottom, Colour c);  // right and bottom excluded
  void disc(double cx, double cy, double radius, Colour c);
  void line(int x1, int y1, int x2, int y2, Colour c);
  // Every pixel of colour `from` inside the rectangle becomes `to`.
  void replace(int left, int top, int right, int bottom, Colour from, Colour to);

 private:
  int width_, height_;
  std::vector<Colour> pixels_;
};

}  // namespace pictures
