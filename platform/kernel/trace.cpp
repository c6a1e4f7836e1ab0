/*
 * Appends one escaped line per event to the file named in the environment, and does nothing when
 * the variable is unset or empty. The file is opened anew for each event, and one that cannot be
 * opened drops the event silently.
 */
#include "kernel/trace.h"

#include <cstdio>
#include <cstdlib>

namespace w16 {
namespace {
const char* traceFile() {
  static const char* file = std::getenv("VELUMO_TRACE");
  return file && *file ? file : nullptr;
}

// Carriage returns are dropped, so a CRLF inside a field becomes just \n.
void appendEscaped(std::string& line, std::string_view field) {
  for (char c : field) {
    if (c == '\n')
      line += "\\n";
    else if (c == '\t')
      line += "\\t";
    else if (c == '\r')
      continue;
    else
      line += c;
  }
}
}  // namespace

bool tracing() { return traceFile() != nullptr; }

void trace(std::initializer_list<std::string_view> fields) {
  const char* file = traceFile();
  if (!file) return;
  std::string line;
  bool first = true;
  for (std::string_view f : fields) {
    if (!first) line += '\t';
    first = false;
    appendEscaped(line, f);
  }
  line += '\n';
  // One write per line in append mode, so lines of several processes never interleave.
  if (std::FILE* out = std::fopen(file, "a")) {
    std::fwrite(line.data(), 1, line.size(), out);
    std::fclose(out);
  }
}
}  // namespace w16
