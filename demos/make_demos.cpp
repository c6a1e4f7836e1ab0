// Draws the demonstration sequences into the current folder, at build time.
// Runs headless; exits with 1 when any file could not be written.
#include <cstdio>

#include "demos/demo_output.h"
#include "demos/demos.h"

int main() {
  startDemoOutput();
  bool ok = true;
  ok = makeIntro() && ok;
  ok = makeWkvelu() && ok;
  ok = makeBall() && ok;
  ok = makeTrolley() && ok;
  endDemoOutput();
  if (!ok) std::fprintf(stderr, "make_demos: not every demonstration was written\n");
  return ok ? 0 : 1;
}
