// The frames of the loaded sequence side by side in one PNG (the transparent
// colour left transparent), with a JSON file of their places and offsets.
#pragma once

#include <string>

// pngPath's JSON goes beside it with the extension .json. Empty on success.
std::string writeSpriteSheet(const std::string& pngPath, int scale);
