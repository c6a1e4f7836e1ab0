/*
 * Translates between DOS paths and host paths. resolveDosPath picks the drive, merges the path
 * with that drive's current directory into a list of components and follows them from the drive's
 * root, matching names with findHostEntry; its status says whether the last name exists or is new.
 * dosPathFor goes the other way and compares a canonical host path with the mapped roots. Both
 * read the shared drive map under its lock, and changeDirectory stores its result there.
 */
#include "kernel/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "kernel/cp1252.h"
#include "kernel/drive_map.h"

namespace w16 {
namespace {
bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isValidComponent(std::string_view part) {
  if (part.find_first_not_of('.') == std::string_view::npos) return false;  // "...", never a name
  for (char c : part) {
    auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || std::string_view("\"*?<>|:").find(c) != std::string_view::npos) return false;
  }
  // Resolving relies on this check when it converts a new name to UTF-8 without testing the
  // result.
  return cp1252ToUtf8(part).has_value();
}

bool isDirectory(const std::string& hostPath) {
  struct stat st {};
  return ::stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string joinHost(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// Splits the path into components below its drive's root, applying the
// drive's current directory, "." and "..".
std::optional<std::vector<std::string>> componentsOf(std::string_view rest, const Drive& drive) {
  std::vector<std::string> parts;
  // A leading separator starts at the root, anything else at the drive's current directory: with
  // C:\ANIM current, "C:X" means C:\ANIM\X and "C:\X" means C:\X.
  if (rest.empty() || !isSeparator(rest.front())) parts = drive.cwd;
  std::size_t i = 0;
  while (i <= rest.size()) {
    std::size_t end = i;
    while (end < rest.size() && !isSeparator(rest[end])) ++end;
    std::string_view part = rest.substr(i, end - i);
    i = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();  // at the root ".." stays at the root
      continue;
    }
    if (!isValidComponent(part)) return std::nullopt;
    parts.emplace_back(part);
  }
  return parts;
}
}  // namespace

std::pair<std::string, std::string> splitFolder(std::string_view dosPath) {
  std::size_t cut = dosPath.find_last_of("\\/:");
  if (cut == std::string_view::npos) return {".", std::string(dosPath)};
  std::string folder(dosPath.substr(0, cut + 1));
  if (folder.back() == ':') folder += '.';
  return {folder, std::string(dosPath.substr(cut + 1))};
}

std::optional<std::string> dosNameOf(std::string_view hostName) {
  auto name = utf8ToCp1252(hostName);
  if (!name) return std::nullopt;
  return ansiUpper(*name);
}

std::optional<std::string> findHostEntry(const std::string& hostFolder, std::string_view dosName) {
  auto exact = cp1252ToUtf8(dosName);
  if (!exact) return std::nullopt;
  struct stat st {};
  // lstat also finds a symbolic link whose target is gone, so its name counts as taken. An exact
  // hit saves reading the folder.
  if (::lstat(joinHost(hostFolder, *exact).c_str(), &st) == 0) return exact;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(hostFolder.c_str()), ::closedir);
  if (!dir) return std::nullopt;
  std::string wanted = ansiUpper(dosName);
  std::optional<std::string> best;
  while (dirent* e = ::readdir(dir.get())) {
    std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    auto dos = dosNameOf(name);
    // readdir has no fixed order, so keeping the smallest name makes the choice repeatable: for
    // FRAME.BMP, "Frame.bmp" wins over "frame.bmp".
    if (dos && *dos == wanted && (!best || name < *best)) best = std::string(name);
  }
  return best;
}

