// What the drawing tools' files share among themselves.
#pragma once

#include <w16/w16.h>

// Puts the current frame's bitmap into FrameDC.
void selectFrameForDrawing();
// Copies the back buffer over the canvas window (the picture without the rubber figure).
void restoreCanvas(HDC dc);
// The rubber segment StartPoint..EndPoint with CurrentBrush, both ends shown.
void drawRubberSegment(HDC dc);

void figurePress(HWND canvas);
void figureDrag(HDC dc);
void figureRelease(HWND canvas);

void fillPress();
// The same fill made with two monochrome masks of the frame, where the
// platform's fill fails.
void fillThroughMasks(int x, int y, int seedIndex);

void sprayPress(HWND canvas);
void sprayRelease(HWND canvas);
void sprayTick(HWND canvas);
