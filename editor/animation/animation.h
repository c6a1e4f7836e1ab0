// The animation definition: the window and motion settings (SETFENPAR,
// SETANIPAR) with the preview, the frame offsets (SETOFFSET) and the cycle
// editor (ABLAUF, ROLLE, ZUSOPTION).
#pragma once

#include <w16/w16.h>

// ---- Window and motion settings, preview ----

// ---- Frame offsets ----

// ---- Cycle editor ----
