// The drawings, one function each.
#pragma once

#include "canvas.h"

namespace pictures {

Canvas drawAboutPicture();    // AHGR: 330 x 238
Canvas drawAboutBall();       // ACOR: 22 x 21 on white
Canvas drawStarFrame(int n);  // AST0..AST4: 15 x 13, n = 0 the smallest; white is ink
Canvas drawFilmIcon();        // 32 x 32, magenta is transparent
Canvas drawBurnIcon();

constexpr Colour IconTransparent = Magenta;

}  // namespace pictures
