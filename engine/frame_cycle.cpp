// One tick of the automatic frame cycle and motion, and the choice of the
// drawing method for the picture's new place.
#include "engine/engine.h"

namespace {

// Delays count only with "Stop"; with "Next Frame" every call is a step.
bool waitTick(i16& countdown) {
  if (countdown > 0 && Sequence.leftButtonStops == 1) {
    --countdown;
    return true;
  }
  return false;
}

// One axis of the motion: bounce off the edges or wrap round the window.
// Returns whether it bounced.
bool moveAxis(i16& pos, i16& move, int extent, int size) {
  pos = i16(pos + move);
  if (Sequence.solidBorder == 1) {
    if (pos + size >= extent || pos <= 0) {
      move = i16(-move);
      return true;
    }
    return false;
  }
  if (pos > extent) pos = i16(-size);
  if (pos < -size) pos = i16(extent);
  return false;
}

}  // namespace

void advanceFrameCycle() {
  if (waitTick(CycleCountdown)) return;
  CycleCountdown = Sequence.cycleDelay;
  ShownFrame = i16(ShownFrame + FrameStep);
  if (Sequence.repeatCycle == 0 && FrameCount > 1) {
    if (ShownFrame <= 0 || ShownFrame >= FrameCount - 1) {
      FrameStep = i16(-FrameStep);
      if (Sequence.toggleMovement == 1) {
        MoveX = i16(-MoveX);
        MoveY = i16(-MoveY);
      }
    }
  } else {
    if (ShownFrame >= FrameCount) ShownFrame = 0;
    if (ShownFrame < 0) ShownFrame = i16(FrameCount - 1);
  }
}

void advanceMotion() {
  if (waitTick(MotionCountdown)) return;
  MotionCountdown = Sequence.motionDelay;
  bool toggle = Sequence.toggleCycle == 1;
  if (moveAxis(PosX, MoveX, animationWidth(), FrameWidth) && toggle) FrameStep = i16(-FrameStep);
  if (moveAxis(PosY, MoveY, animationHeight(), FrameHeight) && toggle) FrameStep = i16(-FrameStep);
}

bool withinUnionMargin() {
  return PosX >= -UnionMargin && PosY >= -UnionMargin &&
         PosX + FrameWidth <= animationWidth() + UnionMargin &&
         PosY + FrameHeight <= animationHeight() + UnionMargin;
}

void drawShownFrame(HDC windowDC, BOOL integrate) {
  if (!Sequence.buildInMemory || !AnimationBuffer) {
    drawDirect(windowDC, ShownFrame, integrate);
  } else if (withinUnionMargin()) {
    drawBufferedUnion(windowDC, ShownFrame, integrate);
  } else {
    drawBufferedStrips(windowDC, ShownFrame, integrate);
  }
}
