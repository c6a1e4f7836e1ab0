// The colour bar "Farben": up to 16 slots of palette indices in two columns
// under the colour box that shows the drawing colour. The left button picks
// the drawing colour, the right one the fill colour while figures are filled.
#include <algorithm>

#include "editor/frames/frames.h"
#include "editor/paint/paint.h"
#include "editor/shell/shell.h"

namespace {

struct BarLayout {
  int width;      // W
  int rowHeight;  // H
  int cellTop;    // T
  int rows;       // slots per column
  int height;     // of the client area
};

BarLayout layoutOf(HWND bar) {
  RECT client;
  GetClientRect(bar, &client);
  BarLayout l;
  l.width = client.right;
  l.height = client.bottom;
  l.rows = ColourBarCells / 2 > 0 ? ColourBarCells / 2 : 1;
  l.rowHeight = (client.bottom - 24) / l.rows;
  l.cellTop = client.bottom - l.rows * l.rowHeight;
  return l;
}

bool inLeftColumn(int slot) { return slot < ColourBarCells / 2; }

// Light text on the dark colours of the left column, dark on the right.
COLORREF contrastColour(int slot) { return PALETTEINDEX(WORD(inLeftColumn(slot) ? ColourBarCells - 1 : 0)); }

void usePalette(HDC dc) {
  if (!CurrentPalette) return;
  SelectPalette(dc, CurrentPalette, FALSE);
  RealizePalette(dc);
}

void drawCell(HDC dc, const BarLayout& l, int slot) {
  const int half = ColourBarCells / 2;
  const int column = slot < half ? 0 : 1, row = slot % half;
  const int left = column * (l.width / 2), top = l.cellTop + row * l.rowHeight;
  HBRUSH brush = CreateSolidBrush(PALETTEINDEX(WORD(ColourSlots[std::size_t(slot)])));
  HBRUSH old = SelectObject(dc, brush);
  HPEN oldPen = SelectObject(dc, handle_cast<HPEN>(GetStockObject(BLACK_PEN)));
  // Neighbouring cells share their outlines; the last ones close the bar.
  Rectangle(dc, left, top, std::min(left + l.width / 2 + 1, l.width),
            std::min(top + l.rowHeight + 1, l.height));
  SelectObject(dc, oldPen);
  SelectObject(dc, old);
  DeleteObject(brush);
}

// The colour box with "Color" in it, and the fill mark while figures are filled.
void drawColourBox(HWND bar, HDC dc) {
  const BarLayout l = layoutOf(bar);
  makeColourTools();
  HBRUSH oldBrush = SelectObject(dc, CurrentBrush);
  HPEN oldPen = SelectObject(dc, handle_cast<HPEN>(GetStockObject(BLACK_PEN)));
  Rectangle(dc, 0, 0, l.width, l.cellTop);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldText = SetTextColor(dc, contrastColour(CurrentSlot));
  const DWORD extent = GetTextExtent(dc, "Color", 5);
  TextOut(dc, (l.width - int(LOWORD(extent)) + 1) / 2, 4, "Color", 5);
  if (FillShapes) {
    const int half = ColourBarCells / 2;
    const int row = FillSlot % half;
    const int x = inLeftColumn(FillSlot) ? l.width / 4 - 4 : l.width / 4 + l.width / 2 - 4;
    SetTextColor(dc, contrastColour(FillSlot));
    TextOut(dc, x, l.cellTop + row * l.rowHeight + l.rowHeight / 2 - 4, "\xA4", 1);
  }
  SetTextColor(dc, oldText);
  SetBkMode(dc, oldMode);
}

void paintBar(HWND bar) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(bar, &ps);
  usePalette(dc);
  const BarLayout l = layoutOf(bar);
  const int half = ColourBarCells / 2;
  for (int row = half - 1; row >= 0; --row) {
    drawCell(dc, l, row);
    drawCell(dc, l, half + row);
  }
  drawColourBox(bar, dc);
  EndPaint(bar, &ps);
}

