// The frame bitmap reader and the DIB calls under it, fed any file: as the
// first frame, a later frame and a background picture of the player, then
// the file's DIB drawn stretched, mirrored and into bitmaps.
#include <cstring>
#include <vector>

#include "fuzz_input.h"
#include "seqfile/bitmap_file.h"
#include "seqfile/seqfile.h"

namespace {

struct Picture {
  HDC dc{};
  HBITMAP bitmap{}, old{};
  Picture(int w, int h) {
    dc = CreateCompatibleDC(HDC());
    bitmap = CreateBitmap(w, h, 1, 8, nullptr, 0);
    old = SelectObject(dc, bitmap);
  }
  ~Picture() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
};

void readAsFrames() {
  std::strcpy(PathBuffer, "D:\\F.BMP");
  if (readFrameFile(FirstFrame, 0) && FrameWidth > 0 && FrameHeight > 0) {
    FrameBitmaps[1] = CreateCompatibleBitmap(FrameDC, FrameWidth, FrameHeight);
    std::strcpy(PathBuffer, "D:\\F.BMP");
    if (readFrameFile(1, 0)) FrameCount = 2;
  }
  Picture background(120, 90);
  PictureDC = background.dc;
  PictureAreaWidth = 120;
  PictureAreaHeight = 90;
  std::strcpy(PathBuffer, "D:\\F.BMP");
  readFrameFile(BackgroundPicture, 0);
  PictureDC = nullptr;
  clearFrameStore();
}

// The DIB of the file through the calls the readers do not make.
void drawAsDib(const std::uint8_t* data, std::size_t size) {
  std::vector<BYTE> copy(data, data + size);
  auto view = openBitmapFile(copy.data(), copy.size());
  if (!view) return;
  Picture target(64, 48);
  IntersectClipRect(target.dc, 3, 2, 50, 40);
  const int w = int(std::min<DWORD>(view->width, 4096)), h = int(std::min<DWORD>(view->height, 4096));
  StretchDIBits(target.dc, 60, 0, -40, 30, 1, 1, w, h, view->bits, view->bitsSize, view->bitmapInfo(),
                view->infoSize, DIB_RGB_COLORS, SRCCOPY);
  StretchDIBits(target.dc, -5, -5, 70, 50, 0, 0, 20, 20, view->bits, view->bitsSize, view->bitmapInfo(),
                view->infoSize, DIB_RGB_COLORS, SRCINVERT);
  SetDIBits(target.dc, target.bitmap, 0, UINT(std::max(h, 1)), view->bits, view->bitsSize, view->bitmapInfo(),
            view->infoSize, DIB_RGB_COLORS);
  SetDIBitsToDevice(target.dc, 0, 0, 32, 32, 0, 0, 0, UINT(std::clamp(h, 1, 64)), view->bits, view->bitsSize,
                    view->bitmapInfo(), view->infoSize, DIB_RGB_COLORS);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    fuzz::useDisplayOnce();
    useSeqfileProgram(SeqfileProgram::Player);
    createFrameSurfaces();
    MaxFrameHeight = 580;
    return true;
  }();
  (void)ready;
  fuzz::writeFile(fuzz::scratchFolder() + "/F.BMP", data, size);
  readAsFrames();
  drawAsDib(data, size);
  w16::clearMessageBoxes();
  return 0;
}
