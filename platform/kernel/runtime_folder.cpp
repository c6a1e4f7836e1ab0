#include "kernel/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace w16 {
namespace {
// In a shared /tmp another user could have made the folder first: use it
// only when it is a real folder of ours that nobody else can write.
bool isPrivateFolder(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         (st.st_mode & 0022) == 0;
}

// Made 0700 when missing; used only when private.
std::optional<std::string> privateFolder(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();  // lstat of "dir/" would follow a link
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  if (!isPrivateFolder(dir)) return std::nullopt;
  return dir;
}
}  // namespace

std::optional<std::string> runtimeFolder() {
  if (const char* dir = std::getenv("VELUMO_RUNTIME_DIR"); dir && *dir) {
    // The folders above it as usual; the folder itself as private as the default.
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(dir).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    return privateFolder(dir);
  }
  if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg)
    if (auto dir = privateFolder(std::string(xdg) + "/velumo")) return dir;
  return privateFolder("/tmp/velumo-" + std::to_string(::getuid()));
}

std::optional<std::string> runtimeSubfolder(const std::string& name) {
  auto root = runtimeFolder();
  if (!root) return std::nullopt;
  std::string dir = *root + "/" + name;
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  return dir;
}

}  // namespace w16
