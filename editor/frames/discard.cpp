// The questions before open work is replaced or the program ends: the Save
// Modifications dialog EXIT and the question per modified frame.
#include <cstring>

#include "editor/frames/frame_store_edit.h"
#include "editor/frames/frames.h"
#include "editor/shell/shell.h"

namespace {
constexpr int SequenceBox = 951;
constexpr int FramesBox = 952;
constexpr int AskEachBox = 953;

// PathBuffer as it was, back at the end of the scope.
class KeptPath {
 public:
  KeptPath() { std::memcpy(kept_, PathBuffer, sizeof kept_); }
  ~KeptPath() { std::memcpy(PathBuffer, kept_, sizeof kept_); }
  KeptPath(const KeptPath&) = delete;
  KeptPath& operator=(const KeptPath&) = delete;

 private:
  char kept_[PathBufferSize];
};

int modifiedFrameCount() {
  int count = 0;
  for (int i = 0; i < FrameCount; ++i) count += FrameRecords[std::size_t(i)].frameSaved == 0;
  return count;
}

// Resolves and writes one frame; 1 when written.
int saveFrame(int index) {
  resolveFramePath(PathBuffer, PathBufferSize, FrameRecords[std::size_t(index)].fileName, index);
  return writeFrameFile(index);
}

void openExitDialog(HWND dialog) {
  if (!Sequence.sequenceDefined) {
    EnableWindow(GetDlgItem(dialog, SequenceBox), FALSE);
    Sequence.sequenceSaved = 1;
  }
  CheckDlgButton(dialog, SequenceBox, Sequence.sequenceSaved == 0);
  const int modified = modifiedFrameCount();
  CheckDlgButton(dialog, FramesBox, modified > 0);
  if (modified == 0) EnableWindow(GetDlgItem(dialog, AskEachBox), FALSE);
  if (Sequence.sequenceSaved == 1 && modified < 2) EndDialog(dialog, 1);
}

void toggleFrames(HWND dialog) {
  const bool checked = !IsDlgButtonChecked(dialog, FramesBox);
  CheckDlgButton(dialog, FramesBox, checked);
  if (!checked) CheckDlgButton(dialog, AskEachBox, 0);
  if (modifiedFrameCount() > 0) EnableWindow(GetDlgItem(dialog, AskEachBox), checked);
}

// OK: saves what the dialog chose. A sequence that could not be written
// keeps the dialog open (its message has been shown), so nothing is given
// up without the user seeing it.
void saveChosen(HWND dialog) {
  KeptPath kept;
  if (IsDlgButtonChecked(dialog, SequenceBox)) {
    std::memcpy(PathBuffer, SequenceFileName, PathBufferSize);
    if (!saveSequence()) return;
  }
  if (!IsDlgButtonChecked(dialog, AskEachBox)) {
    const bool saveFrames = IsDlgButtonChecked(dialog, FramesBox);
    for (int i = 0; i < FrameCount; ++i) {
      FrameRecord& record = FrameRecords[std::size_t(i)];
      if (record.frameSaved) continue;
      // A frame that could not be written stays modified and is asked about next.
      if (saveFrames)
        saveFrame(i);
      else
        record.frameSaved = 1;
    }
  }
  EndDialog(dialog, 1);
}

void paintQuestionIcon(HWND dialog) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(dialog, &paint);
  RECT client;
  GetClientRect(dialog, &client);
  DrawIcon(dc, client.right / 16, client.bottom / 6, LoadIcon(nullptr, IDI_QUESTION));
  EndPaint(dialog, &paint);
}
}  // namespace

BOOL EXIT(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      openExitDialog(dialog);
      return TRUE;
    case WM_PAINT:
      paintQuestionIcon(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (wParam) {
        case FramesBox:
          toggleFrames(dialog);
          return TRUE;
        case IDOK:
          saveChosen(dialog);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

int queryDiscard() {
  int result = 1;
  if (FrameCount > 1 || Sequence.sequenceDefined)
    result = DialogBox(EditorInstance, "EXIT", MainWindow, EXIT) == 1;
  if (result && !promptModifiedFrames(-1)) result = 0;
  return result;
}

int promptModifiedFrames(int index) {
  if (FrameCount == 0) return 1;
  KeptPath kept;
  for (int i = 0; i < FrameCount; ++i) {
    if ((index != -1 && i != index) || FrameRecords[std::size_t(i)].frameSaved) continue;
    // A failed write asks again: the frame is given up only by No.
    for (;;) {
      resolveFramePath(PathBuffer, PathBufferSize, FrameRecords[std::size_t(i)].fileName, i);
      char question[64];
      wsprintf(question, sizeof question, "Frame %d has been modified !  Save changes ?", i);
      const int answer = MessageBox(MainWindow, question, PathBuffer, MB_YESNOCANCEL | MB_ICONQUESTION);
      if (answer == IDCANCEL) return 0;
      if (answer != IDYES || writeFrameFile(i)) break;
    }
  }
  return 1;
}
