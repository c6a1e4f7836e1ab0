// Paths of programs the tests run are built in relative to the test
// program's own folder (see velumo_test_path in tests/CMakeLists.txt): no
// object names the folder the tree lies in, so a clone elsewhere reuses the
// compiler cache.
#pragma once

#include <filesystem>
#include <string>

// relative, taken from the folder of the running test program.
inline std::string testPath(const char* relative) {
  static const std::filesystem::path folder = std::filesystem::canonical("/proc/self/exe").parent_path();
  return (folder / relative).lexically_normal().string();
}
