// The perforated film band drawn rather than loaded: the actual-size view's
// bands and Define Cycle's film strips use it where their pictures fail.
#include "editor/paint/paint.h"
#include "editor/shell/shell.h"

bool filmHolesLost() { return DisplayColours == 2; }

HBITMAP drawFilmBand(HDC like, int width, int height, int holeTop, int holeBottom) {
  HDC dc = CreateCompatibleDC(like);
  HBITMAP band = CreateCompatibleBitmap(like, width, height);
  HGDIOBJ oldBitmap = SelectObject(dc, band);
  HBRUSH olive = CreateSolidBrush(RGB(128, 128, 0));
  RECT all{0, 0, width, height};
  FillRect(dc, &all, olive);
  DeleteObject(olive);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(filmHolesLost() ? WHITE_BRUSH : BLACK_BRUSH));
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  for (int x = 0; x < width; x += FilmPeriod) Ellipse(dc, x + 3, holeTop, x + 10, holeBottom);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldBitmap);
  DeleteDC(dc);
  return band;
}
