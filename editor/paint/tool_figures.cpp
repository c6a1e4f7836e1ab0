// The figure tools: line, rectangle, ellipse, polygon and area. While a figure
// is dragged it is drawn over a copy of the back buffer in the window only;
// the frame gets it at the release.
#include <cstdlib>

#include "editor/frames/frames.h"
#include "editor/paint/paint.h"
#include "editor/paint/tool_internal.h"
#include "editor/shell/shell.h"

namespace {

// Frame pixel to window pixel, at the cell's left edge: with ScrollX 10 and Zoom 8, frame column
// 12 lies at 16.
int canvasX(int frameX) { return (frameX - ScrollX) * Zoom; }
int canvasY(int frameY) { return (frameY - ScrollY) * Zoom; }

HBRUSH nullBrush() { return handle_cast<HBRUSH>(GetStockObject(NULL_BRUSH)); }

// The frame's pen and the inside's brush (the null brush when not filled).
void useFigureTools(bool filled) {
  selectFrameForDrawing();
  SelectObject(FrameDC, CurrentPen);
  SelectObject(FrameDC, filled && FillShapes ? FillBrush : nullBrush());
}

// LineDDA hands its callback one data value, which carries the cell size, so the target DC travels
// in RubberLineDC. The caller must have selected the brush into dc first, because LINEFUNC paints
// with PATCOPY.
void stepEdge(HDC dc, POINT from, POINT to) {
  RubberLineDC = dc;
  LineDDA(from.x, from.y, to.x, to.y, LINEFUNC, LPARAM(DotSize));
}

// The edges run round in one direction. LineDDA omits the last point of each, which is the first
// of the next, so no corner cell is missed.
void rubberRectangle(HDC dc) {
  HBRUSH old = SelectObject(dc, CurrentBrush);
  const POINT a = StartPoint, c = EndPoint, b{c.x, a.y}, d{a.x, c.y};
  stepEdge(dc, a, b);
  stepEdge(dc, b, c);
  stepEdge(dc, c, d);
  stepEdge(dc, d, a);
  SelectObject(dc, old);
}

// StartPoint is the centre and the drag gives the half axes. Ellipse excludes the right and bottom
// of its box, so e = 1 centres the figure on a pixel: centre 10 and dx 3 give 7 to 14, covering 7
// to 13. With e = 0 it covers 7 to 12, centred between two pixels.
void rubberEllipse(HDC dc) {
  const int e = EllipseCenterOnPoint;
  const int dx = std::abs(EndPoint.x - StartPoint.x), dy = std::abs(EndPoint.y - StartPoint.y);
  HPEN oldPen = SelectObject(dc, RubberPen);
  HBRUSH oldBrush = SelectObject(dc, nullBrush());
  Ellipse(dc, canvasX(StartPoint.x - dx), canvasY(StartPoint.y - dy), canvasX(StartPoint.x + dx + e),
          canvasY(StartPoint.y + dy + e));
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
}

void finishFigure() {
  refreshAfterEdit(1);
  markFrameModified();
}

void lineRelease() {
  CanvasState = Idle;
  // The segment goes into the back buffer here, and refreshAfterEdit then gets 0 where
  // finishFigure passes 1.
  drawRubberSegment(BackBufferDC);
  useFigureTools(false);
  MoveTo(FrameDC, StartPoint.x, StartPoint.y);
  LineTo(FrameDC, EndPoint.x, EndPoint.y);
  // LineTo leaves out the last point.
  SetPixel(FrameDC, EndPoint.x, EndPoint.y, PALETTEINDEX(WORD(CurrentColour)));
  refreshAfterEdit(0);
  markFrameModified();
}

void rectangleRelease() {
  CanvasState = Idle;
  useFigureTools(false);
  if (FillShapes) {
    // PatBlt paints with the selected brush, and useFigureTools(false) has just selected the null
    // brush. The fill stops short of EndPoint's column and row, which the outline drawn afterwards
    // covers.
    SelectObject(FrameDC, FillBrush);
    PatBlt(FrameDC, StartPoint.x, StartPoint.y, EndPoint.x - StartPoint.x, EndPoint.y - StartPoint.y,
           PATCOPY);
  }
  MoveTo(FrameDC, StartPoint.x, StartPoint.y);
  LineTo(FrameDC, EndPoint.x, StartPoint.y);
  LineTo(FrameDC, EndPoint.x, EndPoint.y);
  LineTo(FrameDC, StartPoint.x, EndPoint.y);
  LineTo(FrameDC, StartPoint.x, StartPoint.y);
  finishFigure();
}

// The box must match rubberEllipse, without scroll and zoom, or the finished figure would differ
// from its preview.
void ellipseRelease() {
  CanvasState = Idle;
  const int e = EllipseCenterOnPoint;
  const int dx = std::abs(EndPoint.x - StartPoint.x), dy = std::abs(EndPoint.y - StartPoint.y);
  useFigureTools(true);
  Ellipse(FrameDC, StartPoint.x - dx, StartPoint.y - dy, StartPoint.x + dx + e, StartPoint.y + dy + e);
  finishFigure();
}

bool samePixel(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

// The first press stores vertex 0. Later presses start an edge at the last stored vertex, and the
// new vertex is stored only at the release. A press exactly on vertex 0 closes the polygon.
void polygonPress(HWND canvas) {
  if (PolygonVertexCount == 0) {
    PolygonVertices[0] = StartPoint = EndPoint = MousePixel;
    PolygonVertexCount = 1;
    CanvasState = Tracking;
    return;
  }
  if (samePixel(MousePixel, PolygonVertices[0])) {
    closePolygon(canvas);
    return;
  }
  CanvasState = Tracking;
  StartPoint = EndPoint = PolygonVertices[std::size_t(PolygonVertexCount - 1)];
  if (!samePixel(MousePixel, StartPoint)) {
    EndPoint = MousePixel;
    HDC dc = GetDC(canvas);
    drawRubberSegment(dc);
    ReleaseDC(canvas, dc);
  }
}

void polygonRelease(HWND canvas) {
  CanvasState = Idle;
  if (PolygonVertexCount == 0) return;
  const POINT first = PolygonVertices[0];
  // With vertex 0 at (10, 10), a release at (11, 9) closes the polygon, while (12, 10) adds a
  // vertex. When closing, EndPoint is not stored, so the last edge runs to vertex 0 itself. The
  // count test also keeps the index below within MaxPolygonVertices.
  if ((std::abs(EndPoint.x - first.x) <= 1 && std::abs(EndPoint.y - first.y) <= 1) ||
      PolygonVertexCount >= MaxPolygonVertices) {
    closePolygon(canvas);
    return;
  }
  PolygonVertices[std::size_t(PolygonVertexCount)] = EndPoint;
  // Finished edges live in the back buffer, so restoreCanvas keeps them on show while the next
  // edge is dragged.
  drawRubberSegment(BackBufferDC);
  StartPoint = EndPoint;
  ++PolygonVertexCount;
}

void areaPress() {
  StartPoint = EndPoint = MousePixel;
  makeRubberPen(DotSize / 2, PALETTEINDEX(WORD(ColourBarCells - 1)));
  CanvasState = Tracking;
}

void areaRelease() {
  HMENU menu = MainWindow ? GetMenu(MainWindow) : HMENU();
  if (menu) {
    EnableMenuItem(menu, IDM_CUT, MF_BYCOMMAND | MF_ENABLED);
    EnableMenuItem(menu, IDM_COPY, MF_BYCOMMAND | MF_ENABLED);
    CheckMenuItem(menu, IDM_SELECTEDAREA, MF_BYCOMMAND | MF_CHECKED);
  }
  // The drag may run in either direction and both end pixels belong to the area: from column 9 to
  // column 4 gives x 4 and width 6.
  SelectionRect = FrameArea{std::min(StartPoint.x, EndPoint.x), std::min(StartPoint.y, EndPoint.y),
                            std::abs(EndPoint.x - StartPoint.x) + 1, std::abs(EndPoint.y - StartPoint.y) + 1};
  CanvasState = AreaSelected;
}

}  // namespace

// If the frame number is out of range or has no bitmap, FrameDC keeps the bitmap it already holds.
void selectFrameForDrawing() {
  if (CurrentFrame >= 0 && CurrentFrame < FrameCount && FrameBitmaps[std::size_t(CurrentFrame)])
    SelectObject(FrameDC, FrameBitmaps[std::size_t(CurrentFrame)]);
}

void restoreCanvas(HDC dc) { BitBlt(dc, 0, 0, CanvasWidth, CanvasHeight, BackBufferDC, 0, 0, SRCCOPY); }

void LINEFUNC(int x, int y, LPARAM data) {
  PatBlt(RubberLineDC, canvasX(x), canvasY(y), int(data), int(data), PATCOPY);
}

// Start and end cells are both painted, so a segment of a single point still shows one cell.
void drawRubberSegment(HDC dc) {
  HBRUSH old = SelectObject(dc, CurrentBrush);
  stepEdge(dc, StartPoint, EndPoint);
  // LineDDA leaves out the last point: the end's own cell.
  PatBlt(dc, canvasX(EndPoint.x), canvasY(EndPoint.y), DotSize, DotSize, PATCOPY);
  SelectObject(dc, old);
}

void drawAreaFrame(HDC dc) {
  const int half = DotSize / 2;
  const int x1 = canvasX(StartPoint.x) + half, y1 = canvasY(StartPoint.y) + half;
  const int x2 = canvasX(EndPoint.x) + half, y2 = canvasY(EndPoint.y) + half;
  // R2_NOT inverts what is on the screen, so the frame shows on light and dark pixels alike and
  // the pen supplies only its width.
  const int oldRop = SetROP2(dc, R2_NOT);
  HPEN oldPen = SelectObject(dc, RubberPen);
  // One outline, so corners where the wide lines meet are inverted once.
  const POINT corners[5] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
  Polyline(dc, corners, 5);
  SelectObject(dc, oldPen);
  SetROP2(dc, oldRop);
}

// With a = 1 the arms cross in the middle of the mouse's cell and reach one cell beyond it on each
// side; with a = 0 they cross at its top left corner. This matches the two ellipse centrings.
// MouseCell is scaled without subtracting the scroll.
void drawCentreCross(HDC dc, int a) {
  const int d = a * DotSize / 2;
  const int cx = MouseCell.x, cy = MouseCell.y;
  const int oldRop = SetROP2(dc, R2_NOT);
  HPEN oldPen = SelectObject(dc, handle_cast<HPEN>(GetStockObject(BLACK_PEN)));
  MoveTo(dc, (cx - 1) * Zoom, cy * Zoom + d);
  LineTo(dc, (cx + a + 1) * Zoom, cy * Zoom + d);
  MoveTo(dc, cx * Zoom + d, (cy - 1) * Zoom);
  LineTo(dc, cx * Zoom + d, (cy + a + 1) * Zoom);
  SelectObject(dc, oldPen);
  SetROP2(dc, oldRop);
}

void closePolygon(HWND) {
  if (PolygonVertexCount == 0) return;
  useFigureTools(true);
  SetPolyFillMode(FrameDC, ALTERNATE);
  Polygon(FrameDC, PolygonVertices.data(), PolygonVertexCount);
  // Clearing the count ends this polygon: the next press stores a new vertex 0, and a second call
  // returns at once.
  PolygonVertexCount = 0;
  CanvasState = Idle;
  finishFigure();
}

void dropPolygon(HWND canvas) {
  if (PolygonVertexCount == 0) return;
  PolygonVertexCount = 0;
  // The abandoned edges are already in the back buffer, so it has to be rebuilt before the window
  // is repainted from it.
  RenderedX = RenderedY = -1;
  if (canvas) InvalidateRect(canvas, nullptr, FALSE);
}

void figurePress(HWND canvas) {
  switch (DrawTool) {
    case ToolLine:
    case ToolRectangle:
      StartPoint = EndPoint = MousePixel;
      CanvasState = Tracking;
      break;
    case ToolEllipse:
      StartPoint = EndPoint = MousePixel;
      // In the back buffer the cross survives the restoreCanvas of each drag step.
      drawCentreCross(BackBufferDC, EllipseCenterOnPoint);
      makeRubberPen(DotSize, PALETTEINDEX(WORD(CurrentColour)));
      CanvasState = Tracking;
      // The cross leaves the back buffer with the next rebuild.
      RenderedX = RenderedY = -1;
      break;
    case ToolPolygon:
      polygonPress(canvas);
      break;
    case ToolArea:
      areaPress();
      break;
    default:
      break;
  }
}

// Each step first copies the back buffer over the window, which wipes the previous preview, then
// draws the new one. A polygon dropped in mid-drag has no vertices left, so its moves are ignored.
void figureDrag(HDC dc) {
  if (DrawTool == ToolPolygon && PolygonVertexCount == 0) return;
  EndPoint = MousePixel;
  restoreCanvas(dc);
  switch (DrawTool) {
    case ToolLine:
    case ToolPolygon:
      drawRubberSegment(dc);
      break;
    case ToolRectangle:
      rubberRectangle(dc);
      break;
    case ToolEllipse:
      rubberEllipse(dc);
      break;
    case ToolArea:
      drawAreaFrame(dc);
      return;  // the area stays Tracking until its release
    default:
      return;
  }
  CanvasState = Tracking;
}

// The release handlers take the end from EndPoint as the last press or drag left it; they do not
// read MousePixel again.
void figureRelease(HWND canvas) {
  switch (DrawTool) {
    case ToolLine:
      lineRelease();
      break;
    case ToolRectangle:
      rectangleRelease();
      break;
    case ToolEllipse:
      ellipseRelease();
      break;
    case ToolPolygon:
      polygonRelease(canvas);
      break;
    case ToolArea:
      areaRelease();
      break;
    default:
      break;
  }
}
