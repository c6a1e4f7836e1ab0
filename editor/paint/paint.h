// The paint editor: the zoomed canvas "Editor" (EDITWIND), the actual-size
// view "Show" (SHOWBM), the colour bar "Farben" (FARBENWND) and its colour
// dialogs, the drawing tools, the transforms and the text tool.
#pragma once

#include <w16/w16.h>

#include <array>

#include "seqfile/seqfile.h"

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

// The mouse in the canvas: the zoomed cell (canvas-relative) and the frame
// pixel under it; the corners of the figure being dragged (frame pixels).
extern POINT MouseCell;
extern POINT MousePixel;
extern POINT StartPoint;
extern POINT EndPoint;
// Pen of the rubber-band ellipse and of the area and paste frames.
extern HPEN RubberPen;
// Paints MousePixel: its cell with CurrentBrush in the back buffer and dc,
// the frame pixel in colour, and the pixel in the actual-size view.
void plotPoint(HDC dc, COLORREF colour);

// Copies `frame` into UndoBitmap and enables Undo.
void saveUndo(int frame);
// Copies the current frame into the actual-size view; repaint: rebuild and
// repaint the canvas too.
void refreshAfterEdit(int repaint);
// Clears the current frame's frameSaved and shows the marker.
void markFrameModified();

// plotPoint with another brush on screen (the right button's erase).
void plotPointWith(HDC dc, HBRUSH brush, COLORREF colour);
// The side of the square one frame pixel paints, for Zoom and GridOn.
int canvasDotSize();
// Replaces RubberPen by an inside-frame pen.
void makeRubberPen(int width, COLORREF colour);
// The visible part of the current frame, zoomed through the grid brush,
// into the back buffer.
void buildBackBuffer();

// ---- Actual-size view ----

