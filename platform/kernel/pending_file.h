// A new file written beside its target and renamed over it when complete, so
// that a failed write, a crash or a full disk never destroys the old file.
#pragma once

#include <memory>
#include <string>

namespace w16 {

class PendingFile {
 public:
  // Creates the temporary sibling of target; nothing when the folder refuses it.
  static std::unique_ptr<PendingFile> create(const std::string& target);
  ~PendingFile();  // an uncommitted file is removed
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  int fd() const { return fd_; }
  // Flushes and renames over the target; on failure the temporary is removed
  // and the target stays as it was.
  bool commit();
  void discard();

 private:
  PendingFile(int fd, std::string temp, std::string target)
      : fd_(fd), temp_(std::move(temp)), target_(std::move(target)) {}
  int fd_;
  std::string temp_;
  std::string target_;
};

}  // namespace w16
