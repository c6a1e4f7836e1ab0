/*
 * Holds the process-wide table of drives, with a root folder and current directory for each mapped
 * letter and one current drive. driveMap() fills it on first use from defaults and the
 * environment, then starts in the host working directory. The other functions take the recursive
 * lock and go through driveMap(), so they work in any order without a separate set-up call.
 */
#include "kernel/drive_map.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "kernel/cp1252.h"
#include "kernel/dos_path.h"

namespace w16 {
namespace {
int driveIndex(char letter) {
  char up = ansiUpper(letter);
  return up >= 'A' && up <= 'Z' ? up - 'A' : -1;
}

void mapFromEnvironment(DriveMap& map) {
  namespace fs = std::filesystem;
  // Starting from an empty map drops earlier mappings. The defaults come first so that entries of
  // the environment variable can replace or remove them, and a later entry wins over an earlier
  // one for the same letter.
  map = DriveMap{};
  std::error_code ec;
  if (auto here = canonicalFolder(fs::current_path(ec).string())) map.drives[2] = Drive{*here, {}};
  if (const char* home = std::getenv("HOME"))
    if (auto h = canonicalFolder(home)) map.drives['H' - 'A'] = Drive{*h, {}};
  map.drives['Z' - 'A'] = Drive{"/", {}};
  if (const char* spec = std::getenv("VELUMO_DRIVES")) {
    std::string_view rest = spec;
    while (!rest.empty()) {
      std::size_t end = rest.find(';');
      std::string_view item = rest.substr(0, end);
      rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
      std::size_t eq = item.find('=');
      // The '=' must be the second character, so "CD=/x", an empty item or one without '=' is
      // skipped and the rest still counts.
      if (eq != 1 || driveIndex(item[0]) < 0) continue;
      if (item.size() == 2)
        map.drives[driveIndex(item[0])].reset();  // "Z=" takes a drive away
      else if (item.find('|') != std::string_view::npos)
        mapDiskSet(map, item[0], item.substr(2));
      else if (auto root = canonicalFolder(std::string(item.substr(2))))
        map.drives[driveIndex(item[0])] = Drive{*root, {}};
    }
  }
}

// The host working directory as the current drive and directory, when a
// drive reaches it.
void startInWorkingDirectory(DriveMap& map) {
  std::error_code ec;
  auto here = std::filesystem::current_path(ec);
  if (ec) return;
  auto dos = dosPathFor(here.string());
  // When no drive reaches the folder, the current drive and directories stay as the fresh map has
  // them.
  if (!dos) return;
  map.current = (*dos)[0] - 'A';
  changeDirectory(*dos);
}
}  // namespace

std::recursive_mutex& driveMapLock() {
  static std::recursive_mutex lock;
  return lock;
}

DriveMap& driveMap() {
  static DriveMap map;
  static bool ready = false;
  // Guards the set-up only. The reference outlives this guard, so callers hold driveMapLock()
  // themselves while they use the map.
  std::lock_guard guard(driveMapLock());
  if (!ready) {
    // Set before the map is filled because startInWorkingDirectory calls back into driveMap()
    // through dosPathFor and changeDirectory; a flag set later would make this recurse without
    // end.
    ready = true;
    mapFromEnvironment(map);
    startInWorkingDirectory(map);
  }
  return map;
}

std::optional<std::string> canonicalFolder(const std::string& hostFolder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path p = fs::canonical(hostFolder, ec);
  if (ec || !fs::is_directory(p, ec)) return std::nullopt;
  return p.string();
}

bool mapDrive(char letter, const std::string& hostFolder) {
  int i = driveIndex(letter);
  // The disk is consulted before the lock is taken. Mapping a letter again also puts its current
  // directory back to the root.
  auto root = canonicalFolder(hostFolder);
  if (i < 0 || !root) return false;
  std::lock_guard guard(driveMapLock());
  driveMap().drives[i] = Drive{*root, {}};
  return true;
}

void unmapDrive(char letter) {
  int i = driveIndex(letter);
  if (i < 0) return;
  std::lock_guard guard(driveMapLock());
  driveMap().drives[i].reset();
}

std::optional<char> mapFreeDrive(const std::string& hostFolder) {
  std::lock_guard guard(driveMapLock());
  DriveMap& map = driveMap();
  // Starts at index 3, so A: to C: are never handed out. Only the first free letter is tried: a
  // folder that cannot be mapped there would fail on the others too.
  for (int i = 'D' - 'A'; i < 26; ++i)
    if (!map.drives[i])
      return mapDrive(char('A' + i), hostFolder) ? std::optional<char>('A' + i) : std::nullopt;
  return std::nullopt;
}

std::vector<char> mappedDrives() {
  std::lock_guard guard(driveMapLock());
  std::vector<char> letters;
  for (int i = 0; i < 26; ++i)
    if (driveMap().drives[i]) letters.push_back(char('A' + i));
  return letters;
}

std::optional<std::string> driveRoot(char letter) {
  int i = driveIndex(letter);
  std::lock_guard guard(driveMapLock());
  if (i < 0 || !driveMap().drives[i]) return std::nullopt;
  return driveMap().drives[i]->root;
}

void resetDrives() {
  std::lock_guard guard(driveMapLock());
  DriveMap& map = driveMap();
  mapFromEnvironment(map);
  startInWorkingDirectory(map);
}

std::string drivesAsEnvironment() {
  std::lock_guard guard(driveMapLock());
  std::string out;
  const DriveMap& map = driveMap();
  for (int i = 0; i < 26; ++i) {
    // ';' separates the entries and has no escape, so a root containing one is left out rather
    // than splitting the text wrongly.
    if (!map.drives[i] || map.drives[i]->root.find(';') != std::string::npos) continue;
    if (!out.empty()) out += ';';
    out += char('A' + i);
    out += '=';
    out += map.drives[i]->root;
  }
  return out;
}

int currentDrive() {
  std::lock_guard guard(driveMapLock());
  return driveMap().current;
}

bool setCurrentDrive(int drive) {
  std::lock_guard guard(driveMapLock());
  // The range test comes first because drive is used as an array index right after it.
  if (drive < 0 || drive >= 26 || !driveMap().drives[drive]) return false;
  driveMap().current = drive;
  return true;
}

std::optional<std::string> currentDirectory(int drive) {
  std::lock_guard guard(driveMapLock());
  if (drive < 0 || drive >= 26 || !driveMap().drives[drive]) return std::nullopt;
  std::string out = std::string(1, char('A' + drive)) + ":";
  const auto& cwd = driveMap().drives[drive]->cwd;
  // Only the root ends in a backslash; otherwise each part brings its own in front, as in
  // "C:\ANIM".
  if (cwd.empty()) out += '\\';
  for (const auto& part : cwd) out += "\\" + part;
  return out;
}

}  // namespace w16
