// What the Define Cycle dialog shares with its film strips.
#pragma once

#include <w16/w16.h>

namespace cycle {

constexpr int IdFrameBack = 1001;
constexpr int IdFrameStrip = 1002;
constexpr int IdFrameForward = 1003;
constexpr int IdStepBack = 1004;
constexpr int IdStepStrip = 1005;
constexpr int IdStepForward = 1006;
constexpr int IdAdd = 1007;
constexpr int IdRemove = 1008;
constexpr int IdReplace = 1009;
constexpr int IdRemoveAll = 1010;
constexpr int IdInsert = 1011;
constexpr int IdShowStep = 1012;  // the group box; as a command: show the selected step
constexpr int IdSet = 1019;
constexpr int IdTarget = 1023;

// Set while the dialog is open.
extern HWND Dialog;
extern HWND FrameStrip;
extern HWND StepStrip;
extern HBRUSH StripBrush;
extern HPEN SelectionPen;
extern HBITMAP FilmStripBitmap;

// A strip painted now (thumbnails unless RedrawThumbnails is 0).
void repaintStrip(HWND strip);
// The perforation the strips show above and below their thumbnails: FILM2,
// or drawn where FILM2 is missing or would lose its holes.
HBITMAP makeFilmStripBitmap();

// A group box asking for its colours fills what it frames with the dialog's
// white first: nothing else paints there, the controls inside clip it.
inline void fillGroupBox(WPARAM dc, LPARAM lParam) {
  HWND control(LOWORD(DWORD(lParam)));
  if (HIWORD(DWORD(lParam)) != CTLCOLOR_BTN || (GetWindowLong(control, GWL_STYLE) & 0x0F) != BS_GROUPBOX)
    return;
  RECT r;
  GetClientRect(control, &r);
  FillRect(HDC(WORD(dc)), &r, handle_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

}  // namespace cycle
