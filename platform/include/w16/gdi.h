// w16 GDI: display and palettes, bitmaps and DCs, raster operations, DIBs,
// regions, drawing, fonts and text.
#pragma once

#include <w16/types.h>
#include <w16/gdi_text.h>
