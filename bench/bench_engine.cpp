// One animation tick of the buffered drawing methods against memcpy of the
// frame's bytes (8 bits per pixel), measured in the same run.
#include <benchmark/benchmark.h>
#include <w16/w16.h>

#include <cstring>
#include <vector>

#include "engine/engine.h"
#include "gdi/dc_state.h"

namespace {

// A frame of the given size over a buffer with room to move, a memory
// surface standing in for the window.
class TickScene {
 public:
  // Sets up the engine's global surfaces, sizes and positions for a sequence of one frame. Since
  // these are globals, only one scene may exist at a time.
  TickScene(int width, int height) {
    // Comes first, as the surfaces and bitmaps made below take their format from the display.
    w16::gdi::resetDisplay(1280, 1024, 256);
    useSeqfileProgram(SeqfileProgram::Player);
    createFrameSurfaces();
    Sequence = newSequenceHeader();
    FrameWidth = width;
    FrameHeight = height;
    FrameCount = 1;
    // With the picture at 32, the extra 64 leaves a margin of 32 on every side: a 320 wide frame
    // gets a 384 wide window, and at its furthest, x = 34, ends at 354.
    const int windowWidth = width + 64;
    const int windowHeight = height + 64;
    AnimationRect = RECT{0, 0, windowWidth, windowHeight};

    FrameBitmaps[0] = CreateCompatibleBitmap(FrameDC, width, height);
    SelectObject(FrameDC, FrameBitmaps[0]);
    paintStripes(FrameDC, width, height);
    // A colour to monochrome blit tells background from the rest by the source's background
    // colour, so white here makes the gaps between the stripes transparent.
    SetBkColor(FrameDC, RGB(255, 255, 255));
    SaveBitmap = CreateCompatibleBitmap(SaveUnderDC, width, height);
    SelectObject(SaveUnderDC, SaveBitmap);
    MaskDC = CreateCompatibleDC(nullptr);
    MaskBitmap = CreateBitmap(width, height, 1, 1, nullptr, 0);
    SelectObject(MaskDC, MaskBitmap);
    BufferDC = CreateCompatibleDC(nullptr);
    AnimationBuffer = CreateCompatibleBitmap(FrameDC, windowWidth, windowHeight);
    SelectObject(BufferDC, AnimationBuffer);
    window_ = CreateCompatibleDC(nullptr);
    windowBitmap_ = CreateCompatibleBitmap(FrameDC, windowWidth, windowHeight);
    SelectObject(window_, windowBitmap_);
    // Current and last drawn place start out equal, so the first tick has a defined old place to
    // move from.
    PosX = DrawnX = 32;
    PosY = DrawnY = 32;
  }

  // Each surface goes before its bitmap, because a bitmap must not be deleted while a DC still has
  // it selected.
  ~TickScene() {
    DeleteDC(window_);
    DeleteObject(windowBitmap_);
    DeleteDC(BufferDC);
    DeleteObject(AnimationBuffer);
    DeleteDC(MaskDC);
    DeleteObject(MaskBitmap);
    // These globals outlive the scene, so they must not keep naming deleted objects.
    BufferDC = MaskDC = nullptr;
    AnimationBuffer = MaskBitmap = nullptr;
    clearFrameStore();
    deleteFrameSurfaces();
  }

  // The picture steps 2 pixels right and 1 down, then back.
  void nextPlace() {
    // The first call goes to 34, 33 and the second back to 32, 32, so no tick redraws the picture
    // in place.
    forward_ = !forward_;
    PosX = i16(forward_ ? 34 : 32);
    PosY = i16(forward_ ? 33 : 32);
  }
  HDC window() const { return window_; }

 private:
  // Opaque stripes with white (transparent) gaps.
  static void paintStripes(HDC dc, int width, int height) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT all{0, 0, width, height};
    FillRect(dc, &all, handle_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Columns 0 to 4 of every 8 are red and 5 to 7 stay white, as FillRect leaves out the right
    // edge; a 320 wide frame gets 40 stripes.
    for (int x = 0; x < width; x += 8) {
      RECT stripe{x, 0, x + 5, height};
      FillRect(dc, &stripe, red);
    }
    DeleteObject(red);
  }

  HDC window_;
  HBITMAP windowBitmap_;
  bool forward_ = false;
};

void memcpyFrame(benchmark::State& state, int width, int height) {
  const std::size_t bytes = std::size_t(width) * std::size_t(height);
  std::vector<unsigned char> from(bytes, 7), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}

// The drawing method is a template argument, so both methods run through the same loop. The scene
// is built before the loop and its cost stays out of the timing.
template <void (*Draw)(HDC, int, BOOL)>
void tick(benchmark::State& state, int width, int height) {
  TickScene scene(width, height);
  for (auto _ : state) {
    scene.nextPlace();
    Draw(scene.window(), 0, FALSE);
  }
  // Counts the frame's bytes, not the larger window's, so the rate compares directly with
  // memcpyFrame at the same size: 64000 bytes a tick for 320 x 200.
  state.SetBytesProcessed(std::int64_t(state.iterations()) * width * height);
}

void BM_Memcpy_320x200(benchmark::State& state) { memcpyFrame(state, 320, 200); }
void BM_Memcpy_1024x580(benchmark::State& state) { memcpyFrame(state, 1024, 580); }
void BM_TickUnion_320x200(benchmark::State& state) { tick<drawBufferedUnion>(state, 320, 200); }
void BM_TickUnion_1024x580(benchmark::State& state) { tick<drawBufferedUnion>(state, 1024, 580); }
void BM_TickStrips_320x200(benchmark::State& state) { tick<drawBufferedStrips>(state, 320, 200); }
void BM_TickStrips_1024x580(benchmark::State& state) { tick<drawBufferedStrips>(state, 1024, 580); }

BENCHMARK(BM_Memcpy_320x200);
BENCHMARK(BM_Memcpy_1024x580);
BENCHMARK(BM_TickUnion_320x200);
BENCHMARK(BM_TickUnion_1024x580);
BENCHMARK(BM_TickStrips_320x200);
BENCHMARK(BM_TickStrips_1024x580);

}  // namespace

BENCHMARK_MAIN();
