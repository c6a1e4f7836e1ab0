// Cut, Copy and Paste of the selected area through the clipboard's bitmap,
// and the placing of a pasted box with the mouse on the canvas.
#include <algorithm>
#include <cstring>
#include <vector>

#include "editor/frames/frames.h"
#include "editor/paint/paint.h"
#include "editor/shell/shell.h"

int PasteWidth = 0;
int PasteHeight = 0;
int GrabX = 0;
int GrabY = 0;

namespace {

constexpr char ClipboardMissing[] = "Clipboard not available";

bool haveCurrentFrame() {
  return FrameCount > 0 && CurrentFrame >= 0 && CurrentFrame < FrameCount &&
         FrameBitmaps[std::size_t(CurrentFrame)];
}

HBITMAP currentBitmap() { return FrameBitmaps[std::size_t(CurrentFrame)]; }

void greyCutAndCopy() {
  if (!MainWindow) return;
  HMENU menu = GetMenu(MainWindow);
  EnableMenuItem(menu, IDM_CUT, MF_BYCOMMAND | MF_GRAYED);
  EnableMenuItem(menu, IDM_COPY, MF_BYCOMMAND | MF_GRAYED);
}

bool areaUsable() {
  return haveCurrentFrame() && CanvasState == AreaSelected && SelectionRect.width > 0 &&
         SelectionRect.height > 0;
}

// The selected area as a new bitmap on the clipboard.
bool putSelectionOnClipboard() {
  if (!OpenClipboard(MainWindow)) {
    MessageBox(MainWindow, ClipboardMissing, "Error", MB_OK);
    return false;
  }
  EmptyClipboard();
  SelectObject(FrameDC, currentBitmap());
  HDC screen = GetDC(HWND());
  HBITMAP copy = CreateCompatibleBitmap(screen, SelectionRect.width, SelectionRect.height);
  ReleaseDC(HWND(), screen);
  if (copy) {
    SelectObject(UndoDC, copy);
    BitBlt(UndoDC, 0, 0, SelectionRect.width, SelectionRect.height, FrameDC, SelectionRect.left,
           SelectionRect.top, SRCCOPY);
    SelectObject(UndoDC, UndoBitmap ? UndoBitmap : ScratchPlaceholder);
    if (!SetClipboardData(CF_BITMAP, copy)) DeleteObject(copy);
  }
  CloseClipboard();
  return copy != HBITMAP();
}

// The box at the mouse, drawn over the canvas's back buffer.
void showBox(HDC dc) {
  StartPoint = POINT{MousePixel.x - GrabX, MousePixel.y - GrabY};
  EndPoint = POINT{StartPoint.x + PasteWidth - 1, StartPoint.y + PasteHeight - 1};
  if (BackBufferDC) BitBlt(dc, 0, 0, CanvasWidth, CanvasHeight, BackBufferDC, 0, 0, SRCCOPY);
  drawAreaFrame(dc);
}

int dibBitsForMode() { return ColourMode == 256 ? 8 : ColourMode == 16 ? 4 : 1; }

// The clipboard's picture onto the current frame at (x, y): all of it, or
// with PasteTransparent only where it is not of the transparent colour.
// White has every bit set and black none, so the box is first opened up
// where the picture is opaque and the picture then combined into it.
void placePicture(HBITMAP picture, int x, int y) {
  HDC source = CreateCompatibleDC(FrameDC);
  HBITMAP oldSource = SelectObject(source, picture);
  HPALETTE oldPalette = CurrentPalette ? SelectPalette(source, CurrentPalette, FALSE) : HPALETTE();
  SelectObject(FrameDC, currentBitmap());
  if (!PasteTransparent) {
    BitBlt(FrameDC, x, y, PasteWidth, PasteHeight, source, 0, 0, SRCCOPY);
  } else if (HBITMAP mask = CreateBitmap(PasteWidth, PasteHeight, 1, 1, nullptr, 0)) {
    const bool white = !Sequence.transparentBlack;
    const COLORREF whiteColour = RGB(255, 255, 255), blackColour = RGB(0, 0, 0);
    HDC maskDC = CreateCompatibleDC(FrameDC);
    HBITMAP oldMask = SelectObject(maskDC, mask);
    // 1 where the picture is transparent.
    const COLORREF oldSourceBk = SetBkColor(source, white ? whiteColour : blackColour);
    BitBlt(maskDC, 0, 0, PasteWidth, PasteHeight, source, 0, 0, SRCCOPY);
    SetBkColor(source, oldSourceBk);
    // Expanded: transparent pixels keep the frame (black for OR, white for
    // AND), opaque ones become the transparent colour.
    const COLORREF oldText = SetTextColor(FrameDC, white ? whiteColour : blackColour);
    const COLORREF oldBk = SetBkColor(FrameDC, white ? blackColour : whiteColour);
    BitBlt(FrameDC, x, y, PasteWidth, PasteHeight, maskDC, 0, 0, white ? SRCPAINT : SRCAND);
    SetTextColor(FrameDC, oldText);
    SetBkColor(FrameDC, oldBk);
    BitBlt(FrameDC, x, y, PasteWidth, PasteHeight, source, 0, 0, white ? SRCAND : SRCPAINT);
    SelectObject(maskDC, oldMask);
    DeleteDC(maskDC);
    DeleteObject(mask);
  }
  if (oldPalette) SelectPalette(source, oldPalette, FALSE);
  SelectObject(source, oldSource);
  DeleteDC(source);
}

void endPlacement() {
  DrawTool = PreviousTool;
  if (ToolButton) InvalidateRect(ToolButton, nullptr, FALSE);
}

}  // namespace

