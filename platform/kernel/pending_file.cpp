#include "kernel/pending_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string_view>
#include <vector>

namespace w16 {
namespace {
mode_t currentUmask() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

bool endsWithExe(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::toupper(c); });
  return tail == ".EXE";
}

// A replaced file keeps its permissions; a new one gets the usual ones, and
// a program (".EXE") stays startable.
mode_t modeFor(const std::string& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  return (endsWithExe(target) ? 0777 : 0666) & ~currentUmask();
}
constexpr std::string_view Marker = ".velumo-";

// A temporary's name: "." NAME ".velumo-" PID "-" six characters. The pid of
// the process writing it, or 0 for a name of another form.
pid_t writerOf(std::string_view name) {
  if (name.size() < 2 || name[0] != '.') return -1;
  std::size_t at = name.rfind(Marker);
  if (at == std::string_view::npos || at < 2) return -1;
  std::string_view tail = name.substr(at + Marker.size());
  std::size_t dash = tail.find('-');
  if (dash == std::string_view::npos) return tail.size() == 6 ? 0 : -1;  // made before temporaries had a pid
  if (dash == 0 || tail.size() != dash + 7) return -1;
  pid_t pid = 0;
  for (char c : tail.substr(0, dash)) {
    if (c < '0' || c > '9' || pid > 100000000) return -1;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

// Temporaries left by a save that never finished (the process was killed)
// go when their folder is next written. One whose writer may still run, on
// this machine or, by its age, on another sharing the folder, stays.
void removeStaleTemporaries(const std::string& folder) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return;
  const std::time_t now = std::time(nullptr);
  while (dirent* d = ::readdir(dir.get())) {
    const pid_t writer = writerOf(d->d_name);
    if (writer < 0) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir.get()), d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::getuid())
      continue;
    const bool gone = writer > 0 && ::kill(writer, 0) != 0 && errno == ESRCH;
    const double age = std::difftime(now, st.st_mtime);
    if ((gone && age >= 60) || (writer == 0 && age >= 3600)) ::unlinkat(::dirfd(dir.get()), d->d_name, 0);
  }
}

// The rename is on disk only once the folder is.
void syncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string folderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}
}  // namespace

std::unique_ptr<PendingFile> PendingFile::create(const std::string& target) {
  std::size_t slash = target.rfind('/');
  std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  struct stat st {};
  // A read-only file (no write permission at all) is not replaced: renaming
  // over it would get past its protection.
  if (::stat(target.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0)) return nullptr;
  removeStaleTemporaries(folder);
  // Hidden and longer than a DOS name, so directory listings never show it;
  // the writer's pid tells a stale one from one being written.
  std::string pattern = folder + "." + name + std::string(Marker) + std::to_string(::getpid()) + "-XXXXXX";
  std::vector<char> temp(pattern.begin(), pattern.end());
  temp.push_back('\0');
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return nullptr;
  ::fchmod(fd, modeFor(target));
  return std::unique_ptr<PendingFile>(new PendingFile(fd, temp.data(), target));
}

PendingFile::~PendingFile() { discard(); }

bool PendingFile::commit() {
  if (fd_ < 0) return false;
  bool ok = ::fsync(fd_) == 0;
  ok = ::close(fd_) == 0 && ok;
  fd_ = -1;
  if (ok && ::rename(temp_.c_str(), target_.c_str()) == 0) {
    syncFolder(folderOf(target_));
    return true;
  }
  ::unlink(temp_.c_str());
  return false;
}

void PendingFile::discard() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  ::unlink(temp_.c_str());
}

}  // namespace w16
