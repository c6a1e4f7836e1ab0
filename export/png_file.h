// PNG files of 8-bit RGB or RGBA pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// channels 3 (RGB) or 4 (RGBA); pixels top-down, width x channels bytes a row.
// False, with the reason in error, when the file cannot be written.
bool writePng(const std::string& path, int width, int height, int channels,
              const std::vector<std::uint8_t>& pixels, std::string& error);
