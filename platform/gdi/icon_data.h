// Icons and cursors: an AND mask and an XOR image, as the window manager's
// resource loader builds them from .ico and .cur data.
#pragma once

#include "gdi/gdi_internal.h"

namespace w16::gdi {

struct IconData {
  Surface andMask;   // 1 bit: 1 keeps the screen, 0 clears it
  Surface xorImage;  // 1 bit or the display's format: XORed over the result
  POINT hotSpot{};   // cursors
  bool cursor = false;
};

HICON addIcon(IconData icon);
HCURSOR addCursor(IconData cursor);
const IconData* findIcon(HICON icon);
const IconData* findCursor(HCURSOR cursor);
// Draws an icon or cursor image with its top-left at a logical position.
void drawIconImage(HDC dc, int x, int y, const IconData& icon);

}  // namespace w16::gdi
