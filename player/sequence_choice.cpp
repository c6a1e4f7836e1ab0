// Which sequence file the player plays.
#include <cstring>

#include "player/player.h"
#include "seqfile/seqfile.h"

bool findSequenceFile(const char* commandLine) {
  // A line longer than PathBuffer holds names no file the player can open.
  const std::size_t length = std::strlen(commandLine);
  if (length > 0 && length < std::size_t(PathBufferSize)) {
    std::memcpy(PathBuffer, commandLine, length + 1);
    HFILE file = _lopen(PathBuffer, OF_READ);
    if (file != HFILE_ERROR) {
      _lclose(file);
      return true;
    }
  }
  std::strcpy(PathBuffer, "*.ANS");
  find_t found{};
  if (_dos_findfirst(PathBuffer, _A_NORMAL, &found) != 0) return false;
  std::strncpy(PathBuffer, found.name, PathBufferSize - 1);
  PathBuffer[PathBufferSize - 1] = '\0';
  return true;
}
