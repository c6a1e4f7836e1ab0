// Draws the demonstration sequences into the current folder, at build time.
// Runs headless; exits with 1 when any file could not be written. With the
// argument WIDE it writes only the measuring sequence.
#include <cstdio>
#include <cstring>

#include "demos/demo_output.h"
#include "demos/demos.h"

int main(int argc, char** argv) {
  startDemoOutput();
  bool ok = true;
  if (argc > 1 && std::strcmp(argv[1], "WIDE") == 0) {
    ok = makeWide();
    endDemoOutput();
    return ok ? 0 : 1;
  }
  ok = makeIntro() && ok;
  ok = makeWkvelu() && ok;
  ok = makeBall() && ok;
  ok = makeTrolley() && ok;
  endDemoOutput();
  if (!ok) std::fprintf(stderr, "make_demos: not every demonstration was written\n");
  return ok ? 0 : 1;
}
