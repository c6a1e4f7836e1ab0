// Reads a sequence file and every frame it names (editor and player forms).
#include <cstring>

#include "seqfile/file_pieces.h"
#include "seqfile/frame_band.h"
#include "seqfile/program_setting.h"
#include "seqfile/seqfile.h"
#include "seqfile/wait_cursor.h"

namespace {
enum class HeaderRead { Read, Failed, TooNew };

bool canOpen(const char* path) {
  HFILE file = _lopen(path, OF_READ);
  if (file == HFILE_ERROR) return false;
  _lclose(file);
  return true;
}

// A text field holds at most 63 characters and its zero; a file may fill
// all 64 bytes, and nothing may read on past them.
template <std::size_t N>
void endField(char (&field)[N]) {
  field[N - 1] = '\0';
}

// Header, records and steps; any failed or short read, and any count the
// arrays cannot hold, fails the whole read.
HeaderRead readSequenceBody(HFILE file) {
  if (!readFully(file, &Sequence, sizeof Sequence)) return HeaderRead::Failed;
  endField(Sequence.title);
  endField(Sequence.backgroundBitmap);
  endField(Sequence.nextFile);
  if (isPlayer() && Sequence.formatVersion > NewestFormatVersion) return HeaderRead::TooNew;
  if (Sequence.frameCount < 1 || Sequence.frameCount > FrameCapacity || Sequence.stepCount < 0)
    return HeaderRead::Failed;
  const bool records =
      readFully(file, FrameRecords.data(), sizeof(FrameRecord) * std::size_t(Sequence.frameCount));
  for (int i = 0; i < Sequence.frameCount; ++i) endField(FrameRecords[std::size_t(i)].fileName);
  if (!records) return HeaderRead::Failed;
  if (Sequence.stepCount != 0) {
    const std::size_t bytes = sizeof(CycleStep) * std::size_t(Sequence.stepCount);
    CycleProgram = GlobalAlloc(GHND, DWORD(bytes));
    void* steps = CycleProgram ? GlobalLock(CycleProgram) : nullptr;
    const bool read = steps && readFully(file, steps, bytes);
    if (steps) GlobalUnlock(CycleProgram);
    if (!read) return HeaderRead::Failed;
  }
  return HeaderRead::Read;
}

// The frame's file: in the sequence's own folder first, then as stored.
void chooseFramePath(int i) {
  FrameRecord& record = FrameRecords[i];
  record.fileName[sizeof record.fileName - 1] = '\0';
  const int folderLength = fileNameStart(SequenceFileName);
  const char* name = record.fileName + fileNameStart(record.fileName);
  const std::size_t nameLength = std::strlen(name);
  if (folderLength + nameLength < sizeof record.fileName) {
    // Zeroed past the name: the whole record goes back out when the editor saves.
    char candidate[sizeof record.fileName] = {};
    std::memcpy(candidate, SequenceFileName, std::size_t(folderLength));
    std::memcpy(candidate + folderLength, name, nameLength + 1);
    resolveFramePath(PathBuffer, PathBufferSize, candidate, i);
    if (PathBuffer[0] && canOpen(PathBuffer)) {
      std::memcpy(record.fileName, candidate, sizeof candidate);
      return;
    }
  }
  resolveFramePath(PathBuffer, PathBufferSize, record.fileName, i);
}

// Reads frames until one fails; returns how many were read.
int loadFrames() {
  MessageText[0] = '\0';
  TransparentColour = Sequence.transparentBlack ? RGB(0, 0, 0) : RGB(255, 255, 255);
  const int count = Sequence.frameCount;
  std::vector<BYTE> band;
  for (int i = 0; i < count; ++i) {
    chooseFramePath(i);
    if (i == 0) {
      if (!readFrameFile(FirstFrame, 0, band)) return 0;
      continue;
    }
    FrameBitmaps[i] = CreateCompatibleBitmap(FrameDC, FrameWidth, FrameHeight);
    if (readFrameFile(i, 0, band)) {
      FrameCount = i + 1;
      continue;
    }
    SelectObject(FrameDC, FramePlaceholder);
    DeleteObject(FrameBitmaps[i]);
    FrameBitmaps[i] = nullptr;
    return i;
  }
  return count;
}

// Keeps the frames read before a failing one; records past them are zeroed.
void keepFrames(int kept) {
  if (kept == Sequence.frameCount) return;
  Sequence.sequenceDefined = 1;
  FrameCount = kept;
  std::memset(FrameRecords.data() + kept, 0, sizeof(FrameRecord) * std::size_t(FrameRecords.size() - kept));
}

void showLoadMessage() {
  if (isPlayer()) {
    MessageBox(nullptr, MessageText, PathBuffer, MB_OK);
  } else if (HWND main = mainWindowOrNone()) {
    MessageBox(main, MessageText, "FEHLER", MB_OK);
  }
}
}  // namespace

int loadSequence() {
  if (isPlayer()) AnsiUpper(PathBuffer);
  WaitCursorShown wait;
  bool loadedSomething = false;
  HFILE file = _lopen(PathBuffer, OF_READ);
  WORD magic = 0;
  if (file == HFILE_ERROR) {
    setMessageText(TextUnableToOpen);
  } else if (!readFully(file, &magic, sizeof magic) || magic != SequenceMagic) {
    setMessageText(TextUnknownFormat);
    _lclose(file);
  } else {
    clearFrameStore();
    const HeaderRead body = readSequenceBody(file);
    if (body == HeaderRead::TooNew) {
      wait.restore();
      MessageBox(nullptr, TextNewerVersion, "Info", MB_OK | MB_ICONINFORMATION);
      _lclose(file);
      return 0;
    }
    if (isEditor()) Sequence.sequenceSaved = 1;
    _lclose(file);
    std::memcpy(SequenceFileName, PathBuffer, PathBufferSize);
    if (body == HeaderRead::Failed) {
      setMessageText(TextUnableToReadSequence);
    } else {
      const int kept = loadFrames();
      keepFrames(kept);
      loadedSomething = kept > 0;
    }
    if (isEditor() && ProgramHooks.sequenceLoaded) ProgramHooks.sequenceLoaded(FrameCount > 0);
  }
  wait.restore();
  if (MessageText[0]) {
    showLoadMessage();
    return 0;
  }
  return loadedSomething ? 1 : 0;
}
