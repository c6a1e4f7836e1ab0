#include <gtest/gtest.h>
#include <sys/stat.h>
#include <w16/kernel.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "kernel/command_line.h"
#include "platform/kernel/temp_tree.h"

namespace {
class ExecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    savedDrive = _getdrive();
    ::setenv("PROBE_OUT", tree.host("out.txt").c_str(), 1);
    ::setenv("VELUMO_RUNTIME_DIR", tree.host("runtime").c_str(), 1);
    _chdrive(4);
    _chdir("D:\\");
  }
  void TearDown() override {
    ::setenv("PATH", savedPath.c_str(), 1);
    ::unsetenv("PROBE_OUT");
    ::unsetenv("VELUMO_RUNTIME_DIR");
    _chdrive(savedDrive);
  }
  // What the started probe received as its command line.
  std::string delivered() {
    for (int i = 0; i < 1000 && !tree.exists("out.txt"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::string text = tree.read("out.txt");
    std::filesystem::remove(tree.host("out.txt"));
    return text;
  }
  static std::string probeFolder() { return std::filesystem::path(KERNEL_PROBE).parent_path(); }
  TempTree tree{'D'};
  std::string savedPath;
  int savedDrive = 3;
};

TEST_F(ExecTest, DeliversTheRestOfTheLineAsWritten) {
  std::filesystem::copy_file(KERNEL_PROBE, tree.host("KProbe"));
  const char* arguments[] = {
      R"(say "hi there"; rm -rf x & $HOME 'q' | > <)",
      "two  blanks and trailing  ",
      "*.ANS \\\\server\\share %PATH% `id`",
  };
  for (const char* arg : arguments) {
    std::string line = std::string("KPROBE.EXE  ") + arg;
    EXPECT_GT(WinExec(line.c_str(), 5), 31u) << line;
    EXPECT_EQ(delivered(), arg);
  }
  EXPECT_GT(WinExec("kprobe.exe", 5), 31u);  // no argument at all
  EXPECT_EQ(delivered(), "");
}

// A sequence may name any line to start: only a program of the suite's own
// drives runs, and only by an ".EXE" name; the host's PATH is never searched.
TEST_F(ExecTest, StartsOnlyExeNamesOnTheDrivesNeverAlongThePath) {
  tree.mkdir("host/bin");
  std::filesystem::copy_file(KERNEL_PROBE, tree.host("host/bin/touch"));
  std::filesystem::copy_file(KERNEL_PROBE, tree.host("host/bin/show.exe"));
  std::filesystem::copy_file(KERNEL_PROBE, tree.host("SH"));
  std::filesystem::copy_file(KERNEL_PROBE, tree.host("RUN.BAT"));
  ::setenv("PATH", (tree.host("host/bin") + ":" + probeFolder() + ":" + savedPath).c_str(), 1);
  struct Case {
    const char* line;
    UINT result;
  } refused[] = {
      {"TOUCH /tmp/x", 11},     // on the PATH, and no ".EXE" name
      {"TOUCH.EXE /tmp/x", 2},  // on the PATH only
      {"SHOW.EXE", 2},          // the same
      {"KPROBE.EXE x", 2},      // the probe's own folder is on the PATH only
      {"SH README.TXT", 11},    // in the current folder, but not a program's name
      {"RUN.BAT", 11},         {"D:\\HOST\\BIN\\TOUCH x", 11},  // by path, but not a program's name
  };
  for (const Case& c : refused) EXPECT_EQ(WinExec(c.line, 5), c.result) << c.line;
  EXPECT_FALSE(tree.exists("out.txt"));
  EXPECT_GT(WinExec("D:\\HOST\\BIN\\SHOW.EXE by path", 5), 31u);  // on a drive, by its path
  EXPECT_EQ(delivered(), "by path");
}

TEST_F(ExecTest, FindsProgramsInTheCurrentFolderFirst) {
  ::setenv("PATH", "/nonexistent", 1);
  EXPECT_EQ(WinExec("KPROBE.EXE x", 5), 2u);
  tree.mkdir("Tools");
  std::filesystem::copy_file(KERNEL_PROBE, tree.host("Tools/KProbe"));
  EXPECT_GT(WinExec("D:\\TOOLS\\KPROBE.EXE by path", 5), 31u);
  EXPECT_EQ(delivered(), "by path");
  _chdir("TOOLS");
  EXPECT_GT(WinExec("kprobe.exe here", 5), 31u);
  EXPECT_EQ(delivered(), "here");

  tree.write("Tools/DATA.EXE", "not a program");
  struct Case {
    const char* line;
    UINT result;
  } failures[] = {
      {"NOSUCH.EXE arg", 2}, {"D:\\NODIR\\KPROBE.EXE", 3}, {"DATA.EXE", 2}, {"", 2}, {"   ", 2},
  };
  for (const auto& f : failures) EXPECT_EQ(WinExec(f.line, 5), f.result) << f.line;
}

TEST_F(ExecTest, TracesEachStart) {
  // The trace file is read once per process: trace in a fresh one, which
  // runs this test again and keeps the trace file it was given.
  std::string trace = tree.host("trace.txt");
  ::setenv("VELUMO_TRACE", trace.c_str(), 0);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT((WinExec("NOSUCH.EXE a\tb", 5), std::exit(0)), ::testing::ExitedWithCode(0), "");
  ::unsetenv("VELUMO_TRACE");
  EXPECT_EQ(tree.read("trace.txt"), "exec\tNOSUCH.EXE a\\tb\t2\n");
}

TEST_F(ExecTest, HostFileArgumentsBecomeDosPaths) {
  TempTree outside('E');
  outside.write("Movie.ans", "x");
  w16::unmapDrive('E');  // now no drive reaches it but Z:
  w16::unmapDrive('Z');
  std::string file = outside.host("Movie.ans");
  char* argv[] = {const_cast<char*>("prog"), file.data(), const_cast<char*>("not-a-file"),
                  const_cast<char*>("")};
  std::string line = w16::commandLineFor(argv);
  ASSERT_GE(line.size(), 4u);
  EXPECT_EQ(line.substr(1), ":\\MOVIE.ANS not-a-file ");
  EXPECT_EQ(w16::hostPathFor(line.substr(0, line.find(' '))), file);
  w16::unmapDrive(line[0]);
  w16::resetDrives();
}

TEST_F(ExecTest, ModuleFileNameIsADosPath) {
  char name[64];
  int n = GetModuleFileName(HINSTANCE(), name, sizeof name);
  ASSERT_GT(n, 0);
  EXPECT_EQ(std::string(name).substr(n - 16), "\\TEST_KERNEL.EXE");
  EXPECT_EQ(name[1], ':');
  // Too small a buffer for even the shortest form: nothing, never a cut path.
  EXPECT_EQ(GetModuleFileName(HINSTANCE(), name, 10), 0);
  EXPECT_STREQ(name, "");
}
}  // namespace
