// Names, bitmaps, the sequence's modification flag and the limit of the
// store, shared by the frame list's commands.
#include "editor/frames/frame_store_edit.h"

#include <cstring>

#include "editor/frames/frames.h"
#include "editor/shell/shell.h"

// Gives the frame commands their common checks and small steps. nameInCurrentFolder joins folder,
// backslash and name in upper case, and defaultFrameName falls back to the drive's root when that
// fails. Bitmaps take their size from FrameWidth and FrameHeight and share one FrameDC, so
// deleteFrameBitmap empties it and selectCurrentFrame fills it again. okCancelDialog runs a dialog
// through two callbacks, one that fills it and one that accepts or refuses its input.
bool holdsFrameNumber(const char* name) {
  for (const char* c = name; c[0] && c[1]; ++c)
    if (c[0] == '%' && (c[1] == 'D' || c[1] == 'd')) return true;
  return false;
}

void upperCasePath(char* path) {
  for (unsigned char* c = reinterpret_cast<unsigned char*>(path); *c; ++c) {
    // 0xF7 is the division sign, not a letter; lowering it by 0x20 would turn it into the
    // multiplication sign.
    if ((*c >= 'a' && *c <= 'z') || (*c >= 0xE0 && *c <= 0xFE && *c != 0xF7))
      *c = static_cast<unsigned char>(*c - 0x20);
    else if (*c == 0x9A || *c == 0x9C || *c == 0x9E)
      *c = static_cast<unsigned char>(*c - 0x10);
    else if (*c == 0xFF)
      *c = 0x9F;
  }
}

bool nameInCurrentFolder(char* destination, const char* name, int limit) {
  char folder[PathBufferSize];
  // The extra byte is for the terminator. limit must stay below PathBufferSize, the size of
  // folder.
  if (!_getcwd(folder, limit + 1)) return false;
  std::size_t length = std::strlen(folder);
  // The root comes as "C:\"; its name joins without a second backslash.
  if (length > 0 && folder[length - 1] == '\\') folder[--length] = '\0';
  // Counts the backslash; >= keeps a byte for the terminator. 48 + 1 + 11 characters need 61
  // bytes.
  if (length + 1 + std::strlen(name) >= std::size_t(PathBufferSize)) return false;
  std::strcpy(destination, folder);
  std::strcat(destination, "\\");
  std::strcat(destination, name);
  upperCasePath(destination);
  return true;
}

void defaultFrameName(char* destination) {
  static constexpr char Name[] = "FRAME%D.BMP";
  if (nameInCurrentFolder(destination, Name)) return;
  // Cut to 48 characters the folder would name another one; its drive's
  // root is at least a folder the user chose.
  char drive[] = "C:\\";
  // _getdrive counts from 1 for A, so 3 gives 'C'.
  drive[0] = char('A' + _getdrive() - 1);
  std::strcpy(destination, drive);
  std::strcat(destination, Name);
}

void markSequenceChanged() {
  if (Sequence.sequenceDefined) Sequence.sequenceSaved = 0;
}

HBITMAP newFrameBitmap() { return CreateCompatibleBitmap(FrameDC, FrameWidth, FrameHeight); }

void deleteFrameBitmap(HBITMAP bitmap) {
  if (!bitmap) return;
  // GDI cannot delete a bitmap that is still selected into a DC.
  SelectObject(FrameDC, FramePlaceholder);
  DeleteObject(bitmap);
}

void greyUndo() {
  if (!MainWindow) return;
  EnableMenuItem(GetMenu(MainWindow), IDM_UNDO, MF_BYCOMMAND | MF_GRAYED);
  DrawMenuBar(MainWindow);
}

void selectCurrentFrame() {
  if (CurrentFrame >= 0 && CurrentFrame < FrameCount && FrameBitmaps[std::size_t(CurrentFrame)])
    SelectObject(FrameDC, FrameBitmaps[std::size_t(CurrentFrame)]);
}

bool roomForAnotherFrame() {
  // Below the limit, index FrameCount is still a free entry, which completeFrameMove uses as
  // scratch.
  if (FrameCount < MaxEditorFrames) return true;
  MessageBox(MainWindow, "No room for another frame: a sequence holds at most 219 frames.", "Error",
             MB_OK | MB_ICONEXCLAMATION);
  return false;
}

FrameWorkCursor::FrameWorkCursor() {
  if (!WaitCursor) return;
  // The previous cursor may be null, so shown_ records separately that there is one to put back.
  previous_ = SetCursor(WaitCursor);
  shown_ = true;
}

void FrameWorkCursor::restore() {
  if (shown_) SetCursor(previous_);
  shown_ = false;
}

bool fileCanBeOpened(const char* path) {
  HFILE file = _lopen(path, OF_READ);
  if (file == HFILE_ERROR) return false;
  _lclose(file);
  return true;
}

BOOL okCancelDialog(HWND dialog, UINT message, WPARAM wParam, void (*open)(HWND), bool (*take)(HWND)) {
  switch (message) {
    case WM_INITDIALOG:
      open(dialog);
      return TRUE;
    case WM_COMMAND:
      if (wParam == IDOK) {
        if (take(dialog))
          EndDialog(dialog, 1);
        else
          MessageBeep(0);
        return TRUE;
      }
      if (wParam == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}
