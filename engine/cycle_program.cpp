// The cycle program interpreter: one step per tick, branches on the left
// button or on per-step counters, and what happens at the program's end.
#include <algorithm>

#include "engine/engine.h"

namespace {

int LockedStepCount = 0;

// The flag alone is not enough: without a program block or with a step count of 0, the cycle
// program functions do nothing.
bool usesCycleProgram() {
  return (Sequence.playFlags & playFlag::useCycleProgram) && CycleProgram && Sequence.stepCount;
}

// Counter branch of step i: taken counterLimit times in a row, then the
// step falls through once and the counter starts again.
bool counterBranches(int i, const CycleStep& step) {
  if (step.counterLimit == 0 || !StepCounters) return true;
  auto* counters = static_cast<BYTE*>(GlobalLock(StepCounters));
  if (!counters) return true;
  bool branch = counters[i] != 0;
  if (branch) {
    --counters[i];
  } else {
    counters[i] = step.counterLimit;
  }
  GlobalUnlock(StepCounters);
  return branch;
}

bool branchTaken(int i, const CycleStep& step) {
  switch (step.stepFlags & stepFlag::branchKind) {
    case branchKind::leftPressed:
      return leftButtonInWindow();
    case branchKind::leftNotPressed:
      return !leftButtonInWindow();
    case branchKind::counterBelow:
      return counterBranches(i, step);
    default:
      return false;
  }
}

bool isButtonBranch(const CycleStep& step) {
  BYTE kind = step.stepFlags & stepFlag::branchKind;
  return kind == branchKind::leftPressed || kind == branchKind::leftNotPressed;
}

// Relative moves wrap round the window as the automatic motion does.
void placeAxis(i16& pos, bool absolute, int value, int extent, int size) {
  if (absolute) {
    pos = i16(value);
    return;
  }
  // With extent 320 and size 32, a picture at 318 moved by 5 reaches 323 and comes back in from
  // the left at -32.
  pos = i16(pos + value);
  if (pos > extent) pos = i16(-size);
  if (pos < -size) pos = i16(extent);
}

// The program ran past its last step. Returns whether it goes on from step 0.
bool endOfProgram() {
  bool closeAtEnd = Sequence.playFlags & playFlag::closeAtEnd;
  if (engineProgram() == EngineProgram::Player) {
    BYTE mode = Sequence.playFlags & playFlag::continueMode;
    if (mode == continueMode::maintainWindow) {
      // Posted, not sent: the new sequence replaces the step block, so that must wait until
      // runCycleStep has returned.
      PostMessage(AnimationWindow, WM_NEXTSAMEWINDOW, 0, 0);
      return false;
    }
    if (mode == continueMode::newWindow) {
      PostMessage(AnimationWindow, WM_NEXTNEWWINDOW, 0, 0);
      return false;
    }
    // In saver mode closeAtEnd is passed over and the program starts again from step 0.
    if (closeAtEnd && !SaverMode) {
      DestroyWindow(AnimationWindow);
      return false;
    }
  } else if (closeAtEnd) {
    HWND main = EngineProgramHooks.mainWindow ? EngineProgramHooks.mainWindow() : HWND();
    // The main window is enabled and raised first, so that Windows can activate it when the
    // animation window goes.
    if (main) {
      EnableWindow(main, TRUE);
      BringWindowToTop(main);
    }
    DestroyWindow(AnimationWindow);
    return false;
  }
  StepIndex = 0;
  return true;
}

}  // namespace

bool cycleProgramLocked() { return CycleSteps != nullptr; }
int cycleStepCount() { return CycleSteps ? LockedStepCount : 0; }

