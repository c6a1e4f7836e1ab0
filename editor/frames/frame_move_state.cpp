// A swap or move waiting for its target frame.
#include "editor/frames/frames.h"

int PendingFrameMove = 0;
