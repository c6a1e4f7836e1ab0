// Inside the frame list: the pieces its commands share.
#pragma once

#include <w16/w16.h>

#include "seqfile/seqfile.h"

// Whether a frame file name holds the frame-number pattern "%D" (or "%d").
bool holdsFrameNumber(const char* name);
// Paths are kept in upper case (Windows-ANSI letters included).
void upperCasePath(char* path);
// The current folder, when it has at most `limit` characters, followed by
// "\" and name, upper case, into destination (PathBufferSize bytes). False,
// and nothing written, when the folder is longer or the whole does not fit.
bool nameInCurrentFolder(char* destination, const char* name, int limit = 48);
// The default name of a new frame: the current folder and "\FRAME%D.BMP";
// the current drive's root when the folder is too long for the record.
void defaultFrameName(char* destination);

// Clears sequenceSaved when the sequence is defined (frames added, removed, moved).
void markSequenceChanged();
// The bitmap of a frame-sized new frame, not yet filled.
HBITMAP newFrameBitmap();
// Deletes a frame bitmap, releasing it from FrameDC first.
void deleteFrameBitmap(HBITMAP bitmap);
// Greys Undo: the undo copy no longer belongs to the current frame.
void greyUndo();
// Selects the current frame into FrameDC.
void selectCurrentFrame();

// At MaxEditorFrames frames the commands that need the scratch entry
// refuse with a message box; true when there is room.
bool roomForAnotherFrame();

// Shows the wait cursor for a long piece of work; the previous cursor comes
// back at restore() or at the end of the scope.
class FrameWorkCursor {
 public:
  FrameWorkCursor();
  ~FrameWorkCursor() { restore(); }
  FrameWorkCursor(const FrameWorkCursor&) = delete;
  FrameWorkCursor& operator=(const FrameWorkCursor&) = delete;
  void restore();

 private:
  HCURSOR previous_ = nullptr;
  bool shown_ = false;
};

// A DOS path that can be opened (the overwrite questions).
bool fileCanBeOpened(const char* path);

// The procedure of a frame list dialog with OK and Cancel: open fills it in
// on WM_INITDIALOG; OK ends it with 1 once take accepts what it holds (a
// beep, and the dialog stays, when not); Cancel ends it with 0.
BOOL okCancelDialog(HWND dialog, UINT message, WPARAM wParam, void (*open)(HWND), bool (*take)(HWND));
