// The animation engine, shared by the editor's preview and the player: the
// animation window "Animation" (ANIMATION), its frame cycle and motion, the
// cycle program interpreter and the three ways of drawing a frame over the
// background. One animation window per program, so its state is module-wide.
#pragma once

#include <w16/w16.h>

#include <functional>

#include "seqfile/seqfile.h"

// ---- The per-program setting: where the preview and the player differ ----

enum class EngineProgram { Editor, Player };

// The editor's side; the player leaves these empty. Each is called only when set.
struct EngineHooks {
  std::function<HWND()> mainWindow;            // the editor's main window, or none
  std::function<void(bool)> grayPreviewItems;  // New, Open Frame, Open Sequence, Frame Format, Window
  std::function<void()> grayUndo;              // the preview borrowed UndoBitmap as save-under
  std::function<void()> blockDrag;             // the canvas ignores the release that closed the preview
  // The player's side.
  std::function<void(HWND)> aboutDialog;  // the About box owned by the window
  std::function<RECT()> animationArea;    // screen-saver mode: the area instead of the client rectangle
  // Screen-saver handling of WM_TIMER (idle counting), WM_QUERYOPEN, 1057 and
  // the system commands; true when handled, with the result.
  std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> saverMessage;
};

void useEngineProgram(EngineProgram program);
EngineProgram engineProgram();
extern EngineHooks EngineProgramHooks;

// ---- Animation window state ----

constexpr char AnimationClassName[] = "Animation";

// Private messages of the animation window.
constexpr UINT WM_APPLYMOTION = WM_USER + 1;  // editor: take over changed motion settings
constexpr UINT WM_NEXTSAMEWINDOW = 1031;      // player: continue with nextFile, keep the window
constexpr UINT WM_NEXTNEWWINDOW = 1032;       // player: continue with nextFile, resize the window
constexpr UINT WM_SAVEREND = 1057;            // player: end of screen-saver display

// System menu commands of the player.
constexpr WPARAM IDM_INFORMATION = 1632;
constexpr WPARAM IDM_PASSWORD = 1648;

constexpr UINT AnimationTimerId = 1;
constexpr UINT AnimationTimerMs = 10;
// A picture within this many pixels outside the window is drawn as one union.
constexpr int UnionMargin = 15;

extern HWND AnimationWindow;
extern int AnimTimer;  // 0 none, -1 suspended by a dialog (player), else running
extern RECT AnimationRect;
extern i16 ShownFrame;
extern i16 FrameStep;
extern i16 PosX, PosY;
extern i16 DrawnX, DrawnY;
extern i16 MoveX, MoveY;
extern i16 CycleCountdown;
extern i16 MotionCountdown;
extern BOOL PrevIntegrated;
extern BOOL MenuOpen;

// Cycle program: the locked block (null while unlocked), the step shown last
// (null: none) and one counter byte per step.
extern WORD StepIndex;
extern const CycleStep* CycleSteps;
extern const CycleStep* CurrentStep;
extern HGLOBAL StepCounters;

// Drawing surfaces of the window.
extern HDC BufferDC;
extern HBITMAP AnimationBuffer;
extern HDC MaskDC;
extern HBITMAP MaskBitmap;
extern HBRUSH BackgroundBrush;

inline int animationWidth() { return AnimationRect.right - AnimationRect.left; }
inline int animationHeight() { return AnimationRect.bottom - AnimationRect.top; }

// ---- Operations ----

// The window procedure of class "Animation".
LRESULT ANIMATION(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Drawing ShownFrame-style: frame f at PosX, PosY plus its offsets. The HDC
// forms draw into the given window DC; the HWND forms get the window's DC.
// A frame index outside the frame store draws nothing.
void drawBufferedUnion(HDC windowDC, int frame, BOOL integrate);
void drawBufferedStrips(HDC windowDC, int frame, BOOL integrate);
void drawDirect(HDC windowDC, int frame, BOOL integrate, BOOL repaint = FALSE);
void drawBufferedUnion(HWND window, int frame, BOOL integrate);
void drawBufferedStrips(HWND window, int frame, BOOL integrate);
void drawDirect(HWND window, int frame, BOOL integrate, BOOL repaint = FALSE);

// Saves the background under the picture's place (PosX, PosY) from `from`
// into the save-under surface; the picture counts as drawn there.
void saveBackgroundUnder(HDC from);

// The state as on creation, from the header (position, motion, countdowns,
// frame 0, no cycle step).
void resetAnimationState();
// The same without the position: after a next sequence in the same window.
void resetCycleState();
// One frame-cycle step and one motion step as a tick does them.
void advanceFrameCycle();
void advanceMotion();
// Draws ShownFrame at PosX, PosY by the method the buffer and the margin rule choose.
void drawShownFrame(HDC windowDC, BOOL integrate);
void drawShownFrame(HWND window, BOOL integrate);
// Whether the picture lies within the window widened by UnionMargin.
bool withinUnionMargin();

// Cycle program (useCycleProgram with steps).
void prepareCycleProgram();
void runCycleStep();
void lockCycleProgram();    // CycleSteps points at step 0 (CurrentStep stays)
void unlockCycleProgram();  // CurrentStep none, StepIndex kept
void freeStepCounters();
bool cycleProgramLocked();
int cycleStepCount();  // steps the block holds (0 without a program)

// Fills AnimationBuffer with the background colour and, for a picture
// background, draws the picture into it.
void prepareBackground();
// The colour backgroundColour names; `pictureColour` stands for -1.
COLORREF backgroundColour(COLORREF pictureColour);

// Whether the left button is down with the cursor in the client area (and,
// in the player, no menu of the window open).
bool leftButtonInWindow();
