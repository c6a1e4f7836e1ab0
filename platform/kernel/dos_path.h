// DOS paths on the host: drive letters map to host folders, each drive has its
// own current directory, and every component is found case-insensitively (an
// exact match first). DOS paths are upper case with '\' and at most 63
// characters; ".." at a drive's root stays at the root.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace w16 {

constexpr std::size_t MaxDosPath = 63;

enum class PathStatus {
  Found,         // the path names something that exists
  New,           // its folder exists, the last component does not
  BadName,       // too long, bad characters, or nothing but a drive
  NoDrive,       // the drive letter is not mapped
  PathNotFound,  // a folder on the way does not exist
};

struct ResolvedPath {
  PathStatus status = PathStatus::BadName;
  std::string dosPath;   // canonical: "C:\ANIM\FRAME1.BMP"
  std::string hostPath;  // the existing entry, or where a new one goes (name as given)
  bool ok() const { return status == PathStatus::Found || status == PathStatus::New; }
};

// Resolves a DOS path against the current drive and directories.
ResolvedPath resolveDosPath(std::string_view dosPath);

// The host path of an existing entry, or of a new one whose folder exists.
std::optional<std::string> hostPathFor(std::string_view dosPath);
// The DOS path of a host path on the mapped drive whose folder reaches it
// most closely (the shortest DOS path); nothing when no drive reaches it or a
// name cannot be written in cp1252.
std::optional<std::string> dosPathFor(const std::string& hostPath);

// The drive map. Letters are 'A'..'Z' in either case.
bool mapDrive(char letter, const std::string& hostFolder);
void unmapDrive(char letter);
// Maps the folder to the first letter from D: on that has no folder.
std::optional<char> mapFreeDrive(const std::string& hostFolder);
std::optional<std::string> driveRoot(char letter);
std::vector<char> mappedDrives();  // upper-case letters in order
// The defaults again: C: the host working directory, H: $HOME, Z: /, then
// VELUMO_DRIVES="C=/some/dir;D=/other" ("Z=" unmaps Z:). The current drive and directory
// become those of the host working directory when a drive reaches it.
void resetDrives();
// The map in the VELUMO_DRIVES form, so a started program sees the same drives.
std::string drivesAsEnvironment();

// The current drive (0 = A) and the current directory of a drive as a
// canonical DOS path ("C:\ANIM"); nothing for an unmapped drive.
int currentDrive();
bool setCurrentDrive(int drive);
std::optional<std::string> currentDirectory(int drive);
// Makes a directory current on its drive (not the current drive); false when
// it does not exist.
bool changeDirectory(std::string_view dosPath);

// Splits "C:\ANIM\*.BMP" into a folder resolveDosPath takes ("C:\ANIM\",
// "." for none, "C:." for a bare drive) and the name after it ("*.BMP").
std::pair<std::string, std::string> splitFolder(std::string_view dosPath);

// The host entry of a folder that a DOS name means: the exact name first,
// otherwise the first case-insensitive match (in byte order of the host names).
std::optional<std::string> findHostEntry(const std::string& hostFolder, std::string_view dosName);
// The DOS form of a host file name: cp1252, upper case; nothing if impossible.
std::optional<std::string> dosNameOf(std::string_view hostName);

}  // namespace w16
