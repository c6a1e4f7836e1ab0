/*
 * Turns the command line into ExportOptions in one pass, then checks the combination as a whole.
 * The first problem ends the parse and comes back as text, with the options before it already
 * stored. The output's ending alone decides between sprite sheet and GIF.
 */
#include "export/export_options.h"

#include <cstdlib>
#include <string_view>

namespace {
// Only s is folded to lower case, so tail must be given in lower case; "OUT.GIF" then matches
// ".gif".
bool endsWith(std::string_view s, std::string_view tail) {
  if (s.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    char c = s[s.size() - tail.size() + i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != tail[i]) return false;
  }
  return true;
}

// The whole text must be a number: "12x" stops at the x and fails. value may be changed even when
// the result is false.
bool number(const char* text, long low, long high, long& value) {
  if (!text || !*text) return false;
  char* end = nullptr;
  value = std::strtol(text, &end, 10);
  return *end == '\0' && value >= low && value <= high;
}
}  // namespace

std::string parseExportOptions(int argc, char** argv, ExportOptions& o) {
  bool bySeconds = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    long v = 0;
    if (a == "--seconds" || a == "--cycles" || a == "--scale") {
      // An option at the very end gets a null value, which number() rejects.
      const char* value = i + 1 < argc ? argv[++i] : nullptr;
      if (a == "--seconds") {
        if (!number(value, 1, MaxExportSeconds, v)) return "--seconds takes 1 to 3600";
        // seconds has a default, so its value cannot tell whether the option was given; bySeconds
        // can.
        o.seconds = unsigned(v), bySeconds = true;
      } else if (a == "--cycles") {
        if (!number(value, 1, 10000, v)) return "--cycles takes 1 to 10000";
        o.cycles = unsigned(v);
      } else {
        if (!number(value, 1, MaxExportScale, v)) return "--scale takes 1 to 8";
        o.scale = int(v);
      }
    } else if (a == "--whole") {
      o.wholeImages = true;
    } else if (a.starts_with("--")) {
      return "unknown option " + std::string(a);
    } else if (o.sequence.empty()) {
      o.sequence = a;
    } else if (o.output.empty()) {
      o.output = a;
    } else {
      return "one sequence and one output file, please";
    }
  }
  if (o.sequence.empty() || o.output.empty()) return "a sequence and an output file are needed";
  if (bySeconds && o.cycles) return "--seconds or --cycles, not both";
  if (endsWith(o.output, ".png"))
    o.sheet = true;
  else if (!endsWith(o.output, ".gif"))
    return "the output must end in .gif (animation) or .png (sprite sheet)";
  return "";
}
