// The state behind dos_path.h: each drive's host folder and current directory.
#pragma once

#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace w16 {

struct Drive {
  std::string root;              // canonical host folder, no trailing '/' unless "/"
  std::vector<std::string> cwd;  // upper-case components below the root
};

struct DriveMap {
  std::array<std::optional<Drive>, 26> drives;
  int current = 2;  // C:
};

// The process's drive map, set up from the environment on first use. The
// lock guards it: program code runs on one thread, tests and helpers may not.
DriveMap& driveMap();
std::recursive_mutex& driveMapLock();

// Host folder in canonical form, or nothing if it is not an existing folder.
std::optional<std::string> canonicalFolder(const std::string& hostFolder);

}  // namespace w16
