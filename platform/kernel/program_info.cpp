/*
 * Answers who this process is from the link /proc/self/exe, read once on first use, and holds the
 * instance handle, which setCurrentInstance replaces.
 */
#include "kernel/program_info.h"

#include <filesystem>

#include "kernel/cp1252.h"

namespace w16 {
namespace {
HINSTANCE CurrentInstance{WORD(1)};
}

const std::string& programHostPath() {
  static const std::string path = [] {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    // A failed read gives an empty path, which then stays for the whole run.
    return ec ? std::string() : p.string();
  }();
  return path;
}

const std::string& programName() {
  static const std::string name = ansiUpper(std::filesystem::path(programHostPath()).stem().string());
  return name;
}

HINSTANCE currentInstance() { return CurrentInstance; }
void setCurrentInstance(HINSTANCE instance) { CurrentInstance = instance; }

}  // namespace w16
