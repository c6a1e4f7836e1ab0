// The paint editor: the zoomed canvas "Editor" (EDITWIND), the actual-size
// view "Show" (SHOWBM), the colour bar "Farben" (FARBENWND) and its colour
// dialogs, the drawing tools, the transforms and the text tool.
#pragma once

#include <w16/w16.h>

// ---- Canvas ----

// ---- Actual-size view ----

// ---- Colour bar and colour dialogs ----

// ---- Drawing tools ----

// ---- Transforms ----

// ---- Text tool ----
