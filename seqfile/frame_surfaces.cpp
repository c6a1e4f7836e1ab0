// The two memory surfaces all frame work goes through, with their placeholders.
#include <malloc.h>

#include "seqfile/seqfile.h"

namespace {
// A sequence's frames are many large bitmaps made and dropped together: kept
// in the heap, each new one does not map fresh pages the system must clear.
void keepFrameMemoryInHeap() {
  static const bool kept = [] {
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
    return true;
  }();
  (void)kept;
}
}  // namespace

void createFrameSurfaces() {
  keepFrameMemoryInHeap();
  FrameDC = CreateCompatibleDC(nullptr);
  ScratchDC = CreateCompatibleDC(nullptr);
  // Placeholders in the display's format make every bitmap later created
  // compatible with these surfaces a display bitmap.
  HDC display = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  FramePlaceholder = CreateCompatibleBitmap(display, 8, 8);
  ScratchPlaceholder = CreateCompatibleBitmap(display, 8, 8);
  DeleteDC(display);
  SelectObject(FrameDC, FramePlaceholder);
  SelectObject(ScratchDC, ScratchPlaceholder);
  DisplayColours = i16(1 << (GetDeviceCaps(FrameDC, PLANES) * GetDeviceCaps(FrameDC, BITSPIXEL)));
}

void deleteFrameSurfaces() {
  DeleteDC(ScratchDC);
  DeleteObject(ScratchPlaceholder);
  DeleteDC(FrameDC);
  DeleteObject(FramePlaceholder);
  if (CurrentPalette) DeleteObject(CurrentPalette);
  ScratchDC = FrameDC = nullptr;
  ScratchPlaceholder = FramePlaceholder = nullptr;
  CurrentPalette = nullptr;
}
