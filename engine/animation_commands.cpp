// What the animation window does on a tick, a mouse button, sizing, the
// system menu and the editor's changed motion settings.
#include <cstdlib>

#include "engine/window_parts.h"

namespace {

// Turns the animation window's messages into changes of timer, motion and window state. With
// leftButtonStops at 1 the timer drives animationTick and a held button pauses the preview;
// otherwise each press makes one tick. A locked cycle program takes over the ticks, and presses
// then advance it instead of pausing. In the preview, the editor's main window is disabled while
// the animation is open and enabled again when it is minimised or closed.
bool stopMode() { return Sequence.leftButtonStops == 1; }
bool cycleProgramRunning() { return cycleProgramLocked(); }

// The player's timer keeps running in screen-saver mode.
bool timerStopsHere() { return isEditorPreview() || !SaverMode; }

void minimise(HWND hwnd) {
  if (timerStopsHere()) stopAnimTimer(hwnd);
  unlockCycleProgram();
  showMinimisedMenu(hwnd, true);
  ShowWindow(hwnd, SW_MINIMIZE);
  if (HWND main = editorMainWindow()) {
    EnableWindow(main, TRUE);
    if (EngineProgramHooks.grayUndo) EngineProgramHooks.grayUndo();
    BringWindowToTop(main);
  }
}

void restore(HWND hwnd) {
  if (Sequence.playFlags & playFlag::useCycleProgram) {
    lockCycleProgram();
    // The program was unlocked on minimising, so a pointer from before may no longer hold; the
    // step is found again by its index.
    if (StepIndex < cycleStepCount()) CurrentStep = &CycleSteps[StepIndex];
  }
  ShowWindow(hwnd, SW_RESTORE);
  InvalidateRect(hwnd, nullptr, FALSE);
  if (HWND main = editorMainWindow()) EnableWindow(main, FALSE);
}

void close(HWND hwnd) {
  if (isEditorPreview()) {
    if (HWND main = editorMainWindow()) {
      // Enabled before the animation window is destroyed, because Windows cannot activate a
      // disabled window.
      EnableWindow(main, TRUE);
      BringWindowToTop(main);
    }
  } else {
    // A window closed by hand loads nothing and starts nothing afterwards.
    Sequence.playFlags &= BYTE(~(playFlag::useCycleProgram | playFlag::continueMode));
  }
  DestroyWindow(hwnd);
}

void information(HWND hwnd) {
  if (SaverMode && AnimTimer > 0) {
    KillTimer(hwnd, AnimationTimerId);
    // -1 marks a timer halted just for the dialog, so one that was already stopped at 0 is not
    // started afterwards.
    AnimTimer = -1;
  }
  if (EngineProgramHooks.aboutDialog) EngineProgramHooks.aboutDialog(hwnd);
  if (AnimTimer == -1) startAnimTimer(hwnd);
}

}  // namespace

void animationTick(HWND hwnd) {
  if (!isEditorPreview() && AnimTimer == 0 && stopMode()) KillTimer(hwnd, AnimationTimerId);
  if (cycleProgramLocked() && !IsIconic(hwnd)) {
    runCycleStep();
    return;
  }
  advanceFrameCycle();
  advanceMotion();
  drawShownFrame(hwnd, FALSE);
}

void pressButton(HWND hwnd) {
  if (!isEditorPreview()) {
    if (!stopMode()) animationTick(hwnd);
    return;
  }
  // The preview pauses while a button is held.
  if (stopMode() && !cycleProgramRunning()) {
    stopAnimTimer(hwnd);
  } else {
    animationTick(hwnd);
  }
}

void releaseButton(HWND hwnd) {
  // The test for 0 keeps a timer that is already running from being restarted.
  if (stopMode() && !cycleProgramRunning() && AnimTimer == 0) startAnimTimer(hwnd);
}

void sizeAnimation(HWND hwnd, WPARAM kind) {
  if (kind != SIZE_RESTORED) return;
  if (!stopMode()) {
    if (AnimTimer != 0 && timerStopsHere()) stopAnimTimer(hwnd);
  } else {
    startAnimTimer(hwnd);
  }
  if (ShownFrame >= FrameCount) ShownFrame = 0;
  showMinimisedMenu(hwnd, false);
}

bool systemCommand(HWND hwnd, WPARAM command) {
  switch (command) {
    case SC_MINIMIZE:
      minimise(hwnd);
      break;
    case SC_RESTORE:
      restore(hwnd);
      break;
    case SC_CLOSE:
      close(hwnd);
      break;
    case SC_MAXIMIZE:
      // The screen saver's; the player's normal window ignores it.
      if (isEditorPreview()) return false;
      break;
    case IDM_INFORMATION:
      if (isEditorPreview()) return false;
      information(hwnd);
      break;
    default:
      return false;
  }
  if (!isEditorPreview()) MenuOpen = FALSE;
  return true;
}

void applyMotionSettings(HWND hwnd) {
  if (!stopMode()) {
    stopAnimTimer(hwnd);
  } else {
    startAnimTimer(hwnd);
  }
  // Keeps the current direction: with MoveX at -3, a new stepX of 5 gives -5. A MoveX of zero or
  // more takes stepX with its own sign.
  MoveX = MoveX < 0 ? i16(-std::abs(Sequence.stepX)) : Sequence.stepX;
  MoveY = MoveY < 0 ? i16(-std::abs(Sequence.stepY)) : Sequence.stepY;
  CycleCountdown = Sequence.cycleDelay;
  MotionCountdown = Sequence.motionDelay;
}
