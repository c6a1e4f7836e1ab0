// The canvas's repaint from the frame at zoom 8 (grid on) and zoom 2, one
// rubber-line drag step, and the actual-size view's repaint with few and
// many frames; the anchors are a memcpy of the canvas's pixels and one copy
// of the back buffer to the window, measured in the same run.
#include <benchmark/benchmark.h>
#include <w16/automation.h>
#include <w16/w16.h>

#include <cstring>
#include <vector>

#include "editor/paint/paint.h"
#include "editor/shell/shell.h"
#include "gdi/dc_state.h"

namespace {

// One byte for each pixel at 256 colours: 256 * 280 = 71,680 bytes.
constexpr int CanvasPixels = 256 * 280;

HBITMAP gridBitmap8() {
  BYTE rows[16];
  for (int y = 0; y < 8; ++y) {
    rows[2 * y] = y == 7 ? 0x00 : 0xFE;
    rows[2 * y + 1] = 0;
  }
  return CreateBitmap(8, 8, 1, 1, rows, sizeof rows);
}

// Frames of one size with a pattern of colours, the surfaces the canvas and
// the view draw with, and both windows on the screen.
class Scene {
 public:
  // Fills the globals that the two window procedures work with, then creates the windows, which
  // are visible at once and so may paint straight away. The state is shared by the whole program,
  // so one Scene must be gone before the next is built.
  Scene(int width, int height, int frames, int zoom) {
    w16::automation::reset();
    w16::gdi::resetDisplay(1024, 768, 256);
    useSeqfileProgram(SeqfileProgram::Editor);
    createFrameSurfaces();
    CanvasMaxWidth = 256;
    CanvasMaxHeight = 280;
    FrameWidth = width;
    FrameHeight = height;
    FrameCount = frames;
    CurrentFrame = 0;
    for (int i = 0; i < frames; ++i) {
      FrameBitmaps[std::size_t(i)] = CreateCompatibleBitmap(FrameDC, width, height);
      SelectObject(FrameDC, FrameBitmaps[std::size_t(i)]);
      // Dots go on every third row and every fifth column: a 200 x 200 frame gets 67 * 40 = 2,680
      // of them.
      for (int y = 0; y < height; y += 3)
        for (int x = 0; x < width; x += 5) SetPixel(FrameDC, x, y, RGB(255, 0, 0));
    }
    UndoBitmap = CreateCompatibleBitmap(UndoDC, width, height);
    SelectObject(UndoDC, UndoBitmap);
    BackBufferDC = CreateCompatibleDC(HDC());
    BackBuffer = CreateCompatibleBitmap(FrameDC, CanvasMaxWidth, CanvasMaxHeight);
    SelectObject(BackBufferDC, BackBuffer);
    grid_ = gridBitmap8();
    GridBrush8 = CreatePatternBrush(grid_);
    Zoom = zoom;
    GridOn = 1;
    // GridBrush only borrows its brush, either GridBrush8 or a stock object, so the destructor
    // deletes GridBrush8 and never GridBrush itself.
    GridBrush = zoom == 8 ? GridBrush8 : handle_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));

    WNDCLASS wc{};
    wc.lpfnWndProc = EDITWIND;
    wc.style = CS_OWNDC;
    wc.lpszClassName = CanvasClassName;
    RegisterClass(&wc);
    // The same structure serves the second class, which therefore inherits CS_OWNDC as well.
    wc.lpfnWndProc = SHOWBM;
    wc.lpszClassName = ActualViewClassName;
    RegisterClass(&wc);
    CanvasWindow = CreateWindow(CanvasClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 256, 280, HWND(), HMENU(),
                                HINSTANCE(), nullptr);
    SetWindowPos(CanvasWindow, HWND(), 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ActualView = CreateWindow(ActualViewClassName, "", WS_POPUP | WS_VISIBLE, 300, 0, 280, 100, HWND(),
                              HMENU(), HINSTANCE(), nullptr);
    StripScroll = 0;
    w16::automation::runUntilIdle();
  }

