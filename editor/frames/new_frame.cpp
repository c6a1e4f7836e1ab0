// New Frame and its dialog NEWDLG (NEUPROC): a one-frame store of the
// chosen name, size and colour mode.
#include <algorithm>
#include <cstring>

#include "editor/frames/frame_store_edit.h"
#include "editor/frames/frames.h"
#include "editor/paint/paint.h"
#include "editor/shell/shell.h"

namespace {
// Asks for a name, size and colour mode, then replaces the whole store with one blank frame.
// NEUPROC hands openDialog and takeInput to okCancelDialog; takeInput writes Choice only after its
// checks pass, and newFrame reads it once the dialog has ended with 1. The old store is cleared
// only after queryDiscard agrees, and the new size must be set before any bitmap is made.
constexpr int NameEdit = 101;
constexpr int WidthEdit = 211;
constexpr int HeightEdit = 212;
constexpr int TwoColours = 222;
constexpr int SixteenColours = 223;
constexpr int ManyColours = 224;

// What the dialog hands to New Frame.
struct NewFrameChoice {
  char name[PathBufferSize];
  int width;
  int height;
  int colours;
};
NewFrameChoice Choice;

// The size of the clipboard's bitmap, when it holds one.
bool clipboardBitmapSize(HWND owner, int& width, int& height) {
  // On failure width and height stay as they were, so the caller's defaults survive.
  if (!OpenClipboard(owner)) return false;
  bool found = false;
  if (IsClipboardFormatAvailable(CF_BITMAP)) {
    // The clipboard owns this handle; it is only measured here, before CloseClipboard, and not
    // deleted.
    HBITMAP bitmap = handle_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    BITMAP info{};
    if (bitmap && GetObject(bitmap, sizeof info, &info)) {
      width = info.bmWidth;
      height = info.bmHeight;
      found = true;
    }
  }
  CloseClipboard();
  return found;
}

void enableColourButtons(HWND dialog) {
  // A mode with more colours than the display has cannot be chosen: at 16 colours only the last
  // button is disabled.
  EnableWindow(GetDlgItem(dialog, SixteenColours), DisplayColours > 2);
  EnableWindow(GetDlgItem(dialog, ManyColours), DisplayColours > 16);
}

void openDialog(HWND dialog) {
  int width = 100, height = 100;
  if (clipboardBitmapSize(dialog, width, height)) {
    width = std::min(width, MaxFrameWidth);
    height = std::min(height, MaxFrameHeight);
  }
  SetDlgItemInt(dialog, WidthEdit, UINT(width), FALSE);
  SetDlgItemInt(dialog, HeightEdit, UINT(height), FALSE);
  SendDlgItemMessage(dialog, NameEdit, EM_LIMITTEXT, 64, 0);
  enableColourButtons(dialog);
  // Any display other than 2 or 256 colours starts on the 16-colour button.
  const int checked = DisplayColours == 2 ? TwoColours : DisplayColours == 256 ? ManyColours : SixteenColours;
  // Clears every button in the id range and checks one, so the three ids must stay consecutive.
  CheckRadioButton(dialog, TwoColours, ManyColours, checked);
}

// The dialog's input into Choice; false (after a beep) when it cannot be used.
bool takeInput(HWND dialog) {
  char name[40] = {};
  GetDlgItemText(dialog, NameEdit, name, sizeof name);
  if (std::strpbrk(name, "*?")) return false;
  // Text that is not a number reads as 0, which the lower bound of 8 then refuses.
  const int width = int(GetDlgItemInt(dialog, WidthEdit, nullptr, FALSE));
  const int height = int(GetDlgItemInt(dialog, HeightEdit, nullptr, FALSE));
  if (width < 8 || width > MaxFrameWidth || height < 8 || height > MaxFrameHeight) return false;
  // A backslash or colon means the user gave a path, so the current folder is not put in front.
  if (std::strpbrk(name, "\\:")) {
    std::strcpy(Choice.name, name);
    upperCasePath(Choice.name);
  } else if (!nameInCurrentFolder(Choice.name, name)) {
    // Folder and name together would not fit a frame record.
    return false;
  }
  Choice.width = width;
  Choice.height = height;
  Choice.colours = IsDlgButtonChecked(dialog, TwoColours)       ? 2
                   : IsDlgButtonChecked(dialog, SixteenColours) ? 16
                                                                : 256;
  return true;
}
}  // namespace

BOOL NEUPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return okCancelDialog(dialog, message, wParam, openDialog, takeInput);
}

void newFrame() {
  if (DialogBox(EditorInstance, "NEWDLG", MainWindow, NEUPROC) != 1) return;
  if (!queryDiscard()) return;
  clearFrameStore();
  std::strcpy(FrameRecords[0].fileName, Choice.name);
  FrameWidth = Choice.width;
  FrameHeight = Choice.height;
  // An existing palette is kept when the colour mode stays the same.
  if (Choice.colours != ColourMode || !CurrentPalette) {
    ColourMode = Choice.colours;
    buildPalette();
  }
  FrameCount = 1;
  CurrentFrame = 0;
  if (ProgramHooks.frameStoreStarted) ProgramHooks.frameStoreStarted();
  FrameBitmaps[0] = newFrameBitmap();
  // The undo copy needs the same size as the frame, so it is made anew here.
  UndoBitmap = newFrameBitmap();
  fillFrameArea(FrameBitmaps[0], 0, 0, FrameWidth, FrameHeight);
  FrameRecords[0].frameSaved = 0;
  // While no sequence is defined, markSequenceChanged does nothing.
  Sequence.sequenceDefined = 0;
  refreshAnimationItems();
  ScrollX = ScrollY = 0;
  relayoutViews();
  showViews(1);
}
