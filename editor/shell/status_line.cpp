// The status line under the canvas: the frame number with its modified
// marker, and the coordinates of the pixel under the mouse.
#include <cstring>

#include "editor/shell/shell.h"
#include "seqfile/seqfile.h"

namespace {
// Draws straight into the status window whenever a caller has news, without waiting for a paint
// message. Mode 0 lays down the frame and labels and then continues as mode 1, so its a must be
// the frame number too; mode 2 takes the coordinates. Calls made before the views are shown or the
// window exists do nothing. Text is opaque and padded with blanks, so a shorter number wipes out a
// longer one.
constexpr COLORREF Grey = RGB(128, 128, 128);
constexpr COLORREF LightGrey = RGB(192, 192, 192);

void text(HDC dc, int x, const char* s) { TextOut(dc, x, 4, s, int(std::strlen(s))); }

void drawFrame(HDC dc, const RECT& r) {
  HPEN black = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
  HPEN white = CreatePen(PS_SOLID, 2, RGB(255, 255, 255));
  HBRUSH grey = CreateSolidBrush(Grey);
  HGDIOBJ oldPen = SelectObject(dc, black);
  HGDIOBJ oldBrush = SelectObject(dc, grey);
  Rectangle(dc, 1, 1, r.right, r.bottom);
  SelectObject(dc, white);
  MoveTo(dc, 1, r.bottom - 2);
  LineTo(dc, 1, 1);
  LineTo(dc, r.right - 2, 1);
  // The old objects go back first, since pens and brushes must not be deleted while selected.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(black);
  DeleteObject(white);
  DeleteObject(grey);
  SetPixel(dc, r.right - 2, 1, RGB(0, 0, 0));
  SetPixel(dc, 1, r.bottom - 2, RGB(0, 0, 0));
}
}  // namespace

void showStatus(int mode, int a, int b) {
  if (!ViewsShown || !StatusLine) return;
  HDC dc = GetDC(StatusLine);
  SetBkColor(dc, Grey);
  SetBkMode(dc, OPAQUE);
  char s[24];
  if (mode == 0) {
    RECT r;
    GetClientRect(StatusLine, &r);
    drawFrame(dc, r);
    // Light grey on grey would vanish on two colours, where both are white.
    SetTextColor(dc, DisplayColours == 2 ? RGB(0, 0, 0) : LightGrey);
    text(dc, 8, "Frame:");
    text(dc, 120, "X:");
    text(dc, 180, "Y:");
    mode = 1;
  }
  SetTextColor(dc, RGB(0, 0, 0));
  if (mode == 1) {
    // An index outside the store counts as saved, which keeps FrameRecords from being read out of
    // range.
    const bool saved = a < 0 || a >= FrameCapacityLimit || FrameRecords[std::size_t(a)].frameSaved;
    // For a = 7 this writes six characters, so the marker starts at s + 6.
    const int n = wsprintf(s, sizeof s, "%3d   ", a);
    wsprintf(s + n, sizeof s - std::size_t(n), "%s", saved ? "   " : "\xD7 ");
    text(dc, 56, s);
  } else if (mode == 2) {
    wsprintf(s, sizeof s, "%3d  ", a);
    text(dc, 140, s);
    wsprintf(s, sizeof s, "%3d  ", b);
    text(dc, 200, s);
  }
  ReleaseDC(StatusLine, dc);
}
