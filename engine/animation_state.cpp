// The animation window's state (one window per program) and the program setting.
#include "engine/engine.h"

// Holds the state that the tick, paint and drawing code share. resetAnimationState sets the
// positions and leaves the rest to resetCycleState; both copy from Sequence, which must be filled
// in first.
HWND AnimationWindow;
// Above 0 while running, 0 when stopped, -1 while information holds it.
int AnimTimer = 0;
RECT AnimationRect{};
i16 ShownFrame = 0;
i16 FrameStep = 1;
i16 PosX = 0, PosY = 0;
i16 DrawnX = 0, DrawnY = 0;
i16 MoveX = 0, MoveY = 0;
i16 CycleCountdown = 0;
i16 MotionCountdown = 0;
BOOL PrevIntegrated = FALSE;
BOOL MenuOpen = FALSE;

WORD StepIndex = 0;
const CycleStep* CycleSteps = nullptr;
const CycleStep* CurrentStep = nullptr;
HGLOBAL StepCounters;

HDC BufferDC;
HBITMAP AnimationBuffer;
HDC MaskDC;
HBITMAP MaskBitmap;
HBRUSH BackgroundBrush;

EngineHooks EngineProgramHooks;

namespace {
EngineProgram Program = EngineProgram::Player;
}

void useEngineProgram(EngineProgram program) { Program = program; }
EngineProgram engineProgram() { return Program; }

void resetAnimationState() {
  PosX = DrawnX = Sequence.startX;
  PosY = DrawnY = Sequence.startY;
  PrevIntegrated = FALSE;
  MenuOpen = FALSE;
  resetCycleState();
}

void resetCycleState() {
  // Only the variable is cleared; a running timer is not killed.
  AnimTimer = 0;
  ShownFrame = 0;
  FrameStep = 1;
  MoveX = Sequence.stepX;
  MoveY = Sequence.stepY;
  CycleCountdown = Sequence.cycleDelay;
  MotionCountdown = Sequence.motionDelay;
  StepIndex = 0;
  CurrentStep = nullptr;
}
