// Reads a frame bitmap file into the frame store, or draws it as the
// background picture of an animation window.
#include <algorithm>

#include "seqfile/bitmap_file.h"
#include "seqfile/file_pieces.h"
#include "seqfile/program_setting.h"
#include "seqfile/seqfile.h"
#include "seqfile/wait_cursor.h"

namespace {
// The block holding the whole file, locked while it lives.
class FileBlock {
 public:
  // Not zero-filled: the whole file is read over it, or the block is dropped.
  explicit FileBlock(DWORD size) : handle_(GlobalAlloc(GMEM_MOVEABLE, std::max<DWORD>(size, 1))) {
    if (handle_) data_ = static_cast<BYTE*>(GlobalLock(handle_));
  }
  ~FileBlock() {
    if (!handle_) return;
    if (data_) GlobalUnlock(handle_);
    GlobalFree(handle_);
  }
  FileBlock(const FileBlock&) = delete;
  FileBlock& operator=(const FileBlock&) = delete;
  BYTE* data() const { return data_; }

 private:
  HGLOBAL handle_;
  BYTE* data_ = nullptr;
};

int colourCountForBits(int bitsPixel) {
  if (bitsPixel == 1) return 2;
  if (bitsPixel == 8 || bitsPixel == 24) return 256;
  return 16;
}

bool paletteKeyHeld() { return GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0; }

void drawPicture(HDC target, int x, int y, int w, int h, const BitmapFileView& file) {
  StretchDIBits(target, x, y, w, h, 0, 0, w, h, file.bits, file.bitsSize, file.bitmapInfo(), file.infoSize,
                DIB_RGB_COLORS, SRCCOPY);
}

void drawBackgroundPicture(const BitmapFileView& file) {
  int w = int(std::min<DWORD>(file.width, DWORD(std::max(PictureAreaWidth, 0))));
  int h = int(std::min<DWORD>(file.height, DWORD(std::max(PictureAreaHeight, 0))));
  int x0 = 0, y0 = 0;
  // On the screen saver a small picture is centred and the animation keeps its place on it.
  if (isPlayer() && SaverMode) {
    if (w < PictureAreaWidth) {
      x0 = (PictureAreaWidth - w) / 2;
      Sequence.startX = i16(Sequence.startX + x0);
    }
    if (h < PictureAreaHeight) {
      y0 = (PictureAreaHeight - h) / 2;
      Sequence.startY = i16(Sequence.startY + y0);
    }
  }
  drawPicture(PictureDC, x0, y0, w, h, file);
}

void replaceScratchBitmap(int w, int h) {
  if (ScratchBitmap) {
    SelectObject(ScratchDC, ScratchPlaceholder);
    DeleteObject(ScratchBitmap);
  }
  ScratchBitmap = CreateCompatibleBitmap(ScratchDC, w, h);
}

// The first frame fixes size, colour mode and palette of the whole store.
void startFrameStore(const BitmapFileView& file) {
  const int w = int(std::min<DWORD>(file.width, MaxFrameWidth));
  const int h = int(std::min<DWORD>(file.height, DWORD(std::max(MaxFrameHeight, 0))));
  const int colours = colourCountForBits(file.info.header.biBitCount);
  const bool fromTable = paletteKeyHeld();
  const bool rebuild = isPlayer() || colours != ColourMode || (colours == 256 && DisplayColours == 256);
  if (rebuild) {
    ColourMode = std::min(colours, DisplayColours);
    if (ColourMode == 256 && fromTable)
      buildPalette(file.info.colours, file.colourCount);
    else
      buildPalette();
  }
  FrameWidth = w;
  FrameHeight = h;
  FrameCount = 1;
  CurrentFrame = 0;
  if (ProgramHooks.frameStoreStarted) ProgramHooks.frameStoreStarted();
  if (FrameBitmaps[0]) {
    SelectObject(FrameDC, FramePlaceholder);
    DeleteObject(FrameBitmaps[0]);
  }
  FrameBitmaps[0] = CreateCompatibleBitmap(FrameDC, w, h);
  replaceScratchBitmap(w, h);
}

void drawFrame(int index, const BitmapFileView& file) {
  const int w = int(std::min<DWORD>(file.width, DWORD(FrameWidth)));
  const int h = int(std::min<DWORD>(file.height, DWORD(FrameHeight)));
  if (w != FrameWidth || h != FrameHeight) fillFrameArea(FrameBitmaps[index], 0, 0, FrameWidth, FrameHeight);
  SelectObject(FrameDC, FrameBitmaps[index]);
  drawPicture(FrameDC, 0, 0, w, h, file);
  FrameRecords[index].frameSaved = 1;
}

// Reads the whole file named in PathBuffer and uses it; the failure text goes
// to MessageText.
bool readAndUse(int index, DWORD length) {
  const SeqfileTexts& texts = seqfileTexts();
  FileBlock block(length);
  if (!block.data()) {
    setMessageText(TextOutOfMemory);
    return false;
  }
  HFILE file = _lopen(PathBuffer, OF_READ);
  if (file == HFILE_ERROR) {
    setMessageText(TextUnableToOpen);
    return false;
  }
  const bool read = readFully(file, block.data(), length);
  _lclose(file);
  if (!read) {
    setMessageText(texts.frameRead);
    return false;
  }
  std::optional<BitmapFileView> view = openBitmapFile(block.data(), length);
  if (!view) {
    setMessageText(texts.notBitmap);
    return false;
  }
  if (index == BackgroundPicture) {
    drawBackgroundPicture(*view);
  } else {
    if (index == FirstFrame) startFrameStore(*view);
    drawFrame(std::max(index, 0), *view);
  }
  MessageText[0] = '\0';
  return true;
}
}  // namespace

int readFrameFile(int index, int refresh) {
  if (index >= FrameCapacity || (index < 0 && index != FirstFrame && index != BackgroundPicture)) return 0;
  HFILE file = _lopen(PathBuffer, OF_READ);
  if (file == HFILE_ERROR) {
    MessageBox(mainWindowOrNone(), seqfileTexts().frameOpenFirst, PathBuffer, MB_OK);
    return 0;
  }
  const LONG length = _llseek(file, 0, 2);
  _lclose(file);
  WaitCursorShown wait;
  const bool done =
      length >= 0 ? readAndUse(index, DWORD(length)) : (setMessageText(seqfileTexts().frameRead), false);
  wait.restore();
  if (done) {
    if (isEditor() && refresh && mainWindowOrNone() && ProgramHooks.relayoutViews)
      ProgramHooks.relayoutViews();
    return 1;
  }
  if (isPlayer())
    MessageBox(nullptr, MessageText, "Error", MB_OK);
  else if (HWND main = mainWindowOrNone())
    MessageBox(main, MessageText, PathBuffer, MB_OK);
  return 0;
}