HBITMAP frameColouredCopy(HBITMAP bitmap) {
  BITMAP info{};
  if (!bitmap || !GetObject(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0)
    return HBITMAP();
  const int bits = dibBitsForMode(), entries = 1 << bits;
  const long rowBytes = (long(info.bmWidth) * bits + 31) / 32 * 4;
  std::vector<BYTE> header(sizeof(BITMAPINFOHEADER) + std::size_t(entries) * sizeof(RGBQUAD));
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = info.bmWidth;
  h.biHeight = info.bmHeight;
  h.biPlanes = 1;
  h.biBitCount = WORD(bits);
  std::memcpy(header.data(), &h, sizeof h);
  std::vector<BYTE> pixels(std::size_t(rowBytes) * std::size_t(info.bmHeight));
  auto* bi = reinterpret_cast<BITMAPINFO*>(header.data());
  // Table indices of the frame palette, then the pixels those indices show.
  if (GetDIBits(FrameDC, bitmap, 0, UINT(info.bmHeight), pixels.data(), DWORD(pixels.size()), bi,
                DWORD(header.size()), DIB_RGB_COLORS) != info.bmHeight)
    return HBITMAP();
  std::memcpy(&h, header.data(), sizeof h);
  h.biClrUsed = 0;
  std::memcpy(header.data(), &h, sizeof h);
  for (int i = 0; i < entries; ++i) {
    const WORD index = WORD(i);
    std::memcpy(header.data() + sizeof h + std::size_t(i) * sizeof index, &index, sizeof index);
  }
  HDC screen = GetDC(HWND());
  HBITMAP copy = CreateCompatibleBitmap(screen, info.bmWidth, info.bmHeight);
  ReleaseDC(HWND(), screen);
  if (copy &&
      SetDIBits(FrameDC, copy, 0, UINT(info.bmHeight), pixels.data(), DWORD(pixels.size()), bi,
                DWORD(sizeof h + std::size_t(entries) * sizeof(WORD)), DIB_PAL_COLORS) != info.bmHeight) {
    DeleteObject(copy);
    copy = HBITMAP();
  }
  return copy;
}

void copyArea() {
  if (areaUsable()) putSelectionOnClipboard();
}

void cutArea() {
  if (!areaUsable() || !putSelectionOnClipboard()) return;
  saveUndo(CurrentFrame);
  fillFrameArea(currentBitmap(), SelectionRect.left, SelectionRect.top, SelectionRect.width,
                SelectionRect.height);
  markFrameModified();
  refreshAfterEdit(1);
}

void startPastePlacement(int width, int height) {
  PasteWidth = width;
  PasteHeight = height;
  GrabX = width / 2;
  GrabY = height / 2;
  DrawTool = ToolPastePlace;
  makeRubberPen(DotSize / 2, PALETTEINDEX(WORD(std::max(ColourBarCells - 1, 0))));
  greyCutAndCopy();
}

void pasteBitmap() {
  if (!OpenClipboard(MainWindow)) {
    MessageBox(MainWindow, ClipboardMissing, "Error", MB_OK);
    return;
  }
  BITMAP info{};
  HBITMAP bitmap = handle_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  if (haveCurrentFrame() && bitmap && GetObject(bitmap, sizeof info, &info) && info.bmWidth > 0 &&
      info.bmHeight > 0)
    startPastePlacement(std::min<int>(info.bmWidth, FrameWidth), std::min<int>(info.bmHeight, FrameHeight));
  CloseClipboard();
}

void pasteTrack(HWND canvas) {
  HDC dc = GetDC(canvas);
  const int saved = SaveDC(dc);
  showBox(dc);
  RestoreDC(dc, saved);
  ReleaseDC(canvas, dc);
}

void pastePress(HWND canvas) {
  // The box never starts left of or above the visible part of the frame.
  GrabX = std::min(GrabX, int(MouseCell.x));
  GrabY = std::min(GrabY, int(MouseCell.y));
  const FrameArea& s = SelectionRect;
  if (CanvasState == AreaSelected && s.width == PasteWidth && s.height == PasteHeight &&
      MousePixel.x >= s.left && MousePixel.x < s.left + s.width && MousePixel.y >= s.top &&
      MousePixel.y < s.top + s.height) {
    // Picked up where it lies: released unmoved, it lands on the selection.
    GrabX = MousePixel.x - s.left;
    GrabY = MousePixel.y - s.top;
  }
  MouseCell = POINT{0, 0};  // the next move counts as one
  pasteTrack(canvas);
}

void pasteDrag(HDC dc) { showBox(dc); }

void pasteRelease(HWND) {
  if (!haveCurrentFrame()) return;
  const POINT at = StartPoint;
  if (!OpenClipboard(MainWindow)) {
    MessageBox(MainWindow, ClipboardMissing, "ERROR", MB_OK);
  } else {
    if (HBITMAP bitmap = handle_cast<HBITMAP>(GetClipboardData(CF_BITMAP))) {
      // What another program put there is first brought into the frame's colours.
      if (HBITMAP picture = frameColouredCopy(bitmap)) {
        placePicture(picture, at.x, at.y);
        DeleteObject(picture);
        SelectionRect = FrameArea{at.x, at.y, PasteWidth, PasteHeight};
        markFrameModified();
      }
    }
    CloseClipboard();
  }
  refreshAfterEdit(1);
  endPlacement();
}
