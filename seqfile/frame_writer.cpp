// Writes a frame bitmap as a bitmap file (editor).
#include <algorithm>
#include <cstring>

#include "seqfile/file_pieces.h"
#include "seqfile/frame_file_layout.h"
#include "seqfile/program_setting.h"
#include "seqfile/seqfile.h"
#include "seqfile/wait_cursor.h"

FrameFileLayout frameFileLayout(int colourMode, int width, int height) {
  FrameFileLayout layout;
  layout.bitsPixel = colourMode == 2 ? 1 : colourMode == 256 ? 8 : 4;
  layout.colours = 1 << layout.bitsPixel;
  // The width goes up to a multiple of 8 pixels before it becomes bytes: 10 pixels count as 16,
  // which is 8 bytes at 4 bits and 2 at 1 bit. The next step raises those 2 to 4.
  const long widthInBytes = (long(width) + 7) / 8 * 8 * layout.bitsPixel / 8;
  layout.rowLength = std::max(4L, (widthInBytes + 3) / 4 * 4);
  // The 14-byte file header and the 40-byte info header make 54, then come four bytes per colour:
  // 62, 118 or 1078 for 1, 4 or 8 bits.
  layout.pixelOffset = 54 + 4 * layout.colours;
  layout.fileSize = layout.pixelOffset + long(height) * layout.rowLength;
  return layout;
}

namespace {
template <class T>
void putAt(BYTE* block, std::size_t offset, T value) {
  std::memcpy(block + offset, &value, sizeof value);
}

// Fills the block with the frame as a bitmap file; the message text on failure.
void fillFrameFile(BYTE* block, const FrameFileLayout& layout, int index) {
  // Header fields not set here stay zero because the block was allocated zero-filled.
  block[0] = 'B';
  block[1] = 'M';
  putAt<DWORD>(block, 2, DWORD(layout.fileSize));
  putAt<DWORD>(block, 10, DWORD(layout.pixelOffset));
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = FrameWidth;
  header.biHeight = FrameHeight;
  header.biPlanes = 1;
  header.biBitCount = WORD(layout.bitsPixel);
  putAt(block, 14, header);
  // The bitmap must not be selected anywhere while its bits are fetched.
  SelectObject(FrameDC, FramePlaceholder);
  // Fills in two parts of the block: the rows at pixelOffset and the colour table behind the
  // header at 14.
  GetDIBits(FrameDC, FrameBitmaps[index], 0, UINT(FrameHeight), block + layout.pixelOffset,
            DWORD(layout.fileSize + 4 - layout.pixelOffset), reinterpret_cast<BITMAPINFO*>(block + 14),
            DWORD(layout.pixelOffset - 14), DIB_RGB_COLORS);
}

void writeFrameBlock(const BYTE* block, const FrameFileLayout& layout, int index) {
  // Creating the file empties one that already exists, so its old contents are gone even if the
  // write then fails.
  HFILE file = _lcreat(PathBuffer, 0);
  if (file == HFILE_ERROR) {
    setMessageText(TextUnableToCreate);
    return;
  }
  // The close stands first in the condition below, so the file is closed after a short write too.
  const bool written = writeFully(file, block, std::size_t(layout.fileSize));
  // The file is committed only at the close.
  if (_lclose(file) != HFILE_ERROR && written) {
    // The empty text is the sign of success that writeFrameFile tests at its end; each failure
    // path must therefore leave a text.
    MessageText[0] = '\0';
    FrameRecords[index].frameSaved = 1;
    if (ProgramHooks.frameSavedChanged) ProgramHooks.frameSavedChanged(index);
  } else {
    setMessageText(TextUnableToWrite);
  }
}
}  // namespace

int writeFrameFile(int index) {
  // A bad index or an empty slot returns 0 without a message box.
  if (index < 0 || index >= FrameCount || !FrameBitmaps[index]) return 0;
  const FrameFileLayout layout = frameFileLayout(ColourMode, FrameWidth, FrameHeight);
  WaitCursorShown wait;
  // The four spare bytes count towards the room given to GetDIBits but are not written to the
  // file.
  HGLOBAL handle = GlobalAlloc(GHND, DWORD(layout.fileSize + 4));
  if (!handle) {
    setMessageText(TextOutOfMemory);
  } else {
    BYTE* block = static_cast<BYTE*>(GlobalLock(handle));
    fillFrameFile(block, layout, index);
    writeFrameBlock(block, layout, index);
    GlobalUnlock(handle);
    GlobalFree(handle);
  }
  wait.restore();
  if (MessageText[0] == '\0') return 1;
  MessageBox(mainWindowOrNone(), MessageText, CaptionWriteError, MB_OK);
  return 0;
}
