// The drawings, one function each.
#pragma once

#include "canvas.h"

namespace pictures {

Canvas drawAboutPicture();    // AHGR: 330 x 238
Canvas drawAboutBall();       // ACOR: 22 x 21 on white
Canvas drawStarFrame(int n);  // AST0..AST4: 15 x 13, n = 0 the smallest; white is ink
Canvas drawFilmIcon();        // 32 x 32, magenta is transparent
Canvas drawBurnIcon();
// The editor's: button 0..3 (zoom, "<<", ">>", tools) as its cells side by side.
Canvas drawToolButtonFace(int button, bool pressed);
Canvas drawGridPattern(int zoom);             // X4, X8: white, black cell edges
Canvas drawFilmStrip(int width, int height);  // FILM, FILM2
Canvas drawSwapCursor();                      // 32 x 32, magenta is transparent
Canvas drawEditorIcon();                      // ICON
Canvas drawAnimationIcon();                   // FILMICO

constexpr Colour IconTransparent = Magenta;

}  // namespace pictures
