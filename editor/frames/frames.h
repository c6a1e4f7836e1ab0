// The editor's frame list: the frame store's operations (new, open, add,
// replace, save, insert, copy, remove, swap, move, format), the questions
// before work is discarded, and the selection's clipboard.
#pragma once

#include <w16/w16.h>

#include "seqfile/seqfile.h"

// ---- Operations behind the menu commands ----

void newFrame();
void openFrame();
void addFrame();
void replaceFrame();
void saveFrameAs();
void saveAllFrames();
void openSequence();
void saveSequenceAs();
void insertFrame();
void insertAndCopyFrame();
void removeFrame();
void swapFrame();
void moveFrame();
void formatFrames();
// Whether work may be discarded (asks about modified frames and sequence).
int queryDiscard();
// Asks about one modified frame, or every one with -1; 0 when the user cancelled.
int promptModifiedFrames(int index);
// Reduces the pixels of every frame to 2 or 16 colours (256-colour display).
void reduceFrameColours(int colours);

// The dialog procedures of NEWDLG, FORMAT and EXIT.
BOOL NEUPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL FORMAT(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL EXIT(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// 0 none; 1 a swap, 66 a move waits for its target frame.
extern int PendingFrameMove;
constexpr int SwapPending = 1;
constexpr int MovePending = 66;
// Carries out the pending swap or move with `target` as the other frame
// (the actual-size view then makes the target current).
void completeFrameMove(int target);

// The most frames a sequence holds in the editor: one entry of the store
// stays free as the scratch entry that adding and moving frames need.
constexpr int MaxEditorFrames = EditorFrameCapacity - 1;

// ---- The commands' work after their dialogs (also used by benchmarks) ----

// Open Sequence with the path in PathBuffer: asks before discarding, loads,
// refreshes the animation items. 1 when the sequence was loaded.
int openSequenceFile();
// Frame Format after its dialog: FrameWidth and FrameHeight hold the new
// size, colours the new colour count (negative: scale the pictures).
void changeFrameFormat(int oldWidth, int oldHeight, int colours);

// ---- Selection and clipboard ----

void cutArea();      // Cut: the selected area to the clipboard, then cleared
void copyArea();     // Copy: the selected area to the clipboard
void pasteBitmap();  // Paste: the clipboard's bitmap placed with the mouse

// The box being placed (frame pixels) and where the mouse holds it.
extern int PasteWidth;
extern int PasteHeight;
extern int GrabX;
extern int GrabY;
// Starts placing a box of this size (DrawTool becomes ToolPastePlace); the
// grab point is its middle. Cut and Copy are greyed.
void startPastePlacement(int width, int height);
// The placement's share of the canvas's mouse handling while DrawTool is
// ToolPastePlace: a move without buttons, the left press, a drag step, the
// left release (FrameDC holds the current frame).
void pasteTrack(HWND canvas);
void pastePress(HWND canvas);
void pasteDrag(HDC dc);
void pasteRelease(HWND canvas);
// A copy of a bitmap in the frame's colours: each pixel the frame palette's
// entry that shows it, else the nearest entry. Null when it cannot be made.
HBITMAP frameColouredCopy(HBITMAP bitmap);
