// The player's start-up: finding the sequence file, the drawing surfaces,
// the animation window in normal or screen-saver placement, the message
// loop, the clean-up and the end action.
#pragma once

#include <w16/w16.h>

#include "seqfile/sequence_format.h"

// ---- State ----

extern i16 ScreenWidth;  // display size; in screen-saver mode one more each after the window exists
extern i16 ScreenHeight;
extern HCURSOR ArrowCursor;
extern HOOKPROC JournalHook;  // the hook HOOKFKT goes before; installed only in screen-saver mode
extern BOOL JournalHookInstalled;
extern DWORD IdleTicks;  // animation ticks without input (screen saver)
extern DWORD IdleLimit;

// ---- Operations ----

int playerMain(HINSTANCE instance, HINSTANCE previous, const char* commandLine);

// The sequence to play into PathBuffer: the whole command line when that file
// opens (63 characters at most), else the first "*.ANS" of the current folder.
bool findSequenceFile(const char* commandLine);
// FrameDC, SaveUnderDC with their placeholders, ScreenWidth/Height, DisplayColours, MaxFrameHeight.
void prepareDrawingSurfaces();
bool registerAnimationClass(HINSTANCE instance);
// The window for the sequence's mode (screenSaver in playFlags), shown.
HWND createPlayerWindow(HINSTANCE instance);
int runMessageLoop();
void cleanUpPlayer();

// Normal placement: x (or y) for a client extent on a screen extent, from one
// random number 0..32767; in the upper-left half of the free space.
int normalWindowPosition(int screenExtent, int clientExtent, int random);

// The end action: starts nextFile when playFlags asks for it.
using ProgramStarter = UINT (*)(LPCSTR commandLine, UINT show);
void performEndAction(ProgramStarter start = WinExec);
// Where the program's own name starts in nextFile (without its folder).
int programNameStart(const char* nextFile);

// The journal-record hook of the screen saver.
LRESULT HOOKFKT(int code, WPARAM wParam, LPARAM lParam);
