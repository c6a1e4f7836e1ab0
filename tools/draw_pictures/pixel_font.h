// A 5 x 7 pixel font of capitals, digits and a few signs, for lettering
// pictures without a font engine.
#pragma once

#include <string_view>

#include "canvas.h"

namespace pictures {

// Draws text with its top-left corner at x, y, each font pixel a
// scale x scale square, one blank font column between letters.
void drawText(Canvas& canvas, int x, int y, std::string_view text, Colour c, int scale = 1);
int textWidth(std::string_view text, int scale = 1);

}  // namespace pictures
