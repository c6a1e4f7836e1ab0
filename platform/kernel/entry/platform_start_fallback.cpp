// Used only while no backend defines the platform's start and stop: this
// library is linked after the backend, so the backend's definitions win.
#include "kernel/entry/platform_start.h"

namespace w16 {

__attribute__((weak)) void startPlatform() {}
__attribute__((weak)) void stopPlatform(int) {}

}  // namespace w16
