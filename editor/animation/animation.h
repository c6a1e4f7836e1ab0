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
// DialogParameter when FENSTER's "More..." opens BEWEGUNG ("Run..." disabled).
constexpr int MoreMotionParameter = 66;

// ---- Frame offsets ----

BOOL SETOFFSET(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Cycle editor ----

BOOL ABLAUF(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ROLLE(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
