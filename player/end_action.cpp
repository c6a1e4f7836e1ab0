// Starting the program a sequence names when the player ends.
#include <cstring>

#include "player/player.h"
#include "seqfile/seqfile.h"

int programNameStart(const char* s) {
  const int n = int(strnlen(s, sizeof Sequence.nextFile));
  int dot = n - 1;
  for (int i = 0; i <= n - 2; ++i) {
    if (s[i] == '.') {
      dot = i;
      break;
    }
  }
  int k = dot;
  while (k > 0 && s[k - 1] != '\\' && s[k - 1] != ':') --k;
  return k > 0 ? k : 0;
}

void performEndAction(ProgramStarter start) {
  constexpr BYTE startsProgram = playFlag::useCycleProgram | continueMode::startProgram;
  if ((Sequence.playFlags & startsProgram) != startsProgram) return;
  char s[sizeof Sequence.nextFile + 1] = {};
  std::memcpy(s, Sequence.nextFile, sizeof Sequence.nextFile);
  const int k = programNameStart(s);
  // The name alone is found along the search path; the full path is the one retry.
  if (start(s + k, SW_SHOW) < 33 && k > 0 && std::strstr(s, ".EXE")) start(s, SW_SHOW);
}
