// Frame Format and its dialog FORMAT: a new size for every frame, cropped or
// scaled, and a new colour mode, with the reduction of the pixels to 2 or
// 16 colours on a 256-colour display.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "editor/frames/frame_store_edit.h"
#include "editor/frames/frames.h"
#include "editor/shell/shell.h"

namespace {
// Changes the size and colours of all frames together. takeFormat writes the new size straight
// into FrameWidth and FrameHeight and passes the colours in DialogParameter, so formatFrames notes
// the old size beforehand and hands everything to changeFrameFormat. That function reduces the
// pixels where needed, switches ColourMode and the palette, then rebuilds the frame bitmaps and
// the undo bitmap. The helpers read the size and colour mode from the globals, so the order of
// these steps matters.
constexpr int ActualWidthText = 601;
constexpr int ActualHeightText = 602;
constexpr int WidthEdit = 605;
constexpr int HeightEdit = 606;
constexpr int TwoColours = 222;
constexpr int SixteenColours = 223;
constexpr int ManyColours = 224;
constexpr int AdaptBox = 609;

void openFormatDialog(HWND dialog) {
  char text[32];
  wsprintf(text, sizeof text, "X:   %d", FrameWidth);
  SetDlgItemText(dialog, ActualWidthText, text);
  wsprintf(text, sizeof text, "Y:   %d", FrameHeight);
  SetDlgItemText(dialog, ActualHeightText, text);
  SetDlgItemInt(dialog, WidthEdit, UINT(FrameWidth), FALSE);
  SetDlgItemInt(dialog, HeightEdit, UINT(FrameHeight), FALSE);
  EnableWindow(GetDlgItem(dialog, SixteenColours), DisplayColours > 2);
  EnableWindow(GetDlgItem(dialog, ManyColours), DisplayColours > 16);
  // Modes other than 2 and 256 show as 16 colours. The three ids have to stay consecutive, because
  // CheckRadioButton clears the range from TwoColours to ManyColours.
  const int checked = ColourMode == 2 ? TwoColours : ColourMode == 256 ? ManyColours : SixteenColours;
  CheckRadioButton(dialog, TwoColours, ManyColours, checked);
}

bool takeFormat(HWND dialog) {
  BOOL widthRead = FALSE, heightRead = FALSE;
  const int width = int(GetDlgItemInt(dialog, WidthEdit, &widthRead, FALSE));
  const int height = int(GetDlgItemInt(dialog, HeightEdit, &heightRead, FALSE));
  if (!widthRead || !heightRead || width < 8 || width > MaxFrameWidth || height < 8 ||
      height > MaxFrameHeight)
    return false;
  int colours = IsDlgButtonChecked(dialog, TwoColours)       ? 2
                : IsDlgButtonChecked(dialog, SixteenColours) ? 16
                                                             : 256;
  // The sign carries the scaling choice: -16 means 16 colours with the pictures scaled, 16 means
  // cropped or extended. changeFrameFormat takes the two apart again.
  if (IsDlgButtonChecked(dialog, AdaptBox)) colours = -colours;
  DialogParameter = colours;
  FrameWidth = width;
  FrameHeight = height;
  return true;
}

// Every frame in the new size: scaled from the old one (rows and columns
// dropped or doubled, never blended), or its top left kept and the part
// where it grew filled with the transparent colour.
void resizeFrames(int oldWidth, int oldHeight, bool adapt) {
  // FrameWidth and FrameHeight already hold the new size here, and CurrentPalette must be the one
  // for the new colour mode.
  HDC target = CreateCompatibleDC(FrameDC);
  SelectPalette(target, CurrentPalette, FALSE);
  SetStretchBltMode(target, COLORONCOLOR);
  HBRUSH transparent = CreateSolidBrush(TransparentColour);
  HBITMAP targetPlaceholder = nullptr;
  for (int i = 0; i < FrameCount; ++i) {
    HBITMAP old = FrameBitmaps[std::size_t(i)];
    HBITMAP resized = CreateCompatibleBitmap(FrameDC, FrameWidth, FrameHeight);
    if (!old || !resized) {
      if (resized) DeleteObject(resized);
      continue;
    }
    SelectObject(FrameDC, old);
    HBITMAP previous = SelectObject(target, resized);
    // The bitmap the DC was created with, kept so that each finished frame can be taken out of
    // target again; a bitmap can be selected into just one DC at a time.
    if (!targetPlaceholder) targetPlaceholder = previous;
    if (adapt) {
      StretchBlt(target, 0, 0, FrameWidth, FrameHeight, FrameDC, 0, 0, oldWidth, oldHeight, SRCCOPY);
    } else {
      HBRUSH before = SelectObject(target, transparent);
      // Growing from 32x32 to 48x40 fills a strip 16 wide and 40 high on the right, then one 32
      // wide and 8 high below the picture, so the corner is filled once. A side that shrinks gets
      // no strip and is cropped by the min calls below.
      if (FrameWidth > oldWidth) PatBlt(target, oldWidth, 0, FrameWidth - oldWidth, FrameHeight, PATCOPY);
      if (FrameHeight > oldHeight)
        PatBlt(target, 0, oldHeight, std::min(FrameWidth, oldWidth), FrameHeight - oldHeight, PATCOPY);
      SelectObject(target, before);
      BitBlt(target, 0, 0, std::min(FrameWidth, oldWidth), std::min(FrameHeight, oldHeight), FrameDC, 0, 0,
             SRCCOPY);
    }
    SelectObject(target, targetPlaceholder);
    // DeleteObject fails on a bitmap still selected into a DC, so old leaves FrameDC first.
    SelectObject(FrameDC, FramePlaceholder);
    DeleteObject(old);
    FrameBitmaps[std::size_t(i)] = resized;
  }
  SelectPalette(target, handle_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  DeleteDC(target);
  DeleteObject(transparent);
}

// The undo bitmap in the new size, holding the last frame's new picture.
void remakeUndoBitmap() {
  if (UndoBitmap) {
    SelectObject(UndoDC, ScratchPlaceholder);
    DeleteObject(UndoBitmap);
  }
  UndoBitmap = CreateCompatibleBitmap(FrameDC, FrameWidth, FrameHeight);
  if (!UndoBitmap || FrameCount < 1 || !FrameBitmaps[std::size_t(FrameCount - 1)]) return;
  // Leaves the last frame selected in FrameDC; changeFrameFormat calls selectCurrentFrame
  // afterwards.
  SelectObject(FrameDC, FrameBitmaps[std::size_t(FrameCount - 1)]);
  SelectObject(UndoDC, UndoBitmap);
  BitBlt(UndoDC, 0, 0, FrameWidth, FrameHeight, FrameDC, 0, 0, SRCCOPY);
}
}  // namespace

BOOL FORMAT(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return okCancelDialog(dialog, message, wParam, openFormatDialog, takeFormat);
}

void formatFrames() {
  if (FrameCount < 1) return;
  const int oldWidth = FrameWidth, oldHeight = FrameHeight;
  if (DialogBox(EditorInstance, "FORMAT", MainWindow, FORMAT) != 1) return;
  changeFrameFormat(oldWidth, oldHeight, DialogParameter);
}

void changeFrameFormat(int oldWidth, int oldHeight, int colours) {
  const bool adapt = colours < 0;
  const int newColours = std::abs(colours);
  const bool sameSize = FrameWidth == oldWidth && FrameHeight == oldHeight;
  // The scaling choice alone changes nothing while the size stays the same.
  if (sameSize && newColours == ColourMode) return;
  FrameWorkCursor wait;
  for (int i = 0; i < FrameCount; ++i) FrameRecords[std::size_t(i)].frameSaved = 0;
  // The undo copy keeps the old size and colours (or becomes the last
  // frame's new picture): undoing would paint it over the current frame.
  greyUndo();
  if (newColours != ColourMode) {
    if (DisplayColours == 256) {
      // Must run before ColourMode changes, because reduceFrameColours sizes its colour table by
      // the old mode.
      if (newColours < ColourMode) reduceFrameColours(newColours);
      // On a 256-colour display the bitmaps can stay when just the colours change; on other
      // displays they are rebuilt below even at the same size.
      if (sameSize) {
        ColourMode = newColours;
        buildPalette();
        selectCurrentFrame();
        wait.restore();
        relayoutViews();
        return;
      }
    }
    ColourMode = newColours;
    buildPalette();
  }
  resizeFrames(oldWidth, oldHeight, adapt);
  remakeUndoBitmap();
  selectCurrentFrame();
  wait.restore();
  relayoutViews();
}

void reduceFrameColours(int colours) {
  const int bits = colours == 2 ? 1 : colours == 16 ? 4 : 8;
  // Bytes per row, padded to a multiple of 4 as DIBs require: for width 100 at 1 bit, 100 is
  // rounded up to 104 pixels, giving 13 bytes and then 16.
  const DWORD rowSize = DWORD((FrameWidth + 7) / 8 * 8 * bits / 8 + 3) / 4 * 4;
  const DWORD infoSize = DWORD(sizeof(BITMAPINFOHEADER) + 4 * ColourMode);
  const DWORD pixelSize = rowSize * DWORD(FrameHeight) + 4;
  FrameWorkCursor wait;
  HGLOBAL block = GlobalAlloc(GHND, infoSize + pixelSize);
  BYTE* memory = block ? static_cast<BYTE*>(GlobalLock(block)) : nullptr;
  if (!memory) {
    if (block) GlobalFree(block);
    wait.restore();
    MessageBox(MainWindow, "Out of Memory !", "Error", MB_OK);
    return;
  }
  auto* info = reinterpret_cast<BITMAPINFO*>(memory);
  BYTE* pixels = memory + infoSize;
  for (int i = 0; i < FrameCount; ++i) {
    HBITMAP frame = FrameBitmaps[std::size_t(i)];
    if (!frame) continue;
    // GetDIBits writes into the header and the table behind it, so each frame starts from a fresh
    // header.
    info->bmiHeader = BITMAPINFOHEADER{};
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = FrameWidth;
    info->bmiHeader.biHeight = FrameHeight;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = WORD(bits);
    // GetDIBits and SetDIBits need a bitmap that is not selected into a DC.
    SelectObject(FrameDC, FramePlaceholder);
    // The reduction is this round trip: the pixels are converted to the low depth and written
    // back, while the bitmap keeps its own depth.
    GetDIBits(FrameDC, frame, 0, UINT(FrameHeight), pixels, pixelSize, info, infoSize, DIB_RGB_COLORS);
    SetDIBits(FrameDC, frame, 0, UINT(FrameHeight), pixels, pixelSize, info, infoSize, DIB_RGB_COLORS);
  }
  GlobalUnlock(block);
  GlobalFree(block);
}
