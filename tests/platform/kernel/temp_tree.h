// A scratch folder for kernel tests, mapped to a drive letter while it lives.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kernel/dos_path.h"

// Owns both the folder and the drive mapping: the constructor makes them and the destructor undoes
// them. It cannot be copied, because the first copy destroyed would delete the folder under the
// other.
class TempTree {
 public:
  explicit TempTree(char drive = 'D') : drive_(drive) {
    std::string pattern = (std::filesystem::temp_directory_path() / "w16-kernel-XXXXXX").string();
    // mkdtemp writes the final name into its argument, so it gets a writable buffer that ends in a
    // zero.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    root_ = ::mkdtemp(buf.data());
    w16::mapDrive(drive_, root_);
  }
  ~TempTree() {
    // Unmapped first, so the letter never points at a deleted folder.
    w16::unmapDrive(drive_);
    // With an error code remove_all reports file system failures there instead of throwing out of
    // the destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::string& root() const { return root_; }
  std::string host(const std::string& relative) const { return root_ + "/" + relative; }

  // Makes missing parent folders and replaces a file that is already there.
  void write(const std::string& relative, const std::string& bytes) const {
    auto path = std::filesystem::path(host(relative));
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  void mkdir(const std::string& relative) const { std::filesystem::create_directories(host(relative)); }
  // A missing file reads as empty; use exists to tell the two apart.
  std::string read(const std::string& relative) const {
    std::ifstream in(host(relative), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  bool exists(const std::string& relative) const { return std::filesystem::exists(host(relative)); }
  // The names in a folder, hidden ones included.
  std::vector<std::string> list(const std::string& relative = "") const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(host(relative)))
      names.push_back(e.path().filename());
    // Directory iteration has no fixed order, so tests can compare the list only once it is
    // sorted.
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  char drive_;
  std::string root_;
};
