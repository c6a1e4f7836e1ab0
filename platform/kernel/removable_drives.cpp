/*
 * Keeps the disks of each removable drive and the number of the inserted one in the shared drive
 * map, next to the drive's current root. mapDisks, insertDisk and the queries take the map's lock;
 * mapDiskSet takes none, so mapDisks can call it while holding the lock.
 */
#include "kernel/removable_drives.h"

#include "kernel/cp1252.h"
#include "kernel/drive_map.h"

namespace w16 {
namespace {
int indexOf(char letter) {
  char up = ansiUpper(letter);
  return up >= 'A' && up <= 'Z' ? up - 'A' : -1;
}

// Whether the drive is still the removable one (mapDrive may have put a
// fixed folder there since).
bool removable(const DriveMap& map, int i) {
  // An inserted number of 0 marks a drive without disks, and the -1 that indexOf gives for a
  // non-letter stops here before it is used as an index.
  if (i < 0 || !map.drives[i] || map.inserted[i] == 0) return false;
  return map.drives[i]->root == map.disks[i][std::size_t(map.inserted[i]) - 1];
}
}  // namespace

bool mapDiskSet(DriveMap& map, char letter, std::string_view folders) {
  int i = indexOf(letter);
  if (i < 0) return false;
  std::vector<std::string> disks;
  while (true) {
    std::size_t bar = folders.find('|');
    // For "D1|D2" the first pass takes D1 and the second, with no bar left, takes all of D2.
    auto root = canonicalFolder(std::string(folders.substr(0, bar)));
    if (!root) return false;
    disks.push_back(*root);
    if (bar == std::string_view::npos) break;
    folders = folders.substr(bar + 1);
  }
  // The map is written only after every folder was resolved, and the first disk is copied before
  // the list is moved away.
  map.drives[i] = Drive{disks.front(), {}};
  map.disks[i] = std::move(disks);
  map.inserted[i] = 1;
  return true;
}

bool mapDisks(char letter, const std::vector<std::string>& hostFolders) {
  std::string joined;
  for (const auto& f : hostFolders) {
    // The bar separates folders in the joined text, so a name holding one would be split in two.
    if (f.find('|') != std::string::npos) return false;
    joined += (joined.empty() ? "" : "|") + f;
  }
  if (hostFolders.empty()) return false;
  std::lock_guard guard(driveMapLock());
  return mapDiskSet(driveMap(), letter, joined);
}

bool insertDisk(char letter, int number) {
  int i = indexOf(letter);
  std::lock_guard guard(driveMapLock());
  DriveMap& map = driveMap();
  if (!removable(map, i) || number < 1 || std::size_t(number) > map.disks[i].size()) return false;
  map.inserted[i] = number;
  map.drives[i] = Drive{map.disks[i][std::size_t(number) - 1], {}};
  return true;
}

int insertedDisk(char letter) {
  int i = indexOf(letter);
  std::lock_guard guard(driveMapLock());
  return removable(driveMap(), i) ? driveMap().inserted[i] : 0;
}

int diskCount(char letter) {
  int i = indexOf(letter);
  std::lock_guard guard(driveMapLock());
  return removable(driveMap(), i) ? int(driveMap().disks[i].size()) : 0;
}

std::optional<char> firstRemovableDrive() {
  std::lock_guard guard(driveMapLock());
  for (int i = 0; i < 26; ++i)
    if (removable(driveMap(), i)) return char('A' + i);
  return std::nullopt;
}

}  // namespace w16
