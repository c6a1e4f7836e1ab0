// Where a path's file name starts, and frame-file names from a "%D" pattern.
#include <cstring>
#include <string>

#include "seqfile/seqfile.h"

int fileNameStart(const char* path) {
  int n = int(std::strlen(path)) - 1;
  while (n > 0 && path[n - 1] != '\\' && path[n - 1] != ':') --n;
  return n > 0 ? n : 0;
}

// Only the first "%D" or "%d" is a number; every other '%' stays as written,
// so a name can never act as a format.
void resolveFramePath(char* destination, int destinationSize, char* pattern, int index) {
  std::string name = pattern;
  for (std::size_t i = 0; i + 1 < name.size(); ++i) {
    if (name[i] == '%' && (name[i + 1] == 'D' || name[i + 1] == 'd')) {
      name.replace(i, 2, std::to_string(index));
      break;
    }
  }
  // A name too long for the buffer names no file: leave it empty rather than cut it.
  if (destinationSize > 0) {
    if (int(name.size()) < destinationSize)
      std::memcpy(destination, name.c_str(), name.size() + 1);
    else
      destination[0] = '\0';
  }
  AnsiUpper(pattern);
}
