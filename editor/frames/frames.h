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

// 0 none; 1 a swap, 66 a move waits for its target frame.
extern int PendingFrameMove;
// Carries out the pending swap or move with `target` as the other frame
// (the actual-size view then makes the target current).
void completeFrameMove(int target);
