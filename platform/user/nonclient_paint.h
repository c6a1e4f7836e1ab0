// Drawing the classic frame, caption and caption buttons.
#pragma once

#include "user/window_internal.h"

namespace w16::user {

// Fills a rectangle of a DC with a colour.
void fillColour(HDC dc, const RECT& r, COLORREF colour);
// A caption button (HTMINBUTTON or HTMAXBUTTON), up or pressed.
void paintCaptionButton(HWND hwnd, LRESULT hit, bool pressed);
// The system-menu box, inverted while its menu is open.
void paintSystemMenuBox(HWND hwnd, bool open);

}  // namespace w16::user
