// Moving and sizing windows with the mouse or keys, and pressing the
// caption buttons.
#pragma once

#include "user/window_internal.h"

namespace w16::user {

// Follows the mouse (a drag frame on the screen) until the button is
// released or Escape cancels; hit says which part moves (HTCAPTION moves).
void trackMoveOrSize(HWND hwnd, LRESULT hit, bool byMouse);
// Shows the button pressed while the mouse holds it; true when released on it.
bool trackCaptionButton(HWND hwnd, LRESULT hit);

}  // namespace w16::user
