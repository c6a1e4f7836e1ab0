// The animation definition: the window and motion settings (SETFENPAR,
// SETANIPAR) with the preview, the frame offsets (SETOFFSET) and the cycle
// editor (ABLAUF, ROLLE, ZUSOPTION).
#pragma once

#include <w16/w16.h>

// ---- Window and motion settings, preview ----

BOOL SETFENPAR(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SETANIPAR(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Opens the preview of the frame store (Run).
void startPreview();
// The preview was created or destroyed: an open BEWEGUNG's "Run..." button follows.
void previewCameOrWent();
// DialogParameter when FENSTER's "More..." opens BEWEGUNG ("Run..." disabled).
constexpr int MoreMotionParameter = 66;

// ---- Frame offsets ----

BOOL SETOFFSET(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Cycle editor ----

struct CycleStep;

// "Define Cycle" (always ends with 0), its two film strips and its keyboard
// hook, and "Additional Options" (1 on Ok, 0 on Cancel).
BOOL ABLAUF(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ROLLE(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT TASTATUR(int code, WPARAM wParam, LPARAM lParam);
BOOL ZUSOPTION(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Step-strip navigation by virtual key, posted by TASTATUR to the dialog.
constexpr UINT WM_CYCLEKEY = WM_USER + 7;

// Branch targets after a step was inserted (count already raised) or removed
// (count already lowered) behind pivot.
void fixBranchTargets(CycleStep* steps, int count, int pivot, bool inserting);

// The program being edited; the sequence gets it on OK.
extern HGLOBAL WorkSteps;
extern int WorkStepCount;
extern int SelectedFrame;
extern int SelectedStep;  // -1 = none
extern int FirstVisibleFrame;
extern int FirstVisibleStep;
extern int ThumbHeight;
extern int ThumbWidth;
extern int RedrawThumbnails;  // 0: the next strip paint moves only the selection
extern int TrackEdits;        // 0 while the dialog fills the fields itself
// The steps of one program stay addressable from one segment.
constexpr DWORD WorkStepsLimit = 0xFFFF;