  // The windows go first, while the surfaces they paint from still exist. BackBufferDC goes before
  // BackBuffer, because GDI doesn't delete a bitmap that is still selected into a DC. The globals
  // are then nulled so that no stale handle is left for the next scene.
  ~Scene() {
    DestroyWindow(CanvasWindow);
    DestroyWindow(ActualView);
    CanvasWindow = ActualView = nullptr;
    DeleteDC(BackBufferDC);
    DeleteObject(BackBuffer);
    DeleteObject(GridBrush8);
    DeleteObject(grid_);
    BackBufferDC = nullptr;
    BackBuffer = nullptr;
    GridBrush = GridBrush8 = nullptr;
    clearFrameStore();
    deleteFrameSurfaces();
  }

  void repaint(HWND window) {
    // Marks the whole client area without asking for an erase. UpdateWindow then sends WM_PAINT
    // directly to the window procedure, so the painting is finished, and timed, when repaint
    // returns.
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
  }

 private:
  HBITMAP grid_;
};

void BM_CanvasPixelsMemcpy(benchmark::State& state) {
  std::vector<BYTE> from(CanvasPixels, 7), to(CanvasPixels);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size());
    // Together with ClobberMemory this keeps the optimiser from dropping a copy whose result is
    // never read.
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

void canvasRepaint(benchmark::State& state, int zoom) {
  Scene scene(200, 200, 1, zoom);
  ScrollX = 10;
  ScrollY = 12;
  for (auto _ : state) {
    // Reset before each repaint, so that a pass doesn't start from the position the previous one
    // recorded.
    RenderedX = RenderedY = -1;
    scene.repaint(CanvasWindow);
  }
}

void BM_CanvasRepaint_Zoom8(benchmark::State& state) { canvasRepaint(state, 8); }
void BM_CanvasRepaint_Zoom2(benchmark::State& state) { canvasRepaint(state, 2); }

void BM_BackBufferCopy(benchmark::State& state) {
  Scene scene(200, 200, 1, 8);
  // The DC is fetched once outside the loop, so that the copy alone is timed.
  HDC dc = GetDC(CanvasWindow);
  for (auto _ : state) BitBlt(dc, 0, 0, CanvasWidth, CanvasHeight, BackBufferDC, 0, 0, SRCCOPY);
  ReleaseDC(CanvasWindow, dc);
}

// One mouse move of a line drag: the back buffer restores the window and the
// rubber line goes over it.
void BM_CanvasDragStep(benchmark::State& state) {
  Scene scene(200, 200, 1, 8);
  DrawTool = PressTool = ToolLine;
  // The drag is set up untimed: a move to the starting point, then the press there. The loop's
  // moves carry MK_LBUTTON as a real drag would.
  SendMessage(CanvasWindow, WM_MOUSEMOVE, 0, MAKELPARAM(8, 8));
  SendMessage(CanvasWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 8));
  int step = 0;
  for (auto _ : state) {
    // x runs through 100 to 156 and y through 120 to 144 in steps of 8, one frame pixel at zoom 8.
    // Step 5 gives (140, 128). x differs between any two consecutive steps, so no move repeats the
    // point before it.
    const WORD x = WORD(100 + 8 * (step & 7)), y = WORD(120 + 8 * (step & 3));
    SendMessage(CanvasWindow, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
    ++step;
  }
  // The button is released while the window still exists, and the tools are put back because these
  // globals outlive the scene.
  SendMessage(CanvasWindow, WM_LBUTTONUP, 0, MAKELPARAM(8, 8));
  DrawTool = PressTool = ToolPoint;
}

void actualViewPaint(benchmark::State& state, int frames) {
  // At 40 pixels each, 3 frames come to 120 pixels and 220 frames to 8,800, against a window 280
  // wide.
  Scene scene(40, 30, frames, 8);
  for (auto _ : state) scene.repaint(ActualView);
}

void BM_ActualViewPaint_3(benchmark::State& state) { actualViewPaint(state, 3); }
void BM_ActualViewPaint_220(benchmark::State& state) { actualViewPaint(state, 220); }

}  // namespace

BENCHMARK(BM_CanvasPixelsMemcpy);
BENCHMARK(BM_CanvasRepaint_Zoom8);
BENCHMARK(BM_CanvasRepaint_Zoom2);
BENCHMARK(BM_BackBufferCopy);
BENCHMARK(BM_CanvasDragStep);
BENCHMARK(BM_ActualViewPaint_3);
BENCHMARK(BM_ActualViewPaint_220);
