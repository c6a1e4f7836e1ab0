// Per-drive current directories, folder creation and the current drive.
#include <sys/stat.h>
#include <w16/kernel.h>

#include <cstring>

#include "kernel/dos_path.h"

namespace {
char* copyPath(const std::optional<std::string>& path, char* buffer, int size) {
  // The terminator needs a byte too: "C:\ANIM" has 7 characters and takes a size of 8.
  if (!path || !buffer || size <= 0 || path->size() >= std::size_t(size)) return nullptr;
  std::memcpy(buffer, path->c_str(), path->size() + 1);
  return buffer;
}
}  // namespace

int _chdir(const char* path) { return path && w16::changeDirectory(path) ? 0 : -1; }

int _mkdir(const char* path) {
  if (!path) return -1;
  w16::ResolvedPath r = w16::resolveDosPath(path);
  // New means that the parent folder exists and the name is free, so an existing entry or a
  // missing parent fails here.
  if (r.status != w16::PathStatus::New) return -1;
  return ::mkdir(r.hostPath.c_str(), 0777) == 0 ? 0 : -1;
}

char* _getcwd(char* buffer, int size) {
  return copyPath(w16::currentDirectory(w16::currentDrive()), buffer, size);
}

char* _getdcwd(int drive, char* buffer, int size) {
  // Callers count drives from 1 for A: with 0 for the current one; the drive map counts from 0, so
  // 3 becomes 2, C:.
  int index = drive == 0 ? w16::currentDrive() : drive - 1;
  return copyPath(w16::currentDirectory(index), buffer, size);
}

int _getdrive() { return w16::currentDrive() + 1; }

int _chdrive(int drive) { return w16::setCurrentDrive(drive - 1) ? 0 : -1; }
