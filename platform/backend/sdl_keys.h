// Host keys to virtual keys.
#pragma once

#include <SDL.h>

namespace w16::backend {

// 0 when the key has no virtual key.
int virtualKeyForSdl(SDL_Keycode key);

}  // namespace w16::backend
