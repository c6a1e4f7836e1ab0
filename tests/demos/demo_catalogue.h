// The four demonstrations as the installer knows them: sequence base name and
// the file pattern that must cover the sequence and all its pictures.
#pragma once

#include <string>

struct Demonstration {
  const char* name;     // sequence file without ".ANS"
  const char* pattern;  // the installer's file pattern
  int colourMode;
};

inline constexpr Demonstration Demonstrations[] = {
    {"INTRO", "I*.*", 256}, {"WKVELU", "WK*.*", 16}, {"BALL", "BALL*.*", 16}, {"TROLLEY", "TROLLEY.*", 256}};

inline std::string demoFolder() { return std::string(VELUMO_BINARY_DIR) + "/demos"; }