ResolvedPath resolveDosPath(std::string_view text) {
  ResolvedPath out;
  if (text.empty() || text.size() > MaxDosPath) return out;
  // Held to the end because d refers into the map. The calls to driveMap() take the same lock
  // again, which its recursive type allows.
  std::lock_guard guard(driveMapLock());
  DriveMap& map = driveMap();
  int drive = map.current;
  std::string_view rest = text;
  if (text.size() >= 2 && text[1] == ':') {
    char up = ansiUpper(text[0]);
    if (up < 'A' || up > 'Z') return out;
    drive = up - 'A';
    rest = text.substr(2);
  }
  if (!map.drives[drive]) {
    out.status = PathStatus::NoDrive;
    return out;
  }
  const Drive& d = *map.drives[drive];
  auto parts = componentsOf(rest, d);
  if (!parts) return out;

  out.dosPath = std::string(1, char('A' + drive)) + ":";
  for (const auto& p : *parts) out.dosPath += "\\" + ansiUpper(p);
  if (parts->empty()) out.dosPath += '\\';
  // The length is tested again since a short relative path can grow past the limit once the
  // current directory is put in front.
  if (out.dosPath.size() > MaxDosPath) {
    out.dosPath.clear();
    return out;
  }

  std::string folder = d.root;
  // Writing i + 1 < size instead of i < size - 1 keeps an empty list from wrapping around. Every
  // component but the last must be an existing folder.
  for (std::size_t i = 0; i + 1 < parts->size(); ++i) {
    auto entry = findHostEntry(folder, (*parts)[i]);
    if (!entry || !isDirectory(joinHost(folder, *entry))) {
      out.status = PathStatus::PathNotFound;
      return out;
    }
    folder = joinHost(folder, *entry);
  }
  if (parts->empty()) {
    out.status = PathStatus::Found;
    out.hostPath = folder;
    return out;
  }
  if (auto entry = findHostEntry(folder, parts->back())) {
    out.status = PathStatus::Found;
    out.hostPath = joinHost(folder, *entry);
  } else {
    out.status = PathStatus::New;
    out.hostPath = joinHost(folder, *cp1252ToUtf8(parts->back()));
  }
  return out;
}

std::optional<std::string> hostPathFor(std::string_view dosPath) {
  ResolvedPath r = resolveDosPath(dosPath);
  if (!r.ok()) return std::nullopt;
  return r.hostPath;
}

std::optional<std::string> dosPathFor(const std::string& hostPath) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Links are resolved so that the path compares with the canonical roots in the map; the weak
  // form accepts a last part that does not exist yet.
  fs::path p = fs::weakly_canonical(fs::absolute(hostPath, ec), ec);
  if (ec) return std::nullopt;
  std::lock_guard guard(driveMapLock());
  const DriveMap& map = driveMap();
  std::optional<std::string> best;
  for (int i = 0; i < 26; ++i) {
    if (!map.drives[i]) continue;
    fs::path root = map.drives[i]->root;
    // Compares whole components, so the root /home/a does not claim /home/ab. The root must be
    // used up entirely; what is left of p becomes the DOS path.
    auto mismatch = std::mismatch(root.begin(), root.end(), p.begin(), p.end());
    if (mismatch.first != root.end()) continue;
    std::string dos = std::string(1, char('A' + i)) + ":";
    bool convertible = true;
    for (auto it = mismatch.second; it != p.end() && convertible; ++it) {
      if (it->empty()) continue;
      auto name = dosNameOf(it->string());
      convertible = name.has_value();
      if (convertible) dos += "\\" + *name;
    }
    if (dos.size() == 2) dos += '\\';
    // The strict comparison lets the earlier letter win when two drives give paths of equal
    // length.
    if (convertible && (!best || dos.size() < best->size())) best = dos;
  }
  return best;
}

bool changeDirectory(std::string_view dosPath) {
  ResolvedPath r = resolveDosPath(dosPath);
  if (r.status != PathStatus::Found || !isDirectory(r.hostPath)) return false;
  std::lock_guard guard(driveMapLock());
  int drive = r.dosPath[0] - 'A';
  std::vector<std::string> parts;
  // Skips "C:\" and cuts the rest at each backslash: "C:\ANIM\RAW" gives ANIM and RAW. The root
  // leaves nothing, which clears the current directory.
  std::string_view rest = std::string_view(r.dosPath).substr(3);
  while (!rest.empty()) {
    std::size_t end = rest.find('\\');
    parts.emplace_back(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  }
  driveMap().drives[drive]->cwd = parts;
  return true;
}

}  // namespace w16
