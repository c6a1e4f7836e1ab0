// Reads a frame bitmap file into the frame store, or draws it as the
// background picture of an animation window.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "seqfile/bitmap_file.h"
#include "seqfile/file_pieces.h"
#include "seqfile/frame_band.h"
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

// An 8-bit bottom-up frame file is read in bands of rows that stay in cache,
// each drawn into the frame as soon as it is read.
constexpr std::size_t BandBytes = 524288;
constexpr std::size_t FileHeaderBytes = 14;

enum class Streamed { Done, Failed, NotStreamable };

// Only plain 8-bit bottom-up files with a full info header qualify.
bool streamable(const BitmapHeader& header) {
  const BITMAPINFOHEADER& h = header.info.header;
  return h.biBitCount == 8 && h.biCompression == BI_RGB && !header.topDown && header.width > 0 &&
         header.height > 0;
}

// Draws the rows band by band, the bottom band first as the file holds them.
bool drawFrameInBands(HFILE file, int index, const BitmapHeader& view, std::vector<BYTE>& band) {
  const int w = int(std::min<DWORD>(view.width, DWORD(FrameWidth)));
  const int h = int(std::min<DWORD>(view.height, DWORD(FrameHeight)));
  if (w != FrameWidth || h != FrameHeight) fillFrameArea(FrameBitmaps[index], 0, 0, FrameWidth, FrameHeight);
  SelectObject(FrameDC, FrameBitmaps[index]);
  const std::size_t stride = view.bitsSize / view.height;
  const int height = int(view.height);
  // A small picture takes a band as small as it is.
  const int bandRows = int(std::clamp<std::size_t>(BandBytes / stride, 1, std::size_t(height)));
  band.resize(stride * std::size_t(bandRows));
  DibHeaderAndColours info = view.info;
  // The frame shows the picture's bottom h rows: file row b (from the bottom)
  // is frame row h - 1 - b, and rows past h are not read at all.
  for (int bottom = 0; bottom < h; bottom += bandRows) {
    const int rows = std::min(bandRows, height - bottom);
    if (!readFully(file, band.data(), stride * std::size_t(rows))) return false;
    const int shown = std::min(rows, h - bottom);
    info.header.biHeight = rows;
    StretchDIBits(FrameDC, 0, h - bottom - shown, w, shown, 0, 0, w, shown, band.data(),
                  DWORD(stride * std::size_t(rows)), reinterpret_cast<const BITMAPINFO*>(&info),
                  view.infoSize, DIB_RGB_COLORS, SRCCOPY);
  }
  FrameRecords[index].frameSaved = 1;
  return true;
}

// Reads from the start of the open file; leaves it open.
Streamed readInBands(HFILE file, int index, DWORD length, std::vector<BYTE>& band) {
  // The headers and colour table: at most the 16-bit pixel offset, and
  // only as much as the file says they take.
  const std::size_t got = FileHeaderBytes + sizeof(BITMAPINFOHEADER);
  const std::size_t limit = std::min<DWORD>(length, 0xFFFF);
  std::vector<BYTE> head(got);
  std::optional<BitmapHeader> header;
  if (limit > got && readFully(file, head.data(), got)) {
    const std::size_t pixelOffset = std::size_t(head[10]) | std::size_t(head[11]) << 8;
    if (pixelOffset >= got && pixelOffset <= limit) {
      head.resize(pixelOffset);
      if (readFully(file, head.data() + got, pixelOffset - got))
        header = checkBitmapHeader(head.data(), head.size(), length);
    }
  }
  if (!header || !streamable(*header)) return Streamed::NotStreamable;
  if (!drawFrameInBands(file, index, *header, band)) return Streamed::Failed;
  MessageText[0] = '\0';
  return Streamed::Done;
}

// Reads the open file named in PathBuffer and uses it; the failure text goes
// to MessageText.
bool readAndUse(HFILE file, int index, DWORD length, std::vector<BYTE>& band) {
  if (index >= 0 && FrameBitmaps[index]) {
    const Streamed streamed = readInBands(file, index, length, band);
    if (streamed == Streamed::Done) return true;
    if (streamed == Streamed::Failed) {
      setMessageText(seqfileTexts().frameRead);
      return false;
    }
  }
  const SeqfileTexts& texts = seqfileTexts();
  FileBlock block(length);
  if (!block.data()) {
    setMessageText(TextOutOfMemory);
    return false;
  }
  if (_llseek(file, 0, 0) != 0 || !readFully(file, block.data(), length)) {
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
  std::vector<BYTE> band;
  return readFrameFile(index, refresh, band);
}

int readFrameFile(int index, int refresh, std::vector<BYTE>& band) {
  if (index >= FrameCapacity || (index < 0 && index != FirstFrame && index != BackgroundPicture)) return 0;
  HFILE file = _lopen(PathBuffer, OF_READ);
  if (file == HFILE_ERROR) {
    MessageBox(mainWindowOrNone(), seqfileTexts().frameOpenFirst, PathBuffer, MB_OK);
    return 0;
  }
  // One open for the whole read: each open resolves the path again.
  const LONG length = _llseek(file, 0, 2);
  // The type is checked before the whole file is read: a large file of
  // something else is refused at once.
  char type[2] = {};
  const bool typed = length >= 2 && _llseek(file, 0, 0) == 0 && readFully(file, type, sizeof type) &&
                     type[0] == 'B' && type[1] == 'M';
  WaitCursorShown wait;
  bool done = false;
  if (length < 0 || (typed && _llseek(file, 0, 0) != 0))
    setMessageText(seqfileTexts().frameRead);
  else if (!typed)
    setMessageText(seqfileTexts().notBitmap);
  else
    done = readAndUse(file, index, DWORD(length), band);
  _lclose(file);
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
