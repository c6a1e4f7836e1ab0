// The two memory surfaces all frame work goes through, with their placeholders.
#include "seqfile/seqfile.h"

void createFrameSurfaces() {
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
