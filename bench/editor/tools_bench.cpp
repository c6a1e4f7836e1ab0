// The drawing tools' heavy paths: a flood fill over a whole 1024 x 580 frame
// through the fill tool, and one mouse move of a line drag on a 256 x 280
// canvas at zoom 8; the anchor of the drag is one copy of the back buffer to
// the window, measured in the same run.
#include <benchmark/benchmark.h>
#include <w16/automation.h>
#include <w16/w16.h>

#include "editor/paint/paint.h"
#include "editor/shell/shell.h"
#include "gdi/dc_state.h"

namespace {

// One frame with a sprinkle of dots, the canvas window over it, and the
// colour tools; no main window.
class ToolScene {
 public:
  ToolScene(int width, int height) {
    w16::automation::reset();
    w16::gdi::resetDisplay(1024, 768, 256);
    useSeqfileProgram(SeqfileProgram::Editor);
    createFrameSurfaces();
    ColourMode = 256;
    buildPalette();
    CanvasMaxWidth = 256;
    CanvasMaxHeight = 280;
    FrameWidth = width;
    FrameHeight = height;
    FrameCount = 1;
    CurrentFrame = 0;
    FrameBitmaps[0] = CreateCompatibleBitmap(FrameDC, width, height);
    SelectObject(FrameDC, FrameBitmaps[0]);
    PatBlt(FrameDC, 0, 0, width, height, WHITENESS);
    for (int y = 0; y < height; y += 3)
      for (int x = (y / 3) % 5; x < width; x += 5) SetPixel(FrameDC, x, y, PALETTEINDEX(9));
    UndoBitmap = CreateCompatibleBitmap(FrameDC, width, height);
    SelectObject(UndoDC, UndoBitmap);
    BackBufferDC = CreateCompatibleDC(HDC());
    BackBuffer = CreateCompatibleBitmap(FrameDC, CanvasMaxWidth, CanvasMaxHeight);
    SelectObject(BackBufferDC, BackBuffer);
    GridBrush = handle_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    Zoom = 8;
    GridOn = 1;
    CurrentColour = 4;
    FillColour = 10;
    makeColourTools();

    // The class style of the editor's own canvas: a DC of its own, so a
    // mouse move's GetDC hands it back.
    WNDCLASS wc{};
    wc.lpfnWndProc = EDITWIND;
    wc.style = CS_OWNDC | CS_BYTEALIGNCLIENT | CS_BYTEALIGNWINDOW;
    wc.lpszClassName = CanvasClassName;
    RegisterClass(&wc);
    CanvasWindow = CreateWindow(CanvasClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 256, 280, HWND(), HMENU(),
                                HINSTANCE(), nullptr);
    SendMessage(CanvasWindow, WM_CREATE, 0, 0);
    SetWindowPos(CanvasWindow, HWND(), 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    w16::automation::runUntilIdle();
  }

  ~ToolScene() {
    DestroyWindow(CanvasWindow);
    CanvasWindow = nullptr;
    deleteColourTools();
    DeleteDC(BackBufferDC);
    DeleteObject(BackBuffer);
    BackBufferDC = nullptr;
    BackBuffer = nullptr;
    clearFrameStore();
    deleteFrameSurfaces();
  }
};

// Seconds per frame pixel, shown as a rate inverted.
benchmark::Counter perPixel(double pixels) {
  return benchmark::Counter(pixels,
                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The background around the dots, 90 % of the frame, changes colour at each
// press of the fill tool.
void BM_ToolFloodFill_1024x580(benchmark::State& state) {
  ToolScene scene(1024, 580);
  DrawTool = ToolFill;
  MousePixel = POINT{1, 1};
  int colour = 0;
  for (auto _ : state) {
    CurrentColour = colour ? 4 : 15;
    makeColourTools();
    toolPress(CanvasWindow);
    colour ^= 1;
  }
  state.counters["per_pixel"] = perPixel(1024.0 * 580.0);
  DrawTool = ToolPoint;
}

void BM_ToolBackBufferCopy(benchmark::State& state) {
  ToolScene scene(40, 40);
  HDC dc = GetDC(CanvasWindow);
  for (auto _ : state) BitBlt(dc, 0, 0, CanvasWidth, CanvasHeight, BackBufferDC, 0, 0, SRCCOPY);
  ReleaseDC(CanvasWindow, dc);
  state.counters["canvas_pixels"] = double(CanvasWidth) * CanvasHeight;
}

// One mouse move of a line drag across the canvas: the window restored from
// the back buffer, the rubber line over it.
void BM_ToolLineDrag_Step(benchmark::State& state) {
  ToolScene scene(40, 40);
  DrawTool = PressTool = ToolLine;
  DragBlocked = 0;
  SendMessage(CanvasWindow, WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
  SendMessage(CanvasWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
  int step = 0;
  for (auto _ : state) {
    const WORD x = WORD(180 + 8 * (step & 7)), y = WORD(200 + 8 * (step & 7));
    SendMessage(CanvasWindow, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
    ++step;
  }
  state.counters["canvas_pixels"] = double(CanvasWidth) * CanvasHeight;
  SendMessage(CanvasWindow, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
  DrawTool = PressTool = ToolPoint;
}

}  // namespace

BENCHMARK(BM_ToolFloodFill_1024x580);
BENCHMARK(BM_ToolBackBufferCopy);
BENCHMARK(BM_ToolLineDrag_Step);
