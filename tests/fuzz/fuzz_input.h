// What every harness shares: a private scratch folder mapped as drive D:
// and the input written there as a file, as a user's file would be.
#pragma once

#include <stdlib.h>
#include <unistd.h>
#include <w16/w16.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "gdi/dc_state.h"
#include "kernel/dos_path.h"

namespace fuzz {

// Made once per process and mapped as D:, the current drive.
inline const std::string& scratchFolder() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "velumo-fuzz-XXXXXX").string();
    char* made = ::mkdtemp(pattern.data());
    if (!made) std::abort();
    w16::mapDrive('D', made);
    w16::setCurrentDrive(3);
    w16::changeDirectory("D:\\");
    return std::string(made);
  }();
  return folder;
}

// The display every harness draws on, 640 x 480 at 256 colours, made once.
inline void useDisplayOnce() {
  static const bool ready = [] {
    w16::gdi::resetDisplay(640, 480, 256);
    return true;
  }();
  (void)ready;
}

inline void writeFile(const std::string& hostPath, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

}  // namespace fuzz
