// w16 KERNEL: drives and paths, files, global memory, instances, program
// entry, starting programs, resources, formatting and chance.
#pragma once

#include <w16/types.h>

// Each program defines WinMain; the platform's main() calls it with the
// classic command line (the arguments joined by blanks, unparsed).
int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
