#include "backend/display_loss.h"

#ifdef VELUMO_HOST_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>
#endif

namespace w16::backend {

#ifdef VELUMO_HOST_X11
namespace {

// Nothing of the program can run safely any more (every call would go to the
// dead connection; the display library's own handler ends through exit(),
// whose cleanup closes the host window on it), so no cleanup: the message.
int displayLost(Display*) {
  static const char message[] = "velumo: the connection to the display was lost\n";
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, message, sizeof message - 1);
  ::_exit(1);
  return 0;
}

}  // namespace

void endWhenDisplayLost(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) XSetIOErrorHandler(displayLost);
}
#else
void endWhenDisplayLost(SDL_Window*) {}
#endif

}  // namespace w16::backend
