#include "kernel/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace w16 {
namespace {
bool makeFolder(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return std::filesystem::is_directory(path, ec);
}

// In a shared /tmp another user could have made the folder first: use it
// only when it is a real folder of ours that nobody else can write.
bool isPrivateFolder(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         (st.st_mode & 0022) == 0;
}
}  // namespace

std::optional<std::string> runtimeFolder() {
  if (const char* dir = std::getenv("VELUMO_RUNTIME_DIR"); dir && *dir) {
    if (makeFolder(dir)) return std::string(dir);
    return std::nullopt;
  }
  if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg) {
    std::string dir = std::string(xdg) + "/velumo";
    if (::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST)
      if (isPrivateFolder(dir)) return dir;
  }
  std::string dir = "/tmp/velumo-" + std::to_string(::getuid());
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  if (!isPrivateFolder(dir)) return std::nullopt;
  return dir;
}

std::optional<std::string> runtimeSubfolder(const std::string& name) {
  auto root = runtimeFolder();
  if (!root) return std::nullopt;
  std::string dir = *root + "/" + name;
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  return dir;
}

}  // namespace w16
