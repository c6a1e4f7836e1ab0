// The commands that read and write frame and sequence files: Open Frame, Add
// Frame, Replace Frame with, Save Frame as, Save all Frames, Open Sequence
// and Save Sequence.
#include <cstring>

#include "editor/frames/frame_store_edit.h"
#include "editor/frames/frames.h"
#include "editor/paint/paint.h"
#include "editor/shell/shell.h"

namespace {
// Carries out the file commands for frames and sequences, with PathBuffer as the shared path:
// runFileDialog leaves the choice there for the steps that follow. queryDiscard puts PathBuffer
// back after its own saves, so a path chosen before the question is still there after it. Added
// and replacing pictures are first read into the entry at FrameCount, so a failed read leaves the
// frames in use unchanged. The two commands that save under a chosen name ask before overwriting a
// different existing file.
void resolveInto(char* destination, int index) {
  resolveFramePath(destination, PathBufferSize, FrameRecords[std::size_t(index)].fileName, index);
}

// Reads the picture chosen in PathBuffer into a new bitmap in the scratch
// entry; the bitmap, or none when the file could not be used.
HBITMAP readIntoScratch(int refresh) {
  // The entry just past the last frame, so callers check roomForAnotherFrame first: with frames 0
  // to 2 it is entry 3. On success the caller must adopt the entry or move the bitmap out of it.
  const int scratch = FrameCount;
  std::memset(&FrameRecords[std::size_t(scratch)], 0, sizeof(FrameRecord));
  FrameBitmaps[std::size_t(scratch)] = newFrameBitmap();
  if (FrameBitmaps[std::size_t(scratch)] && readFrameFile(scratch, refresh))
    return FrameBitmaps[std::size_t(scratch)];
  deleteFrameBitmap(FrameBitmaps[std::size_t(scratch)]);
  FrameBitmaps[std::size_t(scratch)] = nullptr;
  return nullptr;
}
}  // namespace

void openFrame() {
  if (!runFileDialog(MainWindow, FileOpenMode, "Open File", ".BMP")) return;
  // Nothing is cleared until the user has both chosen a file and answered for the open work.
  if (!queryDiscard()) return;
  clearFrameStore();
  std::memcpy(FrameRecords[0].fileName, PathBuffer, sizeof FrameRecords[0].fileName);
  Sequence.sequenceDefined = 0;
  ScrollX = ScrollY = 0;
  showViews(readFrameFile(FirstFrame, 1));
}

void addFrame() {
  if (FrameCount < 1 || !roomForAnotherFrame()) return;
  if (!runFileDialog(MainWindow, FileOpenMode, "Add Frame", ".BMP")) return;
  if (!readIntoScratch(0)) return;
  // Set after the read, because readIntoScratch zeroes the whole record. Raising FrameCount then
  // turns the scratch entry into the last frame.
  std::memcpy(FrameRecords[std::size_t(FrameCount)].fileName, PathBuffer, sizeof(FrameRecord::fileName));
  markSequenceChanged();
  FrameCount += 1;
  selectCurrentFrame();
  relayoutViews();
  refreshFrameItems(FrameCount);
}

void replaceFrame() {
  if (FrameCount < 1 || !roomForAnotherFrame()) return;
  if (!runFileDialog(MainWindow, FileOpenMode, "Replace Frame with...", ".BMP")) return;
  HBITMAP picture = readIntoScratch(1);
  if (!picture) return;
  deleteFrameBitmap(FrameBitmaps[std::size_t(CurrentFrame)]);
  FrameBitmaps[std::size_t(CurrentFrame)] = picture;
  // The bitmap now belongs to the current frame; leaving its handle here too would give it two
  // owners.
  FrameBitmaps[std::size_t(FrameCount)] = nullptr;
  std::memset(&FrameRecords[std::size_t(FrameCount)], 0, sizeof(FrameRecord));
  // The frame keeps its file name, and its file no longer holds the picture.
  FrameRecords[std::size_t(CurrentFrame)].frameSaved = 0;
  selectCurrentFrame();
  showStatus(1, CurrentFrame, 0);
}

void saveFrameAs() {
  if (FrameCount < 1) return;
  FrameRecord& record = FrameRecords[std::size_t(CurrentFrame)];
  resolveInto(PathBuffer, CurrentFrame);
  char before[PathBufferSize];
  std::memcpy(before, PathBuffer, sizeof before);
  if (!runFileDialog(MainWindow, FileSaveMode, "Save Frame as...", ".BMP")) return;
  if (std::strcmp(PathBuffer, before) != 0) {
    // Kept aside because resolveFramePath writes its result into PathBuffer. The record gets this
    // chosen name, and only after any overwriting has been agreed to.
    char chosen[PathBufferSize];
    std::memcpy(chosen, PathBuffer, sizeof chosen);
    resolveFramePath(PathBuffer, PathBufferSize, chosen, CurrentFrame);
    if (fileCanBeOpened(PathBuffer) && MessageBox(MainWindow, "File already exists!\n overwrite ?", "Warning",
                                                  MB_OKCANCEL | MB_ICONQUESTION) == IDCANCEL)
      return;
    std::memset(record.fileName, 0, sizeof record.fileName);
    std::memcpy(record.fileName, chosen, sizeof record.fileName - 1);
  }
  writeFrameFile(CurrentFrame);
}

void saveAllFrames() {
  if (FrameCount < 1) return;
  if (MessageBox(MainWindow, "Save all frames ?", "", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  for (int i = 0; i < FrameCount; ++i) {
    // Frames are written whether modified or not, and a failed write does not stop the rest.
    resolveInto(PathBuffer, i);
    writeFrameFile(i);
  }
}

int openSequenceFile() {
  if (!queryDiscard()) return 0;
  const int loaded = loadSequence();
  refreshAnimationItems();
  return loaded;
}

void openSequence() {
  if (!runFileDialog(MainWindow, FileOpenMode, "Open Sequence", ".ANS")) return;
  openSequenceFile();
}

void saveSequenceAs() {
  // The current file name is the suggestion, and keeping it skips the overwrite question.
  std::memcpy(PathBuffer, SequenceFileName, PathBufferSize);
  if (!runFileDialog(MainWindow, FileSaveMode, "Save Sequence", ".ANS")) return;
  if (std::strcmp(PathBuffer, SequenceFileName) != 0 && fileCanBeOpened(PathBuffer) &&
      MessageBox(MainWindow, "File already exists\n overwrite ?", "Warning", MB_OKCANCEL | MB_ICONQUESTION) ==
          IDCANCEL)
    return;
  saveSequence();
}
