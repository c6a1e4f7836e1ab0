// When the host's display goes away under the program.
#pragma once

#include <SDL.h>

namespace w16::backend {

// Once the connection of the host window is lost (the display server ended
// or cut the program off) the program says so and ends at once, as any
// client of the display does: left to the video layer, closing the window
// would wait on the dead connection for ever, spinning.
void endWhenDisplayLost(SDL_Window* window);

}  // namespace w16::backend
