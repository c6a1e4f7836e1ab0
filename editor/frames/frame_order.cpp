// Insert Frame, Insert and Copy, Remove Frame, Swap Frame with and Move
// Frame to. Frames move as handles and records; pixels are never copied
// except for the one new frame of Insert and Copy.
#include <algorithm>
#include <cstring>

#include "editor/frames/frame_store_edit.h"
#include "editor/frames/frames.h"
#include "editor/shell/shell.h"

int PendingFrameMove = 0;

namespace {
// Entry `to` takes entry `from`. A "%D" name now resolves to another file
// number, so that file no longer holds the frame.
void moveEntry(int to, int from) {
  FrameBitmaps[std::size_t(to)] = FrameBitmaps[std::size_t(from)];
  FrameRecords[std::size_t(to)] = FrameRecords[std::size_t(from)];
  FrameRecord& record = FrameRecords[std::size_t(to)];
  if (holdsFrameNumber(record.fileName)) record.frameSaved = 0;
}

void clearEntry(int index) {
  FrameBitmaps[std::size_t(index)] = nullptr;
  std::memset(&FrameRecords[std::size_t(index)], 0, sizeof(FrameRecord));
}

// Applies change to the frame index of every cycle step.
template <class Change>
void renumberCycleSteps(Change change) {
  if (!CycleProgram || Sequence.stepCount <= 0) return;
  const std::size_t count =
      std::min<std::size_t>(std::size_t(Sequence.stepCount), GlobalSize(CycleProgram) / sizeof(CycleStep));
  auto* steps = static_cast<CycleStep*>(GlobalLock(CycleProgram));
  if (!steps) return;
  for (std::size_t i = 0; i < count; ++i) steps[i].frameIndex = BYTE(change(int(steps[i].frameIndex)));
  GlobalUnlock(CycleProgram);
}

void insertAfterCurrent(bool copyPicture) {
  if (FrameCount < 1 || !roomForAnotherFrame()) return;
  const int c = CurrentFrame;
  const int n = c + 1;
  HBITMAP bitmap = newFrameBitmap();
  if (!bitmap) {
    MessageBox(MainWindow, "Out of Memory !", "Error", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  for (int i = FrameCount; i > n; --i) moveEntry(i, i - 1);
  FrameRecord& record = FrameRecords[std::size_t(n)];
  record = FrameRecords[std::size_t(c)];
  record.frameSaved = 0;
  if (!holdsFrameNumber(record.fileName)) {
    char name[PathBufferSize];
    defaultFrameName(name);
    std::memset(record.fileName, 0, sizeof record.fileName);
    std::strcpy(record.fileName, name);
  }
  FrameBitmaps[std::size_t(n)] = bitmap;
  if (copyPicture) {
    SelectObject(FrameDC, bitmap);
    HDC source = CreateCompatibleDC(FrameDC);
    HBITMAP previous = SelectObject(source, FrameBitmaps[std::size_t(c)]);
    BitBlt(FrameDC, 0, 0, FrameWidth, FrameHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, previous);
    DeleteDC(source);
  } else {
    fillFrameArea(bitmap, 0, 0, FrameWidth, FrameHeight);
  }
  selectCurrentFrame();
  FrameCount += 1;
  markSequenceChanged();
  if (ActualView) {
    SendMessage(ActualView, WM_CREATE, 0, 0);
    InvalidateRect(ActualView, nullptr, TRUE);
  }
  renumberCycleSteps([c](int index) { return index > c ? index + 1 : index; });
  refreshFrameItems(FrameCount);
}
}  // namespace

void insertFrame() { insertAfterCurrent(false); }
void insertAndCopyFrame() { insertAfterCurrent(true); }

void removeFrame() {
  // The last frame is never removed: the store would be open and empty.
  if (FrameCount < 2) return;
  const int c = CurrentFrame;
  if (!promptModifiedFrames(c)) return;
  deleteFrameBitmap(FrameBitmaps[std::size_t(c)]);
  for (int i = c; i < FrameCount - 1; ++i) moveEntry(i, i + 1);
  clearEntry(FrameCount - 1);
  FrameCount -= 1;
  const int first = std::max(c, 1);
  renumberCycleSteps([first](int index) { return index >= first ? index - 1 : index; });
  if (c == FrameCount) CurrentFrame = FrameCount - 1;
  // The undo copy holds the removed frame: undoing now would paint it over
  // the frame that took its place.
  greyUndo();
  selectCurrentFrame();
  markSequenceChanged();
  relayoutViews();
  refreshFrameItems(FrameCount);
}

void swapFrame() {
  if (FrameCount < 2 || !roomForAnotherFrame()) return;
  PendingFrameMove = SwapPending;
  refreshFrameItems(FrameCount);
}

void moveFrame() {
  if (FrameCount < 2 || !roomForAnotherFrame()) return;
  PendingFrameMove = MovePending;
  refreshFrameItems(FrameCount);
}

void completeFrameMove(int target) {
  const int c = CurrentFrame;
  const int t = target;
  if (PendingFrameMove == 0 || t == c || t < 0 || t >= FrameCount) return;
  const int scratch = FrameCount;
  FrameBitmaps[std::size_t(scratch)] = FrameBitmaps[std::size_t(c)];
  FrameRecords[std::size_t(scratch)] = FrameRecords[std::size_t(c)];
  if (PendingFrameMove == MovePending) {
    if (t < c)
      for (int i = c; i > t; --i) moveEntry(i, i - 1);
    else
      for (int i = c; i < t; ++i) moveEntry(i, i + 1);
  } else {
    moveEntry(c, t);
  }
  moveEntry(t, scratch);
  clearEntry(scratch);
  markSequenceChanged();
  PendingFrameMove = 0;
}
