// The command line of velexport.
#pragma once

#include <string>

struct ExportOptions {
  std::string sequence;
  std::string output;
  bool sheet = false;     // OUT.png: a sprite sheet; else an animated GIF
  unsigned seconds = 10;  // how long to record, unless cycles are counted
  unsigned cycles = 0;    // frame cycles to record (0: by seconds)
  int scale = 1;
  bool wholeImages = false;  // --whole: every change stored as the whole picture (to compare sizes)
};

// Empty on success, else what is wrong with the arguments.
std::string parseExportOptions(int argc, char** argv, ExportOptions& options);
constexpr unsigned MaxExportSeconds = 3600;
constexpr int MaxExportScale = 8;