// The slot under the cursor, or -1 in the colour box and outside the cells.
int slotAtCursor(HWND bar) {
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(bar, &p);
  const BarLayout l = layoutOf(bar);
  if (p.y <= l.cellTop || l.rowHeight <= 0) return -1;
  const int row = (p.y - l.cellTop) / l.rowHeight;
  if (row >= l.rows || p.x < 0 || p.x >= l.width) return -1;
  return row + (p.x > l.width / 2 ? ColourBarCells / 2 : 0);
}

void redrawColourBox(HWND bar) {
  HDC dc = GetDC(bar);
  usePalette(dc);
  drawColourBox(bar, dc);
  ReleaseDC(bar, dc);
}

void invalidateBar() {
  if (ColourBar && IsWindow(ColourBar)) InvalidateRect(ColourBar, nullptr, FALSE);
}

}  // namespace

void makeColourTools() {
  // FrameDC may hold the old ones (the fill tool draws with them).
  SelectObject(FrameDC, handle_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SelectObject(FrameDC, handle_cast<HPEN>(GetStockObject(BLACK_PEN)));
  deleteColourTools();
  CurrentBrush = CreateSolidBrush(PALETTEINDEX(WORD(CurrentColour)));
  CurrentPen = CreatePen(PS_SOLID, 1, PALETTEINDEX(WORD(CurrentColour)));
  FillBrush = CreateSolidBrush(PALETTEINDEX(WORD(FillColour)));
}

void deleteColourTools() {
  if (CurrentBrush) DeleteObject(CurrentBrush);
  if (CurrentPen) DeleteObject(CurrentPen);
  if (FillBrush) DeleteObject(FillBrush);
  CurrentBrush = nullptr;
  CurrentPen = nullptr;
  FillBrush = nullptr;
}

void resetColourChoice() {
  for (int k = 0; k < ColourSlotCount; ++k) ColourSlots[std::size_t(k)] = k;
  CurrentSlot = 0;
  CurrentColour = 0;
  FillSlot = FillColour = ColourBarCells - 1;
  makeColourTools();
  invalidateBar();
}

void selectColourIndex(int index) {
  int found = -1;
  for (int k = 0; k < ColourSlotCount && found < 0; ++k)
    if (ColourSlots[std::size_t(k)] == index) found = k;
  if (found >= 0)
    CurrentSlot = found;
  else if (CurrentSlot >= 1 && CurrentSlot <= ColourSlotCount - 2)
    ColourSlots[std::size_t(CurrentSlot)] = index;
  CurrentColour = ColourSlots[std::size_t(CurrentSlot)];
  // The brushes follow at once: a press queued before the repaint draws in
  // the new colour.
  makeColourTools();
  invalidateBar();
}

LRESULT FARBENWND(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      CurrentColour = 0;
      FillColour = ColourBarCells - 1;
      TransparentColour = Sequence.transparentBlack ? RGB(0, 0, 0) : RGB(255, 255, 255);
      buildPalette();
      resetColourChoice();
      return 0;
    case WM_PAINT:
      paintBar(hwnd);
      return 0;
    case WM_RBUTTONDOWN: {
      if (!FillShapes) return 0;
      const int slot = slotAtCursor(hwnd);
      if (slot < 0) return 0;
      FillSlot = slot;
      FillColour = ColourSlots[std::size_t(slot)];
      makeColourTools();
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const int slot = slotAtCursor(hwnd);
      if (slot < 0) return 0;
      CurrentSlot = slot;
      CurrentColour = ColourSlots[std::size_t(slot)];
      if (message == WM_LBUTTONDBLCLK && ColourMode == 256 && slot != 0 && slot != ColourSlotCount - 1) {
        const int chosen = runColourDialog(hwnd, "FARB256", 1);
        if (chosen != -1) selectColourIndex(chosen);
      }
      redrawColourBox(hwnd);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}
