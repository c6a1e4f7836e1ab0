// The drawing tools' press, drag and release actions, by DrawTool.
#include "editor/frames/frames.h"
#include "editor/paint/paint.h"
#include "editor/paint/tool_internal.h"

// Sends the canvas's mouse and timer events to the drawing tool chosen in DrawTool. Point, fill,
// spray, paste placement and text have cases of their own, and every other value goes to the
// figure functions, so one figure press, drag and release must all run under the same DrawTool.
void toolPress(HWND canvas) {
  switch (DrawTool) {
    case ToolPoint: {
      HDC dc = GetDC(canvas);
      plotPoint(dc, PALETTEINDEX(WORD(CurrentColour)));
      ReleaseDC(canvas, dc);
      markFrameModified();
      break;
    }
    case ToolFill:
      fillPress();
      break;
    case ToolSpray:
      sprayPress(canvas);
      break;
    case ToolPastePlace:
      pastePress(canvas);
      break;
    case ToolText:
      textPress(canvas);
      break;
    default:
      figurePress(canvas);
      break;
  }
}

void toolDrag(HWND, HDC dc) {
  switch (DrawTool) {
    case ToolPoint:
      // Only the cells the mouse visits: a fast stroke leaves separate dots.
      plotPoint(dc, PALETTEINDEX(WORD(CurrentColour)));
      break;
    case ToolPastePlace:
      pasteDrag(dc);
      break;
    // The spray needs nothing here: its dots come from the timer, which reads MousePixel at each
    // tick.
    case ToolFill:
    case ToolSpray:
    case ToolText:
      break;
    default:
      figureDrag(dc);
      break;
  }
}

void toolRelease(HWND canvas, POINT) {
  switch (DrawTool) {
    case ToolPoint:
    case ToolFill:
    case ToolText:
      break;
    case ToolPastePlace:
      pasteRelease(canvas);
      break;
    case ToolSpray:
      sprayRelease(canvas);
      break;
    default:
      figureRelease(canvas);
      break;
  }
}

// DrawTool is not tested, since sprayTick itself stops the timer once the button is up.
void toolTimer(HWND canvas) { sprayTick(canvas); }
