// The state behind dos_path.h: each drive's host folder and current directory.
#pragma once

#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace w16 {

struct Drive {
  std::string root;              // canonical host folder, no trailing '/' unless "/"
  std::vector<std::string> cwd;  // upper-case components below the root
};

struct DriveMap {
  std::array<std::optional<Drive>, 26> drives;
  int current = 2;  // C:
  // A removable drive's disks (host folders) and the one in it, from 1;
  // empty and 0 for a fixed drive (see removable_drives.h).
  std::array<std::vector<std::string>, 26> disks;
  std::array<int, 26> inserted{};
};

// The process's drive map, set up from the environment on first use. The
// lock guards it: program code runs on one thread, tests and helpers may not.
DriveMap& driveMap();
std::recursive_mutex& driveMapLock();

// Makes a drive removable with the disks "DISK1|DISK2" (removable_drives.cpp).
bool mapDiskSet(DriveMap& map, char letter, std::string_view folders);

// Host folder in canonical form, or nothing if it is not an existing folder.
std::optional<std::string> canonicalFolder(const std::string& hostFolder);

}  // namespace w16
