#include "demos/demos.h"
bool makeTrolley() { return true; }
