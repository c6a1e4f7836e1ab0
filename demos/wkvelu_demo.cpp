#include "demos/demos.h"
bool makeWkvelu() { return true; }
