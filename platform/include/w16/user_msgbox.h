// w16 USER message boxes and the beep.
#pragma once

#include <w16/types.h>
