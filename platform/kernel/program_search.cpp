/*
 * Turns a DOS program name into the host path of an executable file, or into the error that
 * WinExec returns as its number. findProgram decides which folders count and findIn searches one
 * of them, so a name that carries a folder never falls back to the current one.
 */
#include "kernel/program_search.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "kernel/cp1252.h"
#include "kernel/dos_path.h"
#include "kernel/program_info.h"

namespace w16 {
namespace {
// Folders pass the X_OK check too, so the file type is tested as well.
bool isProgram(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The program in one host folder: the exact name first, then any name equal
// without regard to case, or to the name without ".EXE".
std::optional<std::string> findIn(const std::string& folder, const std::string& name) {
  // An empty folder would make the paths below start at the host's root.
  if (folder.empty()) return std::nullopt;
  auto exact = cp1252ToUtf8(name);
  if (exact && isProgram(folder + "/" + *exact)) return folder + "/" + *exact;
  std::string wanted = ansiUpper(name);
  // For "play.exe" the scan accepts PLAY.EXE and PLAY.
  std::string stem =
      wanted.size() > 4 && wanted.ends_with(".EXE") ? wanted.substr(0, wanted.size() - 4) : wanted;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return std::nullopt;
  std::optional<std::string> best;
  while (dirent* d = ::readdir(dir.get())) {
    auto dos = dosNameOf(d->d_name);
    if (!dos || (*dos != wanted && *dos != stem)) continue;
    std::string path = folder + "/" + d->d_name;
    // readdir gives names in no fixed order; taking the smallest path makes the choice among
    // several matches repeatable.
    if (isProgram(path) && (!best || path < *best)) best = path;
  }
  return best;
}

std::vector<std::string> searchFolders() {
  std::vector<std::string> folders;
  if (auto here = hostPathFor(".")) folders.push_back(*here);
  folders.push_back(std::filesystem::path(programHostPath()).parent_path().string());
  return folders;
}

bool isExeName(std::string_view name) {
  // The length test refuses a bare ".EXE".
  return name.size() > 4 && ansiUpper(std::string(name)).ends_with(".EXE");
}
}  // namespace

std::variant<std::string, SearchError> findProgram(std::string_view dosName) {
  if (dosName.find_first_of("\\/:") != std::string_view::npos) {
    auto [folderPart, name] = splitFolder(dosName);
    if (!isExeName(name)) return SearchError::NotAProgram;
    ResolvedPath folder = resolveDosPath(folderPart);
    // A missing folder gives 3, a missing file in an existing folder gives 2.
    if (folder.status != PathStatus::Found) return SearchError::PathNotFound;
    if (auto found = findIn(folder.hostPath, name)) return *found;
    return SearchError::NotFound;
  }
  if (!isExeName(dosName)) return SearchError::NotAProgram;
  for (const auto& folder : searchFolders())
    if (auto found = findIn(folder, std::string(dosName))) return *found;
  return SearchError::NotFound;
}

}  // namespace w16
