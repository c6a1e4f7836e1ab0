#include "demos/demos.h"
bool makeIntro() { return true; }
