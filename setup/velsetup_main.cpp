// VELSETUP, the installer: copies the suite from its disks and makes the
// desktop's group for it.
#include <w16/w16.h>

#include "setup/setup.h"

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR, int) {
  return setupMain(hInstance, hPrevInstance);
}
