// Writing canvases as the picture files the suite embeds.
#pragma once

#include <string>

#include "canvas.h"

namespace pictures {

// A 16-colour bitmap file with the standard colours as its table.
bool writeColourBitmap(const std::string& path, const Canvas& canvas);
// A monochrome bitmap file: every pixel not black is a 1 bit (white).
bool writeMonochromeBitmap(const std::string& path, const Canvas& canvas);
// A 32 x 32 16-colour icon file; pixels of `transparent` show the desktop.
bool writeIcon(const std::string& path, const Canvas& canvas, Colour transparent);
// The same as a cursor file with its hot spot.
bool writeCursor(const std::string& path, const Canvas& canvas, Colour transparent, int hotX, int hotY);

}  // namespace pictures
