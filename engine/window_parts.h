// Inside the engine: the pieces of the animation window procedure, one file each.
#pragma once

#include "engine/engine.h"

bool isEditorPreview();
HWND editorMainWindow();  // none in the player, or before the editor's main window exists

// Timer 1 of the window.
void startAnimTimer(HWND hwnd);
void stopAnimTimer(HWND hwnd);

LRESULT createAnimation(HWND hwnd);
void paintAnimation(HWND hwnd);
void destroyAnimation(HWND hwnd);
void animationTick(HWND hwnd);
void pressButton(HWND hwnd);
void releaseButton(HWND hwnd);
void sizeAnimation(HWND hwnd, WPARAM kind);
// False: the command goes to the default window procedure.
bool systemCommand(HWND hwnd, WPARAM command);
void applyMotionSettings(HWND hwnd);
void continueWithNextFile(HWND hwnd, UINT message);

// The window's own DC gets CurrentPalette and a white background.
void prepareWindowDC(HDC dc);
// A buffer of the window's size in BufferDC (with the palette at 256
// colours); false when it cannot be made.
bool createAnimationBuffer(HDC windowDC);
void deleteAnimationBuffer();
void replaceMaskBitmap();

// System menu of the window.
void setUpSystemMenu(HWND hwnd);
void showMinimisedMenu(HWND hwnd, bool minimised);
