// GETCOLOR: the palette as a grid of cells, to choose a colour (FARB16,
// FARB256) or to edit the entries of a 256-colour palette (PALETTE) with
// three scroll bars, the screen following each change at once.
#include <algorithm>

#include "editor/frames/frames.h"
#include "editor/paint/paint.h"
#include "editor/shell/shell.h"

namespace {

constexpr int GridId = 381;
constexpr int RedBarId = 382;   // green 383, blue 384
constexpr int RedTextId = 386;  // green 387, blue 388
constexpr int FixedEntries = 16;
constexpr int FirstStaticEntry = 250;  // 250..255 are not animated

struct ColourGrid {
  int columns = 8;
  int rows = 2;
  int cellWidth = 1;
  int cellHeight = 1;
  int selected = 0;
  RECT selection{};
  int lastEdited = 0;
  bool editing = false;
};

// One dialog at a time: GETCOLOR runs modally.
ColourGrid Grid;

RECT cellRect(int index) {
  const int c = index % Grid.columns, r = index / Grid.columns;
  return RECT{c * Grid.cellWidth, r * Grid.cellHeight, (c + 1) * Grid.cellWidth, (r + 1) * Grid.cellHeight};
}

int indexOfRect(const RECT& r) { return (r.top / Grid.cellHeight) * Grid.columns + r.left / Grid.cellWidth; }

RECT focusRect(const RECT& cell) {
  return RECT{cell.left + 2, cell.top + 2, cell.right - 1, cell.bottom - 1};
}

int paletteSize() { return CurrentPalette ? int(GetPaletteEntries(CurrentPalette, 0, 0, nullptr)) : 0; }

void drawCell(HDC dc, int index) {
  const RECT r = cellRect(index);
  HBRUSH brush = CreateSolidBrush(PALETTEINDEX(WORD(index)));
  HBRUSH oldBrush = SelectObject(dc, brush);
  HPEN oldPen = SelectObject(dc, handle_cast<HPEN>(GetStockObject(BLACK_PEN)));
  Rectangle(dc, r.left, r.top, r.right + 1, r.bottom + 1);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
}

HPALETTE usePalette(HDC dc) {
  if (!CurrentPalette) return HPALETTE();
  HPALETTE old = SelectPalette(dc, CurrentPalette, FALSE);
  RealizePalette(dc);
  return old;
}

void restorePalette(HDC dc, HPALETTE old) {
  if (old) SelectPalette(dc, old, FALSE);
}

void drawWholeGrid(HDC dc) {
  HPALETTE old = usePalette(dc);
  const int cells = std::min(Grid.columns * Grid.rows, paletteSize());
  if (cells < Grid.columns * Grid.rows) {
    // The rest of the grid shows the dialog's background.
    HBRUSH background = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    const RECT all{0, 0, Grid.columns * Grid.cellWidth + 1, Grid.rows * Grid.cellHeight + 1};
    FillRect(dc, &all, background);
    DeleteObject(background);
  }
  for (int i = 0; i < cells; ++i) drawCell(dc, i);
  restorePalette(dc, old);
  const RECT f = focusRect(Grid.selection);
  DrawFocusRect(dc, &f);
}

void selectAtCursor(HWND grid, HDC dc) {
  RECT f = focusRect(Grid.selection);
  DrawFocusRect(dc, &f);
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(grid, &p);
  int c = p.x / Grid.cellWidth, r = p.y / Grid.cellHeight;
  c = c < 0 ? 0 : c >= Grid.columns ? Grid.columns - 1 : c;
  r = r < 0 ? 0 : r >= Grid.rows ? Grid.rows - 1 : r;
  // Cells past the palette's last entry (the two-colour mode) hold no colour.
  if (r * Grid.columns + c < paletteSize()) Grid.selected = r * Grid.columns + c;
  Grid.selection = cellRect(Grid.selected);
  f = focusRect(Grid.selection);
  DrawFocusRect(dc, &f);
}

PALETTEENTRY entryOf(int index) {
  PALETTEENTRY e{};
  if (CurrentPalette) GetPaletteEntries(CurrentPalette, UINT(index), 1, &e);
  return e;
}

// Bars and read-outs show the selected entry's colour.
void showSelectedColour(HWND dialog) {
  const PALETTEENTRY e = entryOf(Grid.selected);
  const BYTE parts[3] = {e.peRed, e.peGreen, e.peBlue};
  for (int k = 0; k < 3; ++k) {
    SetScrollPos(GetDlgItem(dialog, RedBarId + k), SB_CTL, parts[k], TRUE);
    SetDlgItemInt(dialog, RedTextId + k, parts[k], FALSE);
  }
}

void setEntryFlag(int index, BYTE flag) {
  PALETTEENTRY e = entryOf(index);
  e.peFlags = flag;
  SetPaletteEntries(CurrentPalette, UINT(index), 1, &e);
}

// The entry being edited carries PC_RESERVED only while it is edited.
void endDialog(HWND dialog, int result) {
  if (Grid.lastEdited != 0 && CurrentPalette) setEntryFlag(Grid.lastEdited, PC_NOCOLLAPSE);
  Grid.lastEdited = 0;
  EndDialog(dialog, result);
}

int scrolledValue(WPARAM code, int p, int thumb) {
  switch (code) {
    case SB_LINEUP:
      return p > 0 ? p - 1 : p;
    case SB_LINEDOWN:
      return p < 255 ? p + 1 : p;
    case SB_PAGEUP:
      return p <= 8 ? 0 : p - 8;
    case SB_PAGEDOWN:
      return p >= 248 ? 255 : p + 8;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      return thumb;
    default:
      return p;
  }
}

void editEntry(HWND dialog, HWND bar, WPARAM code, int thumb) {
  if (Grid.selected < FixedEntries) {
    if (code != SB_THUMBTRACK) MessageBeep(0);
    return;
  }
  const int p = GetScrollPos(bar, SB_CTL);
  const int value = scrolledValue(code, p, thumb);
  // The thumb let go where it was last dragged to still gives the colour.
  if (value == p && code != SB_THUMBPOSITION) return;
  SetScrollPos(bar, SB_CTL, value, TRUE);
  BYTE parts[3];
  for (int k = 0; k < 3; ++k) {
    parts[k] = BYTE(GetScrollPos(GetDlgItem(dialog, RedBarId + k), SB_CTL));
    SetDlgItemInt(dialog, RedTextId + k, parts[k], FALSE);
  }
  // The colour changes when the thumb is let go.
  if (code == SB_THUMBTRACK || !CurrentPalette) return;
  const bool animated = Grid.selected < FirstStaticEntry;
  PALETTEENTRY entry{parts[0], parts[1], parts[2], animated ? PC_RESERVED : PC_NOCOLLAPSE};
  if (Grid.selected != Grid.lastEdited) {
    if (Grid.lastEdited != 0) setEntryFlag(Grid.lastEdited, PC_NOCOLLAPSE);
    SetPaletteEntries(CurrentPalette, UINT(Grid.selected), 1, &entry);
    Grid.lastEdited = Grid.selected;
  }
  if (animated)
    AnimatePalette(CurrentPalette, UINT(Grid.selected), 1, &entry);
  else
    SetPaletteEntries(CurrentPalette, UINT(Grid.selected), 1, &entry);
  HWND grid = GetDlgItem(dialog, GridId);
  HDC dc = GetDC(grid);
  HPALETTE old = usePalette(dc);
  drawCell(dc, Grid.selected);
  restorePalette(dc, old);
  const RECT f = focusRect(Grid.selection);
  DrawFocusRect(dc, &f);
  ReleaseDC(grid, dc);
}

void initDialog(HWND dialog, LPARAM captionFlag) {
  if (captionFlag) SetWindowText(dialog, "Pick Color:");
  Grid = ColourGrid{};
  Grid.editing = DialogParameter == PaletteEditMode;
  const bool full = ColourMode == 256;
  Grid.columns = full ? 32 : 8;
  Grid.rows = full ? 8 : 2;
  HWND grid = GetDlgItem(dialog, GridId);
  RECT client;
  GetClientRect(grid, &client);
  Grid.cellWidth = client.right / Grid.columns > 0 ? client.right / Grid.columns : 1;
  Grid.cellHeight = client.bottom / Grid.rows > 0 ? client.bottom / Grid.rows : 1;
  // The grid takes whole cells, with room for the last outline.
  SetWindowPos(grid, HWND(), 0, 0, Grid.columns * Grid.cellWidth + 1, Grid.rows * Grid.cellHeight + 1,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  const int count = Grid.columns * Grid.rows;
  Grid.selected = CurrentColour >= 0 && CurrentColour < std::min(count, paletteSize()) ? CurrentColour : 0;
  Grid.selection = cellRect(Grid.selected);
  if (Grid.editing)
    for (int k = 0; k < 3; ++k) SetScrollRange(GetDlgItem(dialog, RedBarId + k), SB_CTL, 0, 255, FALSE);
}

void drawItem(HWND dialog, const DRAWITEMSTRUCT& item) {
  // A focus change alone draws nothing. (Every full-redraw request is
  // honoured: the control asks for one only when its pixels are gone.)
  if (item.itemAction & ODA_DRAWENTIRE)
    drawWholeGrid(item.hDC);
  else if ((item.itemAction & ODA_SELECT) && (item.itemState & ODS_SELECTED))
    selectAtCursor(item.hwndItem, item.hDC);
  else
    return;
  if (Grid.editing) showSelectedColour(dialog);
}

}  // namespace

BOOL GETCOLOR(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      initDialog(dialog, lParam);
      return TRUE;
    case WM_DRAWITEM: {
      if (wParam != GridId) return FALSE;
      const auto* item = LParamToPtr<const DRAWITEMSTRUCT>(lParam);
      if (item) drawItem(dialog, *item);
      return TRUE;
    }
    case WM_COMMAND:
      if (wParam == IDOK || (wParam == GridId && HIWORD(DWORD(lParam)) == BN_DOUBLECLICKED)) {
        // The second release of a double click must not act on the canvas below.
        if (wParam == GridId) DragBlocked = 1;
        endDialog(dialog, indexOfRect(Grid.selection));
        return TRUE;
      }
      if (wParam == IDCANCEL) {
        endDialog(dialog, -1);
        return TRUE;
      }
      return wParam == GridId;
    case WM_VSCROLL: {
      if (!Grid.editing) return FALSE;
      HWND bar{WORD(HIWORD(DWORD(lParam)))};
      const int id = GetDlgCtrlID(bar);
      if (id < RedBarId || id > RedBarId + 2) return FALSE;
      editEntry(dialog, bar, wParam, LOWORD(DWORD(lParam)));
      return TRUE;
    }
    default:
      return FALSE;
  }
}

int runColourDialog(HWND owner, LPCSTR templateName, int captionFlag) {
  return DialogBoxParam(EditorInstance, templateName, owner, GETCOLOR, LPARAM(captionFlag));
}
