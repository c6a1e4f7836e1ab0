// The animation window's system menu: what is enabled, what is gray, and
// the player's own items.
#include "engine/window_parts.h"

// The window system has no menus yet: the commands still arrive as system
// commands, and there are no items to set.
void setUpSystemMenu(HWND) {}
void showMinimisedMenu(HWND, bool) {}
