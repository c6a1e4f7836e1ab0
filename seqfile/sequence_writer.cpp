// Writes the in-memory sequence to the file named in PathBuffer (editor).
#include <cstring>

#include "seqfile/file_pieces.h"
#include "seqfile/program_setting.h"
#include "seqfile/seqfile.h"
#include "seqfile/wait_cursor.h"

namespace {
// The cycle steps to write: none unless a block holds all stepCount of them.
bool writeCycleProgram(HFILE file) {
  if (!CycleProgram || Sequence.stepCount <= 0) return true;
  const std::size_t bytes = std::size_t(Sequence.stepCount) * sizeof(CycleStep);
  if (GlobalSize(CycleProgram) < bytes) return false;
  const void* steps = GlobalLock(CycleProgram);
  const bool written = steps && writeFully(file, steps, bytes);
  GlobalUnlock(CycleProgram);
  return written;
}
}  // namespace

int saveSequence() {
  WaitCursorShown wait;
  const char* message = nullptr;
  HFILE file = _lcreat(PathBuffer, 0);
  if (file == HFILE_ERROR) {
    message = TextUnableToCreate;
  } else {
    std::memcpy(SequenceFileName, PathBuffer, PathBufferSize);
    Sequence.formatVersion = 0;
    Sequence.frameCount = i16(FrameCount);
    const WORD magic = SequenceMagic;
    int failed = 0;
    failed += !writeFully(file, &magic, sizeof magic);
    failed += !writeFully(file, &Sequence, sizeof Sequence);
    failed += !writeFully(file, FrameRecords.data(), sizeof(FrameRecord) * std::size_t(FrameCount));
    failed += !writeCycleProgram(file);
    // The file is committed only at the close.
    failed += _lclose(file) == HFILE_ERROR;
    if (failed == 0)
      Sequence.sequenceSaved = 1;
    else
      message = TextUnableToWrite;
  }
  wait.restore();
  if (!message) return 1;
  MessageBox(mainWindowOrNone(), message, CaptionWriteError, MB_OK);
  return 0;
}
