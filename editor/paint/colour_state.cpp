// The colour bar's module-wide state.
#include "editor/paint/paint.h"

// Each slot starts with its own number as palette index, so FillSlot 15 matches FillColour 15.
std::array<int, ColourSlotCount> ColourSlots = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
int CurrentSlot = 0;
int FillSlot = ColourSlotCount - 1;
int CurrentColour = 0;
int FillColour = ColourSlotCount - 1;
HBRUSH CurrentBrush;
HPEN CurrentPen;
HBRUSH FillBrush;
