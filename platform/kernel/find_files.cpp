/*
 * Lists a host folder as DOS would show it. findEntries() first gathers the matching DOS names
 * with one host name for each, because several host names can share a DOS name. describe() then
 * turns each pair into an entry from its stat data, and wanted() drops the kinds the caller did
 * not ask for. Results come in DOS name order, after the dot entries.
 */
#include "kernel/find_files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <w16/kernel.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>

#include "kernel/dos_path.h"

namespace w16 {
namespace {
void stampDosTime(FoundEntry& e, std::time_t when) {
  std::tm t{};
  ::localtime_r(&when, &t);
  if (t.tm_year < 80) return;  // before 1980 DOS has no date
  // Seconds are stored halved to fit five bits: 13:45:31 becomes 13, 45 and 15, packed as 0x6DAF.
  e.time = WORD((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec / 2));
  e.date = WORD(((t.tm_year - 80) << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday);
}

std::optional<FoundEntry> describe(const std::string& hostPath, std::string dosName, bool hidden) {
  struct stat st {};
  if (::stat(hostPath.c_str(), &st) != 0) return std::nullopt;
  FoundEntry e;
  if (S_ISDIR(st.st_mode)) {
    e.attrib = _A_SUBDIR;
  } else if (S_ISREG(st.st_mode)) {
    e.size = st.st_size > 0xFFFFFFFF ? 0xFFFFFFFF : DWORD(st.st_size);
  } else {
    return std::nullopt;  // devices, pipes and sockets are not files here
  }
  if (hidden) e.attrib |= _A_HIDDEN;
  if ((st.st_mode & 0222) == 0) e.attrib |= _A_RDONLY;
  stampDosTime(e, st.st_mtime);
  e.name = std::move(dosName);
  e.hostPath = hostPath;
  return e;
}

bool wanted(const FoundEntry& e, unsigned attrib) {
  // Read-only is not in the mask, so such files are listed whatever attrib says. A hidden folder
  // needs both bits: with _A_SUBDIR alone, _A_HIDDEN is left over and rejects it.
  return (e.attrib & (_A_SUBDIR | _A_HIDDEN | _A_SYSTEM) & ~attrib) == 0;
}

}  // namespace

std::optional<std::vector<FoundEntry>> findEntries(std::string_view dosPattern, unsigned attrib) {
  if (dosPattern.size() > MaxDosPath) return std::nullopt;
  auto [folderPart, pattern] = splitFolder(dosPattern);
  if (pattern.empty()) pattern = "*.*";
  ResolvedPath folder = resolveDosPath(folderPart);
  if (folder.status != PathStatus::Found) return std::nullopt;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.hostPath.c_str()), ::closedir);
  if (!dir) return std::nullopt;

  // One entry per DOS name: the host name that opening the DOS name reaches.
  std::map<std::string, std::string> byDosName;
  while (dirent* d = ::readdir(dir.get())) {
    std::string_view host = d->d_name;
    if (host == "." || host == "..") continue;
    auto dos = dosNameOf(host);
    if (!dos || dos->size() > 12 || !matchesPattern(pattern, *dos)) continue;
    auto [it, added] = byDosName.try_emplace(*dos, host);
    // The host name spelt exactly as the DOS name wins, otherwise the smallest in byte order, so
    // the choice does not depend on the order readdir gives.
    if (!added && (host == *dos || (it->second != *dos && host < it->second))) it->second = host;
  }

  std::vector<FoundEntry> found;
  // A root such as "C:\" is three characters long and gets no dot entries.
  bool atRoot = folder.dosPath.size() == 3;
  if (!atRoot && (attrib & _A_SUBDIR)) {
    for (const char* dots : {".", ".."})
      if (matchesPattern(pattern, dots))
        if (auto e = describe(folder.hostPath + "/" + dots, dots, false)) found.push_back(*e);
  }
  for (const auto& [dos, host] : byDosName) {
    auto e = describe(folder.hostPath + "/" + host, dos, host.front() == '.');
    if (e && wanted(*e, attrib)) found.push_back(*e);
  }
  return found;
}

}  // namespace w16
