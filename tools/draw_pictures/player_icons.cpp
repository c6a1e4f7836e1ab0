// The player's icons: "Film" for a sequence in a window, "Burn" for a
// screen saver (a screen with a flame on it).
#include "pictures.h"

namespace pictures {

Canvas drawFilmIcon() {
  Canvas c(32, 32, IconTransparent);
  c.fill(5, 0, 27, 32, Black);
  for (int y = 1; y < 32; y += 5) {
    c.fill(7, y, 10, y + 3, Silver);
    c.fill(22, y, 25, y + 3, Silver);
  }
  // Two frames of a ball falling.
  c.fill(11, 2, 21, 14, Teal);
  c.fill(11, 17, 21, 29, Teal);
  c.fill(11, 12, 21, 14, Olive);
  c.fill(11, 27, 21, 29, Olive);
  c.disc(16, 5.5, 2.8, Red);
  c.disc(16, 23.5, 2.8, Red);
  return c;
}

Canvas drawBurnIcon() {
  Canvas c(32, 32, IconTransparent);
  c.fill(2, 2, 30, 25, Silver);  // the screen's case
  c.fill(2, 2, 30, 3, White);
  c.fill(2, 2, 3, 25, White);
  c.fill(29, 3, 30, 25, Grey);
  c.fill(3, 24, 30, 25, Grey);
  c.fill(5, 5, 27, 22, Black);
  c.fill(12, 25, 20, 28, Grey);  // the foot
  c.fill(8, 28, 24, 30, Silver);
  // The flame, from its red edge to its yellow heart.
  c.disc(16, 16.5, 5.5, Red);
  c.fill(13, 8, 19, 12, Black);
  for (int y = 7; y < 16; ++y) {
    const int half = (y - 6) / 2;
    c.fill(16 - half, y, 17 + half, y + 1, Red);
  }
  c.disc(16, 17.5, 3.5, Yellow);
  for (int y = 11; y < 16; ++y) {
    const int half = (y - 10) / 3;
    c.fill(16 - half, y, 17 + half, y + 1, Yellow);
  }
  c.fill(15, 18, 18, 21, White);
  return c;
}

}  // namespace pictures