LRESULT SHOWBM(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

constexpr int NotInView = 999;  // FrameViewX when the current frame was not drawn
constexpr int StripLeft = 20;   // strip x of frame 0
constexpr int StripGap = 10;
constexpr int FilmPeriod = 12;  // the perforation repeats every 12 pixels
// On two colours olive turns black like the film holes: the FILM pictures
// show no holes there and the band is drawn instead.
bool filmHolesLost();
// An olive band with an oval hole every FilmPeriod pixels in rows holeTop to
// holeBottom, as the FILM pictures look; the holes are black, or white where
// filmHolesLost().
HBITMAP drawFilmBand(HDC like, int width, int height, int holeTop, int holeBottom);
extern int StripTop;                                // y of the pictures' top edge
extern int StripScroll;                             // view x = strip x - StripScroll; 0 for a new frame store
extern int StripExtent;                             // the horizontal scroll range's maximum
extern int FrameViewX;                              // view x of the current frame's picture at the last paint
extern std::array<int, FrameCapacityLimit> StripX;  // strip x of each frame's left edge

// ---- Colour bar and colour dialogs ----

LRESULT FARBENWND(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Dialog procedure of PALETTE, FARB16 and FARB256.
BOOL GETCOLOR(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

constexpr int ColourSlotCount = 16;
// The palette index shown by each slot.
extern std::array<int, ColourSlotCount> ColourSlots;
extern int CurrentSlot;    // slot last chosen with the left button
extern int FillSlot;       // slot last chosen with the right button
extern int CurrentColour;  // palette index drawn by the left button
extern int FillColour;     // palette index of the inside of filled figures
// Solid brush and one-pixel pen of CurrentColour, solid brush of FillColour,
// all palette-relative; remade whenever a colour changes and whenever the
// colour box is drawn.
extern HBRUSH CurrentBrush;
extern HPEN CurrentPen;
extern HBRUSH FillBrush;

// Makes a palette index the current colour: a slot that holds it becomes
// current, else the current slot 1..14 takes it (slots 0 and 15 never change).
void selectColourIndex(int index);
// After every palette build: slot k shows index k, slot 0 current, the last
// slot the fill slot; the bar is repainted.
void resetColourChoice();
// Makes CurrentBrush, CurrentPen and FillBrush for the present colours.
void makeColourTools();
// Deletes them (for the end of the program).
void deleteColourTools();
// The dialog parameter word that puts GETCOLOR in palette-editing mode.
constexpr int PaletteEditMode = 777;
// Runs GETCOLOR modally on a template ("FARB16", "FARB256", "PALETTE");
// captionFlag non-zero captions it "Pick Color:". The chosen index or -1.
int runColourDialog(HWND owner, LPCSTR templateName, int captionFlag);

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

constexpr int MaxPolygonVertices = 64;
extern int PolygonVertexCount;  // 0: no polygon in progress
// The polygon's vertices, frame pixels.
extern std::array<POINT, MaxPolygonVertices> PolygonVertices;

// A rectangle of frame pixels by its top-left corner and size.
struct FrameArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};
extern FrameArea SelectionRect;  // valid while CanvasState is AreaSelected

constexpr UINT SprayTimer = 1;  // timer of the canvas window, 10 ms, while spraying

// The tools' halves of the canvas's mouse handling. Each runs with MouseCell,
// MousePixel, StartPoint and EndPoint as the canvas left them.
// Left press, after the canvas has made the undo copy (none for ToolArea).
void toolPress(HWND canvas);
// A drag step to a new cell; dc is the canvas window's, its state saved around.
void toolDrag(HWND canvas, HDC dc);
// Left release that the canvas lets through; releasePixel is the frame pixel
// under the release, FrameDC holds the current frame.
void toolRelease(HWND canvas, POINT releasePixel);
// WM_TIMER SprayTimer of the canvas.
void toolTimer(HWND canvas);
// Right button with ToolPolygon: closes and draws the polygon in progress.
void closePolygon(HWND canvas);
// Drops a polygon in progress without drawing it (count 0, canvas rebuilt).
void dropPolygon(HWND canvas);
// The area frame (R2_NOT, RubberPen) between the StartPoint and EndPoint
// cell centres; drawn twice it is gone. The canvas paint draws it while
// AreaSelected.
void drawAreaFrame(HDC dc);
// The inverted cross over the MouseCell: a = 1 marks the cell's centre,
// a = 0 its top-left grid corner.
void drawCentreCross(HDC dc, int a);
// LineDDA callback of the rubber figures: a DotSize (data) square at the
// canvas position of frame point (x, y), with the brush of RubberLineDC.
void LINEFUNC(int x, int y, LPARAM data);
extern HDC RubberLineDC;

// ---- Transforms ----

// The Modify menu's commands (IDM_SCROLLUP ... IDM_REPLACECOLOUR) on the
// current frame, or on the selected area while "Selected Area" is checked;
// each can be undone and marks the frame modified.
void transformFrame(int command);
// Dialog procedure of GROESSE (Enlarge / Reduce); it works on SelectionRect.
BOOL GROESSE(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Text tool ----

// Dialog procedures of TEXT ("Insert Text") and OPTION (alignment, spacing,
// colour). TEXT ends with the font it made (OK) or 0 (Cancel).
BOOL TEXT(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL OPTION(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// EnumFonts callbacks: FONT adds each face name to the combo box `data`;
// FSIZE marks the sizes of one face in the size table `data`.
int FONT(const LOGFONT* logFont, const TEXTMETRIC* metrics, int fontType, LPARAM data);
int FSIZE(const LOGFONT* logFont, const TEXTMETRIC* metrics, int fontType, LPARAM data);

constexpr int MaxTextSize = 64;  // the largest size offered
constexpr int SizeTableLength = MaxTextSize + 1;
constexpr BYTE SizeNotOffered = 236;  // size table mark of a size the face lacks
constexpr int MaxFormattedLine = 64;  // longer lines are drawn as typed
constexpr int TextLineBufferSize = 80;
// Byte 0 the face's character set, byte s the pitch and family of size s or
// SizeNotOffered.
using SizeTable = std::array<BYTE, SizeTableLength>;

extern HFONT TextFont;   // the last font made by TEXT; selected in FrameDC after OK
extern int TextAlignX;   // 0 left, 1 centre, 2 right
extern int TextAlignY;   // 0 top, 1 baseline, 2 bottom
extern int CharSpacing;  // extra pixels between characters
extern int TextColour;   // palette index of the text
// The text TEXT leaves after OK (lines separated by CR LF, zero-terminated),
// or none for an empty text; the canvas frees it after drawing.
extern HGLOBAL TextBlock;

// The text tool's press in the canvas: the TEXT dialog, then the text drawn
// into the current frame at MousePixel.
void textPress(HWND canvas);
// Draws TextBlock into the current frame with `font` (which becomes TextFont),
// frees the block, refreshes the views and marks the frame modified.
void drawTextBlock(HWND canvas, HFONT font);
// One line with the frame number put in: the first "%d" (flags '-', '0', '#',
// a width, a precision, 'l') becomes `number`, "%%" a percent sign; every
// other '%' form and any later "%d" stays as typed. Writes at most size - 1
// characters and a zero; returns the characters written.
int formatTextLine(const char* line, int length, int number, char* out, int size);
// Selects the system font into FrameDC and deletes TextFont (end of program).
void deleteTextFont();
