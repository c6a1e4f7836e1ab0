// The colour bar's module-wide state.
#include "editor/paint/paint.h"

int CurrentColour = 0;
