/*
 * Checks the C-style DOS calls for searching folders, changing and making them, and asking for
 * free space, on a temporary tree mounted as drive D. A search starts with _dos_findfirst and
 * continues with _dos_findnext on the same find_t, until an error code ends it. These calls count
 * drives from 1, so D is 4 and E is 5, and 0 means the current drive. Current folders are kept per
 * drive and outlast a single call, so the fixture sets the drive and folder before each test.
 */
#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <w16/kernel.h>

#include "platform/kernel/temp_tree.h"

namespace {
class FindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The names cover both cases, a hidden file, one too long for DOS, one of exactly 12
    // characters and a pair that differs only in case. The last one also creates the folder Sub.
    for (const char* name :
         {"FRAME1.BMP", "frame2.bmp", "FRAME10.BMP", "intro.ans", "README", ".hidden",
          "a-very-long-host-name.txt", "twelve.chars", "twice.txt", "TWICE.TXT", "Sub/x.bmp"})
      tree.write(name, "12345");
    savedDrive = _getdrive();
    ASSERT_EQ(_chdrive(4), 0);
    ASSERT_EQ(_chdir("D:\\"), 0);
  }
  void TearDown() override { _chdrive(savedDrive); }

  // The names a whole search returns, or the error of its first call.
  static std::string search(const char* pattern, unsigned attrib) {
    find_t info;
    // The search position travels in info, so the loop must hand the same structure back to
    // _dos_findnext.
    unsigned rc = _dos_findfirst(pattern, attrib, &info);
    if (rc != 0) return "error " + std::to_string(rc);
    std::string names;
    do {
      if (!names.empty()) names += ' ';
      names += info.name;
    } while (_dos_findnext(&info) == 0);
    return names;
  }
  TempTree tree{'D'};
  int savedDrive = 3;
};

TEST_F(FindTest, PatternsAndAttributes) {
  // Results come in byte order, so FRAME1.BMP precedes FRAME10.BMP because "." sorts before "0".
  // The overlong host name is left out, and the two spellings of TWICE.TXT appear once. Attributes
  // widen a search: _A_SUBDIR adds folders to the plain files, and .HIDDEN shows only with
  // _A_HIDDEN. Error 18 means nothing matched; error 3 means the folder or drive was not found.
  struct Case {
    const char* pattern;
    unsigned attrib;
    const char* names;
  } cases[] = {
      {"D:\\*.BMP", _A_NORMAL, "FRAME1.BMP FRAME10.BMP FRAME2.BMP"},
      {"D:\\frame?.bmp", _A_NORMAL, "FRAME1.BMP FRAME2.BMP"},
      {"D:\\F*1*.B?P", _A_NORMAL, "FRAME1.BMP FRAME10.BMP"},
      {"*.ANS", _A_NORMAL, "INTRO.ANS"},
      {"D:*.ANS", _A_NORMAL, "INTRO.ANS"},
      {"D:\\*.*", _A_NORMAL, "FRAME1.BMP FRAME10.BMP FRAME2.BMP INTRO.ANS README TWELVE.CHARS TWICE.TXT"},
      {"D:\\README.*", _A_NORMAL, "README"},
      {"D:\\*", _A_SUBDIR, "FRAME1.BMP FRAME10.BMP FRAME2.BMP INTRO.ANS README SUB TWELVE.CHARS TWICE.TXT"},
      {"D:\\S*", _A_SUBDIR | _A_HIDDEN, "SUB"},
      {"D:\\.*", _A_HIDDEN, ".HIDDEN"},
      {"D:\\.*", _A_NORMAL, "error 18"},
      {"D:\\SUB\\*.*", _A_SUBDIR, ". .. X.BMP"},
      {"D:\\SUB\\", _A_NORMAL, "X.BMP"},
      {"D:\\SUB\\*.BMP", _A_SUBDIR, "X.BMP"},
      {"D:\\*.XYZ", _A_NORMAL, "error 18"},
      {"D:\\NOPE\\*.*", _A_NORMAL, "error 3"},
      {"Q:\\*.*", _A_NORMAL, "error 3"},
  };
  w16::unmapDrive('Q');
  for (const auto& c : cases) EXPECT_EQ(search(c.pattern, c.attrib), c.names) << c.pattern;
}