void lockCycleProgram() {
  // A second call must not lock again, because unlockCycleProgram unlocks once.
  if (CycleSteps || !usesCycleProgram()) return;
  CycleSteps = static_cast<const CycleStep*>(GlobalLock(CycleProgram));
  // Never more steps than the block holds.
  LockedStepCount = std::min<int>(Sequence.stepCount, int(GlobalSize(CycleProgram) / sizeof(CycleStep)));
  // A non-null CycleSteps thus promises at least one step, which lets step 0 be read without
  // another check.
  if (CycleSteps && LockedStepCount <= 0) {
    GlobalUnlock(CycleProgram);
    CycleSteps = nullptr;
  }
}

void unlockCycleProgram() {
  if (CycleSteps) GlobalUnlock(CycleProgram);
  CycleSteps = nullptr;
  CurrentStep = nullptr;
  LockedStepCount = 0;
}

void freeStepCounters() {
  if (StepCounters) GlobalFree(StepCounters);
  StepCounters = nullptr;
}

void prepareCycleProgram() {
  if (!usesCycleProgram()) return;
  freeStepCounters();
  lockCycleProgram();
  if (!CycleSteps) return;
  const CycleStep& first = CycleSteps[0];
  // Only absolute coordinates are taken here. Relative ones are added when runCycleStep reaches
  // the step, and would otherwise count twice.
  if (first.stepFlags & stepFlag::absoluteX) PosX = first.x;
  if (first.stepFlags & stepFlag::absoluteY) PosY = first.y;
  ShownFrame = first.frameIndex;
  for (int i = 0; i < LockedStepCount; ++i) {
    // Counters are allocated at the first step that needs one; bytes of steps without a limit are
    // never read.
    if (CycleSteps[i].counterLimit == 0) continue;
    if (!StepCounters) StepCounters = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, LockedStepCount);
    if (!StepCounters) break;  // counter branches then always branch
    auto* counters = static_cast<BYTE*>(GlobalLock(StepCounters));
    counters[i] = CycleSteps[i].counterLimit;
    GlobalUnlock(StepCounters);
  }
}

void runCycleStep() {
  if (!CycleSteps) return;
  // The delay counts down only while leftButtonStops is 1. A delay of 2 then lets two calls pass
  // and the third moves on.
  if (CycleCountdown > 0 && Sequence.leftButtonStops == 1) {
    --CycleCountdown;
    return;
  }
  const WORD oldIndex = StepIndex;
  bool buttonBranch = false;
  // With no step shown yet, StepIndex is run as it stands. Otherwise the index moves on by one,
  // and a taken branch overrides that.
  if (CurrentStep) {
    const int current = int(CurrentStep - CycleSteps);
    StepIndex = WORD(StepIndex + 1);
    buttonBranch = isButtonBranch(*CurrentStep);
    if (branchTaken(current, *CurrentStep)) StepIndex = CurrentStep->branchTarget;
  }
  // A branch target beyond the last step ends the program too. On false the window may already be
  // destroyed, so nothing more is touched.
  if (StepIndex >= WORD(LockedStepCount) && !endOfProgram()) return;

  CurrentStep = &CycleSteps[StepIndex];
  const i16 oldFrame = ShownFrame;
  ShownFrame = CurrentStep->frameIndex;
  placeAxis(PosX, CurrentStep->stepFlags & stepFlag::absoluteX, CurrentStep->x, animationWidth(), FrameWidth);
  placeAxis(PosY, CurrentStep->stepFlags & stepFlag::absoluteY, CurrentStep->y, animationHeight(),
            FrameHeight);
  CycleCountdown = CurrentStep->delay;

  // Nothing is redrawn when the same step leaves frame and place unchanged. Clearing the countdown
  // keeps a step with a long delay from answering the button late.
  if (ShownFrame == oldFrame && PosX == DrawnX && PosY == DrawnY && StepIndex == oldIndex) {
    // Waiting on itself: test the button again on the next tick.
    if (buttonBranch) CycleCountdown = 0;
    return;
  }
  drawShownFrame(AnimationWindow, CurrentStep->stepFlags & stepFlag::integrate);
}
