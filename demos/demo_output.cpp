/*
 * Draws demonstrations into the sequence library's global frame store and saves them from there.
 * startDemoOutput sets up the surfaces and the palette hook, and has to run before startFrames,
 * which empties the store, builds the palette and allocates blank frames. The caller then draws on
 * the DC from frameSurface, writes each frame with writeFrame and finishes with writeSequence.
 * File names reach the library through the shared PathBuffer, and failures are reported from
 * MessageText. The step helpers only build values and touch none of this state.
 */
#include "demos/demo_output.h"

#include <cstdio>
#include <cstring>

namespace {
// The palette of the frames has to be realised on the screen, as the editor
// does in its canvas, so that drawing colours land on their own entries.
void realiseOnScreen() {
  HDC screen = GetDC(nullptr);
  // RealizePalette acts on the palette selected in the DC, so the selection comes first; FALSE
  // selects it as a foreground palette.
  SelectPalette(screen, CurrentPalette, FALSE);
  RealizePalette(screen);
  ReleaseDC(nullptr, screen);
}

bool setPath(const std::string& fileName) {
  // A name as long as the buffer is refused too, because the terminating zero needs a byte.
  // Clearing the whole buffer also leaves zeros after a short name, which writeFrame copies into
  // the record.
  if (fileName.size() >= PathBufferSize) return false;
  std::memset(PathBuffer, 0, PathBufferSize);
  std::memcpy(PathBuffer, fileName.data(), fileName.size());
  return true;
}
}  // namespace

void startDemoOutput() {
  useSeqfileProgram(SeqfileProgram::Editor);
  ProgramHooks = SeqfileHooks{};
  ProgramHooks.paletteMade = realiseOnScreen;
  createFrameSurfaces();
}

void endDemoOutput() {
  clearFrameStore();
  deleteFrameSurfaces();
}

void startFrames(int colourMode, int width, int height, int count, bool transparentBlack) {
  // Has to come before the loop below overwrites the handles of the previous demonstration's
  // frames.
  clearFrameStore();
  ColourMode = colourMode;
  buildPalette();
  FrameWidth = width;
  FrameHeight = height;
  FrameCount = count;
  TransparentColour = transparentBlack ? RGB(0, 0, 0) : RGB(255, 255, 255);
  for (int i = 0; i < count; ++i) {
    FrameBitmaps[std::size_t(i)] = CreateCompatibleBitmap(FrameDC, width, height);
    fillFrameArea(FrameBitmaps[std::size_t(i)], 0, 0, width, height);
  }
}

HDC frameSurface(int index) {
  // All frames share FrameDC, so selecting one ends drawing on the one before; a DC kept from an
  // earlier call now draws on the new frame.
  SelectObject(FrameDC, FrameBitmaps[std::size_t(index)]);
  return FrameDC;
}

bool writeFrame(int index, const std::string& fileName) {
  FrameRecord& record = FrameRecords[std::size_t(index)];
  // The record's field has its own limit, again with room for the zero. The copy below takes the
  // full field, not just the name's length.
  if (!setPath(fileName) || fileName.size() >= sizeof record.fileName) return false;
  std::memcpy(record.fileName, PathBuffer, sizeof record.fileName);
  if (writeFrameFile(index) == 1) return true;
  std::fprintf(stderr, "make_demos: %s: %s\n", fileName.c_str(), MessageText);
  return false;
}

bool writePicture(const std::string& fileName) { return writeFrame(0, fileName); }

bool writeSequence(const std::string& fileName, const SequenceHeader& header,
                   const std::vector<CycleStep>& steps) {
  if (!setPath(fileName)) return false;
  // The next two lines override whatever the caller's header held, so the step count always comes
  // from the vector.
  Sequence = header;
  Sequence.sequenceDefined = 1;
  Sequence.stepCount = i16(steps.size());
  if (!steps.empty()) {
    // GHND memory is moveable, so the handle must be locked to get a pointer and unlocked after
    // the copy.
    CycleProgram = GlobalAlloc(GHND, DWORD(steps.size() * sizeof(CycleStep)));
    if (!CycleProgram) return false;
    std::memcpy(GlobalLock(CycleProgram), steps.data(), steps.size() * sizeof(CycleStep));
    GlobalUnlock(CycleProgram);
  }
  if (saveSequence() == 1) return true;
  std::fprintf(stderr, "make_demos: %s: %s\n", fileName.c_str(), MessageText);
  return false;
}

CycleStep showAt(int frame, int x, int y, int delay, bool integrate) {
  CycleStep step = moveBy(frame, x, y, delay, integrate);
  step.stepFlags |= stepFlag::absoluteX | stepFlag::absoluteY;
  return step;
}

CycleStep moveBy(int frame, int dx, int dy, int delay, bool integrate) {
  CycleStep step{};
  // The casts keep the low 8 bits, so frame and delay must lie in 0 to 255: a delay of 300 would
  // become 44.
  step.frameIndex = BYTE(frame);
  step.delay = BYTE(delay);
  step.stepFlags = integrate ? stepFlag::integrate : 0;
  step.x = i16(dx);
  step.y = i16(dy);
  return step;
}

CycleStep withBranch(CycleStep step, BYTE kind, int target, int counterLimit) {
  // Only the branch kind bits are replaced; the integrate and absolute flags stay. The limit is
  // stored for counterBelow alone and is 0 for other kinds.
  step.stepFlags = BYTE((step.stepFlags & ~stepFlag::branchKind) | kind);
  step.branchTarget = WORD(target);
  step.counterLimit = BYTE(kind == branchKind::counterBelow ? counterLimit : 0);
  return step;
}
