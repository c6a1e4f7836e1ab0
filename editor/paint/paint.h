// The paint editor: the zoomed canvas "Editor" (EDITWIND), the actual-size
// view "Show" (SHOWBM), the colour bar "Farben" (FARBENWND) and its colour
// dialogs, the drawing tools, the transforms and the text tool.
#pragma once

#include <w16/w16.h>

// ---- Canvas ----

LRESULT EDITWIND(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

extern int Zoom;       // 2, 4 or 8 canvas pixels per frame pixel
extern int ZoomIndex;  // 0, 1, 2 for Zoom 2, 4, 8 (the zoom button's cell)
extern int GridOn;
extern int DotSize;
extern int CanvasWidth;  // the canvas window's size
extern int CanvasHeight;
extern int ScrollX;  // frame pixel in the canvas's top-left cell
extern int ScrollY;
extern int ScrollMaxX;
extern int ScrollMaxY;
extern int RenderedX;  // scroll position the back buffer was built for; -1 forces a rebuild
extern int RenderedY;
extern int PressTool;    // DrawTool at the last left press in the canvas
extern int DragBlocked;  // the canvas ignores drags and releases until the next press

// Copies `frame` into UndoBitmap and enables Undo.
void saveUndo(int frame);
// Copies the current frame into the actual-size view; repaint: rebuild and
// repaint the canvas too.
void refreshAfterEdit(int repaint);
// Clears the current frame's frameSaved and shows the marker.
void markFrameModified();

// ---- Actual-size view ----

LRESULT SHOWBM(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Colour bar and colour dialogs ----

LRESULT FARBENWND(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Dialog procedure of PALETTE, FARB16 and FARB256.
BOOL GETCOLOR(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
extern int CurrentColour;  // palette index

// ---- Drawing tools ----

constexpr int ToolPoint = 0;
constexpr int ToolLine = 1;
constexpr int ToolRectangle = 2;
constexpr int ToolEllipse = 3;
constexpr int ToolPolygon = 4;
constexpr int ToolFill = 5;
constexpr int ToolSpray = 6;
constexpr int ToolText = 7;
constexpr int ToolArea = 8;
constexpr int ToolPastePlace = 62;

// CanvasState
constexpr int Idle = 0;
constexpr int Tracking = 1;  // a rubber-band figure is on screen
constexpr int AreaSelected = 61;

extern int DrawTool;
extern int PreviousTool;  // the tool to return to after a paste
extern int CanvasState;
extern int FillShapes;
extern int EllipseCenterOnPoint;
extern int SpraySize;  // 0 small, 1 medium, 2 large
extern int PasteTransparent;
extern int PolygonVertexCount;  // 0: no polygon in progress

// ---- Transforms ----

// ---- Text tool ----
