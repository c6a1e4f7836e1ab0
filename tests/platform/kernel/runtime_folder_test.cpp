// The runtime folder named by VELUMO_RUNTIME_DIR is held to the same rule as
// the default one: made private when missing, used only while private.
#include "kernel/runtime_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// lstat looks at a link itself, not its target. 0 stands for a path that cannot be read.
mode_t modeOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(RuntimeFolder, TheNamedFolderIsMadePrivateAndUsedOnlyWhilePrivate) {
  std::string pattern = (std::filesystem::temp_directory_path() / "runtime-folder-XXXXXX").string();
  const std::string base = ::mkdtemp(pattern.data());
  // Folder creation is subject to the umask, so the exact mode is set by a separate chmod.
  std::filesystem::create_directories(base + "/open");
  ::chmod((base + "/open").c_str(), 0777);
  std::filesystem::create_directories(base + "/readable");
  ::chmod((base + "/readable").c_str(), 0755);
  std::filesystem::create_directories(base + "/private");
  ::chmod((base + "/private").c_str(), 0700);
  std::filesystem::create_directory_symlink(base + "/private", base + "/link");
  std::ofstream(base + "/file") << "x";
  // What counts is who can write: 0755 is accepted although others can read it, 0777 is not. A
  // link is refused even when its target is private, and a trailing slash, which would make the
  // system follow the link, must not change that.
  struct Case {
    std::string dir;
    bool usable;
  } cases[] = {
      {base + "/new/folder", true}, {base + "/readable", true}, {base + "/private/", true},
      {base + "/open", false},      {base + "/link", false},    {base + "/link/", false},
      {base + "/file", false},
  };
  for (const Case& c : cases) {
    ::setenv("VELUMO_RUNTIME_DIR", c.dir.c_str(), 1);
    // The variable changes on every pass, so the folder has to be worked out anew at each call.
    auto folder = w16::runtimeFolder();
    EXPECT_EQ(folder.has_value(), c.usable) << c.dir;
  }
  EXPECT_EQ(modeOf(base + "/new/folder"), 0700u);  // made private
  // A folder that is refused must not have its mode repaired on the way.
  EXPECT_EQ(modeOf(base + "/open"), 0777u);        // left as it was
  ::unsetenv("VELUMO_RUNTIME_DIR");
  std::filesystem::remove_all(base);
}

}  // namespace
