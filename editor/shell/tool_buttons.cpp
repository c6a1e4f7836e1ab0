// The four owner-drawn tool buttons: zoom (3 cells), "<<", ">>" and the nine
// drawing tools, each cell 30 x 29 from the pressed and released faces.
#include <algorithm>

#include "editor/paint/paint.h"
#include "editor/shell/shell.h"

namespace {
// Paints the buttons on request, and also makes the choice: a press on a multi-cell button sets
// ZoomIndex or DrawTool while it is being drawn. Whole-button draws copy the released face and lay
// the chosen cell's pressed face on top, whereas a press redraws just the old and new cells. All
// copies go through the shared ButtonDC, which keeps the last face selected.
void copyCell(HDC to, HBITMAP face, int cell) {
  if (!face || cell < 0) return;
  SelectObject(ButtonDC, face);
  BitBlt(to, cell * ButtonCellWidth, 0, ButtonCellWidth, ButtonHeight, ButtonDC, cell * ButtonCellWidth, 0,
         SRCCOPY);
}

void greyCutAndCopy() {
  if (!MainWindow) return;
  HMENU menu = GetMenu(MainWindow);
  EnableMenuItem(menu, IDM_CUT, MF_BYCOMMAND | MF_GRAYED);
  EnableMenuItem(menu, IDM_COPY, MF_BYCOMMAND | MF_GRAYED);
}
}  // namespace

void drawToolButton(const DRAWITEMSTRUCT& item) {
  if (item.CtlID < ZoomButtonId || item.CtlID > ToolButtonId || !ButtonDC) return;
  if (item.itemAction == ODA_FOCUS) return;
  const bool selection = item.itemAction == ODA_SELECT;
  if (selection && !ViewsShown) return;
  const int index = int(item.CtlID) - ZoomButtonId;
  const int cells = ButtonCells[index];
  const bool pressed = selection && (item.itemState & ODS_SELECTED);

  if (cells == 1) {
    copyCell(item.hDC, pressed ? PressedFaces[index] : ReleasedFaces[index], 0);
    return;
  }
  int& choice = item.CtlID == ZoomButtonId ? ZoomIndex : DrawTool;
  // Turns a choice outside the button into -1, for which copyCell draws nothing.
  auto inRange = [cells](int cell) { return cell >= 0 && cell < cells ? cell : -1; };
  if (!selection) {
    if (HBITMAP face = ReleasedFaces[index]) {
      SelectObject(ButtonDC, face);
      BitBlt(item.hDC, 0, 0, cells * ButtonCellWidth, ButtonHeight, ButtonDC, 0, 0, SRCCOPY);
    }
    copyCell(item.hDC, PressedFaces[index], inRange(choice));
    return;
  }
  // Letting go changes nothing, so the chosen cell keeps its pressed look.
  if (!pressed) return;
  POINT mouse;
  GetCursorPos(&mouse);
  ScreenToClient(item.hwndItem, &mouse);
  // With cells 30 wide, x = 65 gives cell 2; x = 95 on the zoom button gives 3 and is clamped to
  // 2.
  const int cell = std::clamp(mouse.x / ButtonCellWidth, 0, cells - 1);
  const int old = choice;
  choice = cell;
  if (item.CtlID == ToolButtonId && old > ToolText) {
    greyCutAndCopy();
    CanvasState = Idle;
    RenderedX = RenderedY = -1;
    if (CanvasWindow) InvalidateRect(CanvasWindow, nullptr, FALSE);
  }
  // The old cell is released first, so pressing the current cell again still leaves it pressed.
  copyCell(item.hDC, ReleasedFaces[index], inRange(old));
  copyCell(item.hDC, PressedFaces[index], cell);
}
