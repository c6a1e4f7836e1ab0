// Pictures written as rows of letters, one a pixel: K black, W white, R red,
// G green, B blue, Y yellow, O olive. Drawn onto a surface and read back.
#pragma once

#include <gtest/gtest.h>
#include <w16/w16.h>

#include <string>
#include <vector>

using Picture = std::vector<std::string>;

inline COLORREF letterColour(char c) {
  switch (c) {
    case 'K':
      return RGB(0, 0, 0);
    case 'W':
      return RGB(255, 255, 255);
    case 'R':
      return RGB(255, 0, 0);
    case 'G':
      return RGB(0, 255, 0);
    case 'B':
      return RGB(0, 0, 255);
    case 'Y':
      return RGB(255, 255, 0);
    case 'O':
      return RGB(128, 128, 0);
    default:
      ADD_FAILURE() << "no colour for '" << c << "'";
      return RGB(1, 2, 3);
  }
}

// The letter of a colour; '?' for a colour no letter stands for.
inline char colourLetter(COLORREF colour) {
  for (char c : std::string("KWRGBYO"))
    if (letterColour(c) == colour) return c;
  return '?';
}

// The picture drawn with its top-left corner at (x, y).
inline void paint(HDC dc, int x, int y, const Picture& rows) {
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c)
      SetPixel(dc, x + int(c), y + int(r), letterColour(rows[r][c]));
}

// The letters of a surface's rectangle.
inline Picture picture(HDC dc, int x, int y, int width, int height) {
  Picture rows(std::size_t(height), std::string(std::size_t(width), '?'));
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c)
      rows[std::size_t(r)][std::size_t(c)] = colourLetter(GetPixel(dc, x + c, y + r));
  return rows;
}
