// The canvas's module-wide state.
#include "editor/paint/paint.h"

// These starting values agree: Zoom 8 is index 2, and 8 - GridOn gives DotSize 7.
int Zoom = 8;
int ZoomIndex = 2;
int GridOn = 1;
int DotSize = 7;
int CanvasWidth = 0;
int CanvasHeight = 0;
int ScrollX = 0;
int ScrollY = 0;
int ScrollMaxX = 0;
int ScrollMaxY = 0;
int RenderedX = -1;
int RenderedY = -1;
int PressTool = 0;
int DragBlocked = 0;
