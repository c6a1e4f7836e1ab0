// The drawing tools' module-wide state and options.
#include "editor/paint/paint.h"

int DrawTool = ToolPoint;
int PreviousTool = ToolPoint;
int CanvasState = Idle;
int FillShapes = 0;
int EllipseCenterOnPoint = 1;
int SpraySize = 1;
int PasteTransparent = 0;
int PolygonVertexCount = 0;
std::array<POINT, MaxPolygonVertices> PolygonVertices;
FrameArea SelectionRect;
HDC RubberLineDC;
