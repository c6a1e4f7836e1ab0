// The canvas's mouse and rubber-figure state.
#include "editor/paint/paint.h"

POINT MouseCell;
POINT MousePixel;
POINT StartPoint;
POINT EndPoint;
HPEN RubberPen;
