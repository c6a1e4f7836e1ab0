// Emptying the frame store, and filling frame areas with the transparent colour.
#include <cstring>

#include "seqfile/seqfile.h"

void clearFrameStore() {
  if (ScratchBitmap) {
    SelectObject(ScratchDC, ScratchPlaceholder);
    DeleteObject(ScratchBitmap);
    ScratchBitmap = nullptr;
  }
  SelectObject(FrameDC, FramePlaceholder);
  for (int i = FrameCapacityLimit - 1; i >= 0; --i) {
    if (FrameBitmaps[i]) DeleteObject(FrameBitmaps[i]);
    FrameBitmaps[i] = nullptr;
  }
  // Records read past the frames kept (a failed load) are zeroed as well.
  std::memset(FrameRecords.data(), 0, sizeof(FrameRecord) * FrameRecords.size());
  FrameCount = 0;
  if (CycleProgram) {
    GlobalFree(CycleProgram);
    CycleProgram = nullptr;
  }
}

void fillFrameArea(HBITMAP bitmap, int x, int y, int width, int height) {
  SelectObject(FrameDC, bitmap);
  HBRUSH brush = CreateSolidBrush(TransparentColour);
  HBRUSH previous = SelectObject(FrameDC, brush);
  PatBlt(FrameDC, x, y, width, height, PATCOPY);
  SelectObject(FrameDC, previous);
  DeleteObject(brush);
}
