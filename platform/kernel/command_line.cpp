/*
 * Builds one command line from the host's arguments, turning those that name regular files into
 * DOS paths. Mapped drives are tried first, then a free drive is given to the file's folder.
 */
#include "kernel/command_line.h"

#include <sys/stat.h>

#include <filesystem>

#include "kernel/dos_path.h"

namespace w16 {

std::optional<std::string> reachableDosPath(const std::string& hostPath, const std::string& suffix,
                                            std::size_t limit) {
  auto fits = [&](const std::optional<std::string>& dos) {
    return dos && dos->size() + suffix.size() <= limit;
  };
  auto dos = dosPathFor(hostPath);
  if (fits(dos)) return *dos + suffix;
  std::error_code ec;
  auto folder = std::filesystem::weakly_canonical(std::filesystem::absolute(hostPath, ec), ec).parent_path();
  if (ec || !mapFreeDrive(folder.string())) return std::nullopt;
  // The new drive's root is the file's own folder, so the path shrinks to "D:\" and the name. The
  // drive stays mapped even if that is still too long.
  dos = dosPathFor(hostPath);
  return fits(dos) ? std::optional<std::string>(*dos + suffix) : std::nullopt;
}

std::string commandLineFor(std::span<char* const> argv) {
  std::string line;
  for (std::size_t i = 1; i < argv.size(); ++i) {
    if (i > 1) line += ' ';
    std::string arg = argv[i];
    struct stat st {};
    if (::stat(arg.c_str(), &st) == 0 && S_ISREG(st.st_mode))
      if (auto dos = reachableDosPath(arg)) arg = *dos;
    line += arg;
  }
  return line;
}

}  // namespace w16
