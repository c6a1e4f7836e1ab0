#include "export/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

OutputFile::OutputFile(std::string target) : target_(std::move(target)) {
  namespace fs = std::filesystem;
  const fs::path t(target_);
  temporary_ =
      (t.parent_path() / ("." + t.filename().string() + "." + std::to_string(getpid()) + ".part")).string();
}

OutputFile::~OutputFile() {
  if (!committed_) std::remove(temporary_.c_str());
}

bool OutputFile::commit() {
  // The data reaches the disk before the name does.
  int fd = open(temporary_.c_str(), O_RDONLY);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
  // Made as the user's new files are (the writers create theirs private).
  const mode_t mask = umask(0);
  umask(mask);
  chmod(temporary_.c_str(), 0666 & ~mask);
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) return false;
  committed_ = true;
  return true;
}