TEST_F(FindTest, ReportsSizeAndKind) {
  find_t info;
  ASSERT_EQ(_dos_findfirst("D:\\README", _A_NORMAL, &info), 0u);
  EXPECT_EQ(info.size, 5u);
  EXPECT_EQ(info.attrib & _A_SUBDIR, 0);
  // A packed DOS date counts months and days from 1, so a real date is never 0.
  EXPECT_NE(info.wr_date, 0);
  // README matches a single file, so the next step already reports the end of the search.
  EXPECT_EQ(_dos_findnext(&info), 18u);
  ASSERT_EQ(_dos_findfirst("D:\\SUB", _A_SUBDIR, &info), 0u);
  EXPECT_EQ(info.attrib & _A_SUBDIR, _A_SUBDIR);
  EXPECT_STREQ(info.name, "SUB");
}

TEST_F(FindTest, FoldersPerDrive) {
  char buf[64];
  EXPECT_EQ(_mkdir("D:\\New"), 0);
  EXPECT_TRUE(tree.exists("New"));
  // The folder was made as "New", so the clash is found without regard to case.
  EXPECT_EQ(_mkdir("D:\\NEW"), -1);        // exists
  EXPECT_EQ(_mkdir("D:\\A\\B"), -1);       // no parent
  EXPECT_EQ(_mkdir("D:\\README\\X"), -1);  // parent is a file
  EXPECT_EQ(_chdir("new"), 0);
  EXPECT_STREQ(_getcwd(buf, sizeof buf), "D:\\NEW");
  EXPECT_EQ(_chdir(".."), 0);
  EXPECT_EQ(_chdir(".."), 0);  // stays at the root
  EXPECT_STREQ(_getcwd(buf, sizeof buf), "D:\\");
  EXPECT_EQ(_chdir("D:\\NOWHERE"), -1);

  TempTree other('E');
  other.mkdir("Far");
  EXPECT_EQ(_chdir("E:\\FAR"), 0);
  EXPECT_EQ(_getdrive(), 4);  // _chdir leaves the current drive
  EXPECT_STREQ(_getdcwd(5, buf, sizeof buf), "E:\\FAR");
  // Still the root of D, because changing E's folder did not switch drives.
  EXPECT_STREQ(_getdcwd(0, buf, sizeof buf), "D:\\");
  EXPECT_EQ(_getdcwd(5, buf, 6), nullptr);  // "E:\FAR" needs 7 bytes: refused, not shortened
  EXPECT_STREQ(_getdcwd(5, buf, 7), "E:\\FAR");
  EXPECT_EQ(_chdrive(5), 0);
  EXPECT_EQ(_getdrive(), 5);
  EXPECT_EQ(_chdrive(17), -1);  // Q: not mapped
  EXPECT_EQ(_getdcwd(17, buf, sizeof buf), nullptr);
}

TEST_F(FindTest, FreeSpaceInClassicUnits) {
  diskfree_t info{};
  ASSERT_EQ(_dos_getdiskfree(4, &info), 0u);
  struct statvfs fs {};
  ASSERT_EQ(::statvfs(tree.root().c_str(), &fs), 0);
  unsigned long long bytes = 1ull * info.avail_clusters * info.sectors_per_cluster * info.bytes_per_sector;
  // f_bavail counts the blocks open to ordinary users, in units of f_frsize.
  unsigned long long host = 1ull * fs.f_bavail * fs.f_frsize;
  EXPECT_EQ(info.bytes_per_sector, 512u);
  EXPECT_LE(bytes, 0x7FFFFFFFull);  // the 32-bit product of the classic programs never overflows
  unsigned long long cluster = info.sectors_per_cluster * 512ull;
  EXPECT_LE(bytes, host);
  // Whole clusters can fall short of the true figure by up to one cluster, and large disks are
  // capped. For example, 65535 clusters of 32768 bytes give 2147450880; one more cluster reaches
  // 2147483648, just past the cap of 2147483647.
  EXPECT_GE(bytes + cluster, std::min(host, 0x7FFFFFFFull));
  EXPECT_GE(info.total_clusters, info.avail_clusters);
  EXPECT_NE(_dos_getdiskfree(17, &info), 0u);
}
}  // namespace
