// Placeholder until the program is built.
#include <cstdio>

#include <w16/kernel.h>

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  std::puts("VELUMO: not built yet");
  return 0;
}
