#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <w16/kernel.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>

#include "platform/kernel/temp_tree.h"

namespace {
class FileCallsTest : public ::testing::Test {
 protected:
  void SetUp() override { tree.write("OLD.BIN", oldBytes); }
  std::string readAll(const char* dos) {
    HFILE f = _lopen(dos, OF_READ);
    if (f == HFILE_ERROR) return "<missing>";
    std::string out(200000, '\0');
    UINT n = _lread(f, out.data(), UINT(out.size()));
    _lclose(f);
    out.resize(n == HFILE_ERROR_COUNT ? 0 : n);
    return out;
  }
  TempTree tree{'D'};
  const std::string oldBytes = std::string("old\0content\xFF", 12);
};

TEST_F(FileCallsTest, ReadsWritesAndSeeks) {
  HFILE f = _lcreat("D:\\Data.Bin", 0);
  ASSERT_NE(f, HFILE_ERROR);
  std::string big(65535, 'x');
  EXPECT_EQ(_lwrite(f, big.data(), UINT(big.size())), 65535u);  // a count the error value never hides
  EXPECT_EQ(_llseek(f, 0, 1), 65535);
  EXPECT_EQ(_llseek(f, 10, 0), 10);
  EXPECT_EQ(_lwrite(f, "AB", 2), 2u);
  EXPECT_EQ(_llseek(f, -1, 2), 65534);
  char c = 0;
  EXPECT_EQ(_lread(f, &c, 1), 1u);
  EXPECT_EQ(c, 'x');
  EXPECT_EQ(_lread(f, &c, 1), 0u);  // end of file
  EXPECT_EQ(_llseek(f, -1, 0), -1);
  EXPECT_EQ(_llseek(f, 0, 3), -1);
  EXPECT_EQ(_lclose(f), 0);
  EXPECT_EQ(tree.list(), (std::vector<std::string>{"Data.Bin", "OLD.BIN"}));  // the name as given

  std::string back = readAll("D:\\DATA.BIN");
  ASSERT_EQ(back.size(), 65535u);
  EXPECT_EQ(back.substr(8, 6), "xxABxx");

  // Writing in place through _lopen, and cutting with a zero count.
  f = _lopen("d:\\data.bin", OF_READWRITE | OF_SHARE_DENY_WRITE);
  ASSERT_NE(f, HFILE_ERROR);
  EXPECT_EQ(_llseek(f, 4, 0), 4);
  EXPECT_EQ(_lwrite(f, "", 0), 0u);
  EXPECT_EQ(_lclose(f), 0);
  EXPECT_EQ(readAll("D:\\DATA.BIN"), "xxxx");
}

TEST_F(FileCallsTest, RefusesWhatCannotBeOpened) {
  tree.mkdir("FOLDER");
  EXPECT_EQ(_lopen("D:\\MISSING.BIN", OF_READ), HFILE_ERROR);
  EXPECT_EQ(_lopen("D:\\FOLDER", OF_READ), HFILE_ERROR);
  EXPECT_EQ(_lcreat("D:\\FOLDER", 0), HFILE_ERROR);
  EXPECT_EQ(_lcreat("D:\\MISSING\\NEW.BIN", 0), HFILE_ERROR);
  EXPECT_EQ(_lopen("D:\\OLD.BIN", 3), HFILE_ERROR);
  EXPECT_EQ(_lopen(nullptr, OF_READ), HFILE_ERROR);
  char buf[4];
  EXPECT_EQ(_lread(999, buf, 4), HFILE_ERROR_COUNT);
  EXPECT_EQ(_lwrite(999, buf, 4), HFILE_ERROR_COUNT);
  EXPECT_EQ(_lclose(999), HFILE_ERROR);
  HFILE f = _lopen("D:\\OLD.BIN", OF_READ);
  EXPECT_EQ(_lwrite(f, "x", 1), HFILE_ERROR_COUNT);  // opened for reading only
  EXPECT_EQ(_lclose(f), HFILE_ERROR);
  EXPECT_EQ(_lclose(f), HFILE_ERROR);  // already closed
}

// A FIFO or a device under a file's name is refused at once, never waited on.
// A closed file's handle names no file, even once another file took its
// slot (the low twelve bits): calls on it fail and leave the new file alone.
TEST_F(FileCallsTest, AClosedHandleIsRefusedWhenItsSlotIsTakenAgain) {
  const HFILE old = _lopen("D:\\OLD.BIN", OF_READ);
  ASSERT_GE(old, 5);  // 0..4 were the standard devices
  ASSERT_EQ(_lclose(old), 0);
  HFILE reused = HFILE_ERROR;
  for (int i = 0; i < 0x1000 && reused == HFILE_ERROR; ++i) {
    const HFILE f = _lopen("D:\\OLD.BIN", OF_READ);
    ASSERT_NE(f, HFILE_ERROR);
    ASSERT_NE(f, old);
    if ((f & 0x0FFF) == (old & 0x0FFF))
      reused = f;
    else
      _lclose(f);
  }
  ASSERT_NE(reused, HFILE_ERROR);
  char c = 0;
  EXPECT_EQ(_lread(old, &c, 1), HFILE_ERROR_COUNT);
  EXPECT_EQ(_llseek(old, 4, 0), -1);
  EXPECT_EQ(_lclose(old), HFILE_ERROR);
  EXPECT_EQ(_lread(reused, &c, 1), 1u);  // still open, and not moved on by the seek
  EXPECT_EQ(c, 'o');
  EXPECT_EQ(_lread(reused + 0x10000, &c, 1), HFILE_ERROR_COUNT);  // no alias past 16 bits either
  EXPECT_EQ(_lclose(reused), 0);
}

TEST_F(FileCallsTest, OnlyPlainFilesOpenAndNothingElseIsWaitedFor) {
  ASSERT_EQ(::mkfifo(tree.host("PIPE.BMP").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", tree.host("ZERO.BMP"));
  for (const char* name : {"D:\\PIPE.BMP", "D:\\ZERO.BMP"})
    for (int mode : {OF_READ, OF_WRITE, OF_READWRITE}) {
      auto opened = std::async(std::launch::async, [&] { return _lopen(name, mode); });
      if (opened.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Free the waiting open so the test can end.
        int other = ::open(tree.host("PIPE.BMP").c_str(), O_RDWR | O_NONBLOCK);
        ADD_FAILURE() << name << " mode " << mode << " waited";
        HFILE f = opened.get();
        if (f != HFILE_ERROR) _lclose(f);
        ::close(other);
        continue;
      }
      EXPECT_EQ(opened.get(), HFILE_ERROR) << name << " mode " << mode;
    }
}

// A save killed half way leaves its hidden temporary: it goes when the folder
// is next written, unless its writer may still be at work.
TEST_F(FileCallsTest, StaleTemporariesGoWhenTheFolderIsNextWritten) {
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  const std::string gone = std::to_string(dead), alive = std::to_string(::getpid());
  struct Case {
    std::string name;
    int ageSeconds;
    bool stays;
  } cases[] = {
      {".FRAME0.BMP.velumo-" + gone + "-aB3xYz", 120, false},  // its writer is gone
      {".SHOW.ANS.velumo-Qw12Er", 7200, false},                // an older form, hours old
      {".FRAME1.BMP.velumo-" + gone + "-kL9mNp", 0, true},     // too new to judge
      {".FRAME2.BMP.velumo-" + alive + "-zZ8yY7", 120, true},  // its writer runs
      {".SHOW.ANS.velumo-Rt56Yu", 60, true},
      {".hidden-" + gone, 120, true},  // not one of ours
      {"FRAME3.BMP", 120, true},
  };
  for (const Case& c : cases) {
    tree.write(c.name, "partial");
    const std::time_t then = std::time(nullptr) - c.ageSeconds;
    const struct timespec times[2] = {{then, 0}, {then, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, tree.host(c.name).c_str(), times, 0), 0);
  }
  HFILE f = _lcreat("D:\\NEW.BIN", 0);
  ASSERT_NE(f, HFILE_ERROR);
  EXPECT_EQ(_lclose(f), 0);
  for (const Case& c : cases) EXPECT_EQ(tree.exists(c.name), c.stays) << c.name;
  EXPECT_TRUE(tree.exists("NEW.BIN"));
}

TEST_F(FileCallsTest, ReadOnlyFileIsNotReplaced) {
  std::filesystem::permissions(tree.host("OLD.BIN"), std::filesystem::perms::owner_read);
  EXPECT_EQ(_lcreat("D:\\OLD.BIN", 0), HFILE_ERROR);
  EXPECT_EQ(tree.read("OLD.BIN"), oldBytes);
  find_t info;
  ASSERT_EQ(_dos_findfirst("D:\\OLD.BIN", _A_NORMAL, &info), 0u);
  EXPECT_EQ(info.attrib & _A_RDONLY, _A_RDONLY);
}

TEST_F(FileCallsTest, ReplacementAppearsOnlyAtClose) {
  HFILE f = _lcreat("D:\\old.bin", 0);
  ASSERT_NE(f, HFILE_ERROR);
  EXPECT_EQ(_lwrite(f, "new", 3), 3u);
  EXPECT_EQ(tree.read("OLD.BIN"), oldBytes);
  EXPECT_EQ(readAll("D:\\OLD.BIN"), oldBytes);
  EXPECT_EQ(_lclose(f), 0);
  EXPECT_EQ(tree.read("OLD.BIN"), "new");
  EXPECT_EQ(tree.list(), std::vector<std::string>{"OLD.BIN"});  // no temporary left
}

TEST_F(FileCallsTest, FailedWriteKeepsTheOldFile) {
  // A file-size limit makes the disk "full" after 1000 bytes.
  ::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  HFILE f = _lcreat("D:\\OLD.BIN", 0);
  std::string block(4000, 'n');
  UINT written = _lwrite(f, block.data(), UINT(block.size()));
  HFILE closed = _lclose(f);
  ::setrlimit(RLIMIT_FSIZE, &saved);

  EXPECT_NE(written, 4000u);
  EXPECT_EQ(closed, HFILE_ERROR);
  EXPECT_EQ(tree.read("OLD.BIN"), oldBytes);
  EXPECT_EQ(tree.list(), std::vector<std::string>{"OLD.BIN"});
}

TEST_F(FileCallsTest, FileNeverClosedKeepsTheOldFile) {
  auto writeWithoutClosing = [] {
    HFILE f = _lcreat("D:\\OLD.BIN", 0);
    _lwrite(f, "half", 4);
  };
  // The process ends normally: the temporary goes too.
  EXPECT_EXIT((writeWithoutClosing(), std::exit(0)), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(tree.read("OLD.BIN"), oldBytes);
  EXPECT_EQ(tree.list(), std::vector<std::string>{"OLD.BIN"});
  // The process dies: the old file is still whole.
  EXPECT_EXIT((writeWithoutClosing(), ::raise(SIGKILL)), ::testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(tree.read("OLD.BIN"), oldBytes);
  EXPECT_EQ(readAll("D:\\OLD.BIN"), oldBytes);
}
}  // namespace
