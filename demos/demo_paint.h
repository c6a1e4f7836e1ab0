// Drawing helpers for the demonstration pictures, on top of the GDI: flat
// shapes in palette colours, and ordered dithering for smooth shading.
#pragma once

#include <w16/w16.h>

#include <string>
#include <vector>

struct Rgb {
  double r = 0, g = 0, b = 0;
};
Rgb mix(Rgb a, Rgb b, double t);  // t 0 gives a, 1 gives b
Rgb scaled(Rgb c, double factor);
COLORREF flat(Rgb c);  // the nearest colour of the palette, as a colour reference

// Sets one pixel to the colour, dithered with a 4 x 4 ordered pattern over
// the entries of CurrentPalette. A sprite pixel never becomes the transparent
// colour: the next nearest entry is taken instead.
void putDithered(HDC dc, int x, int y, Rgb colour, bool sprite = true);
void verticalGradient(HDC dc, const RECT& area, Rgb top, Rgb bottom, bool sprite = false);

// A polygon shaded from top to bottom, outlined in line.
void gradientPolygon(HDC dc, const std::vector<POINT>& points, Rgb top, Rgb bottom, COLORREF line);

void fillBox(HDC dc, int left, int top, int right, int bottom, COLORREF colour);
void fillEllipse(HDC dc, int left, int top, int right, int bottom, COLORREF fill, COLORREF line,
                 int lineWidth = 1);
void outlineEllipse(HDC dc, int left, int top, int right, int bottom, COLORREF line, int lineWidth = 1);
void fillPolygon(HDC dc, const std::vector<POINT>& points, COLORREF fill, COLORREF line, int lineWidth = 1);
void drawLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour, int width = 1);

struct TextStyle {
  int height = 16;
  int weight = FW_BOLD;
  bool italic = false;
  const char* face = "DejaVu Sans";
};
// Text on a transparent ground, its top left at x, y (centred on x if asked).
void drawText(HDC dc, int x, int y, const std::string& text, const TextStyle& style, COLORREF colour,
              bool centred = false);
