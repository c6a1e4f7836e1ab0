/*
 * Checks the translation of DOS paths to host paths and back, with a temporary tree serving as
 * drive D. The fixture makes D:\SUB the current directory and D the current drive, so names
 * without a drive or leading backslash start there. Drive mappings and current directories are
 * shared by the whole process, which is why tests that change them also put some of them back. The
 * w16 calls here count drives from 0, so 3 is D and 4 is E.
 */
#include "kernel/dos_path.h"

#include <gtest/gtest.h>
#include <w16/kernel.h>

#include <filesystem>

#include "platform/kernel/temp_tree.h"

namespace {
using w16::PathStatus;

class DosPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.write("FILE0.TXT", "zero");
    tree.write("Sub/file.txt", "sub");
    tree.write("twice.txt", "lower");
    // This name and the one before differ only in case, so the tree needs a host file system that
    // tells them apart.
    tree.write("TWICE.TXT", "upper");
    // The host name is UTF-8, where C3 A9 is a small e with acute; DOS paths carry its capital as
    // the single cp1252 byte C9.
    tree.write("caf\xC3\xA9.txt", "accent");
    savedDrive = w16::currentDrive();
    ASSERT_TRUE(w16::changeDirectory("D:\\SUB"));
    ASSERT_TRUE(w16::setCurrentDrive(3));
  }
  void TearDown() override { w16::setCurrentDrive(savedDrive); }
  TempTree tree{'D'};
  int savedDrive = 2;
};

struct ResolveCase {
  const char* dos;
  PathStatus status;
  const char* canonical;  // "" when refused
  const char* host;       // below the tree, "" when refused
};

TEST_F(DosPathTest, ResolvesDrivesDirectoriesAndCase) {
  const std::string longName(63 - 3, 'N');  // "D:\" + 60 characters: exactly 63
  // Found means the target exists; New means only its folder does. Canonical paths are in
  // capitals, but the host path of a new file keeps the spelling given, as in New.Bmp. A bare
  // twice.txt is New because it is looked up in D:\SUB, not in the root where both spellings
  // exist. Climbing above the root stays at the root.
  const ResolveCase cases[] = {
      {"D:\\SUB\\FILE.TXT", PathStatus::Found, "D:\\SUB\\FILE.TXT", "Sub/file.txt"},
      {"d:/sub/File.Txt", PathStatus::Found, "D:\\SUB\\FILE.TXT", "Sub/file.txt"},
      {"FILE.TXT", PathStatus::Found, "D:\\SUB\\FILE.TXT", "Sub/file.txt"},
      {"..\\FILE0.TXT", PathStatus::Found, "D:\\FILE0.TXT", "FILE0.TXT"},
      {"D:\\..\\..\\FILE0.TXT", PathStatus::Found, "D:\\FILE0.TXT", "FILE0.TXT"},
      {"D:..\\..\\..", PathStatus::Found, "D:\\", ""},
      {"D:.\\New.Bmp", PathStatus::New, "D:\\SUB\\NEW.BMP", "Sub/New.Bmp"},
      {"twice.txt", PathStatus::New, "D:\\SUB\\TWICE.TXT", "Sub/twice.txt"},
      {"\\twice.txt", PathStatus::Found, "D:\\TWICE.TXT", "twice.txt"},
      {"\\TWICE.TXT", PathStatus::Found, "D:\\TWICE.TXT", "TWICE.TXT"},
      {"\\Twice.Txt", PathStatus::Found, "D:\\TWICE.TXT", "TWICE.TXT"},  // no exact match: first by bytes
      {"\\CAF\xC9.TXT", PathStatus::Found, "D:\\CAF\xC9.TXT", "caf\xC3\xA9.txt"},
      {"\\NOPE\\X.TXT", PathStatus::PathNotFound, "", ""},
      {"\\FILE0.TXT\\X", PathStatus::PathNotFound, "", ""},
      {"Q:\\X.TXT", PathStatus::NoDrive, "", ""},
      {"\\A*.TXT", PathStatus::BadName, "", ""},
      {"\\A?B", PathStatus::BadName, "", ""},
      {"\\A\x01", PathStatus::BadName, "", ""},
      {"\\A:B", PathStatus::BadName, "", ""},
      {"\\\x81", PathStatus::BadName, "", ""},  // no cp1252 character
      {"\\...", PathStatus::BadName, "", ""},
      {"1:\\X", PathStatus::BadName, "", ""},
  };
  // Q must have no mapping for the NoDrive row to hold.
  w16::unmapDrive('Q');
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dos);
    w16::ResolvedPath r = w16::resolveDosPath(c.dos);
    EXPECT_EQ(r.status, c.status);
    // A refused path is judged by its status alone.
    if (!r.ok()) continue;
    EXPECT_EQ(r.dosPath, c.canonical);
    // An empty host in an accepted row stands for the root of the tree itself.
    EXPECT_EQ(r.hostPath, *c.host ? tree.host(c.host) : tree.root());
  }
}

TEST_F(DosPathTest, RefusesPathsLongerThan63Characters) {
  const std::string fits = "D:\\" + std::string(60, 'N');
  const std::string tooLong = fits + "N";
  EXPECT_EQ(w16::resolveDosPath(fits).status, PathStatus::New);
  EXPECT_EQ(w16::resolveDosPath(tooLong).status, PathStatus::BadName);
  // A relative name that grows past the limit with the current directory.
  EXPECT_EQ(w16::resolveDosPath(std::string(57, 'N')).status, PathStatus::BadName);

  EXPECT_EQ(_lcreat(tooLong.c_str(), 0), HFILE_ERROR);
  EXPECT_EQ(_lopen(tooLong.c_str(), OF_READ), HFILE_ERROR);
  EXPECT_FALSE(tree.exists(std::string(60, 'N')));  // nothing made under a shortened name
  EXPECT_EQ(tree.list(),
            (std::vector<std::string>{"FILE0.TXT", "Sub", "TWICE.TXT", "caf\xC3\xA9.txt", "twice.txt"}));
}

TEST_F(DosPathTest, HostAndDosPathsConvertBothWays) {
  EXPECT_EQ(w16::dosPathFor(tree.host("Sub/file.txt")), "D:\\SUB\\FILE.TXT");
  // The ".." is resolved before the conversion, so SUB does not show in the DOS path.
  EXPECT_EQ(w16::dosPathFor(tree.host("Sub/../caf\xC3\xA9.txt")), "D:\\CAF\xC9.TXT");
  EXPECT_EQ(w16::dosPathFor(tree.root()), "D:\\");
  EXPECT_EQ(w16::hostPathFor("D:\\SUB\\FILE.TXT"), tree.host("Sub/file.txt"));
  // With its folder missing, a path has no host form at all, not even as a new file.
  EXPECT_EQ(w16::hostPathFor("D:\\NOPE\\FILE.TXT"), std::nullopt);

  // The deepest drive that reaches a file gives the shortest path.
  TempTree inner('E');
  inner.write("x.bmp", "x");
  // F is mapped to the parent of E's root, so the same file can be reached through both drives,
  // with one more folder in the path by way of F.
  ASSERT_TRUE(w16::mapDrive('F', inner.root() + "/.."));
  EXPECT_EQ(w16::dosPathFor(inner.host("x.bmp")), "E:\\X.BMP");
  w16::unmapDrive('E');
  EXPECT_NE(w16::dosPathFor(inner.host("x.bmp")), std::nullopt);
  // Only the drive is compared, because the next part is the temporary folder's own name.
  EXPECT_EQ(w16::dosPathFor(inner.host("x.bmp"))->substr(0, 3), "F:\\");
  w16::unmapDrive('F');
}

// The list mixes a lower-case drive letter, an empty value that removes Z, a folder that does not
// exist and two entries without "=". The bad entries must not keep the good one for D from
// working.
TEST_F(DosPathTest, DrivesFromTheEnvironment) {
  ::setenv("VELUMO_DRIVES", ("d=" + tree.root() + "/Sub;Z=;Q=/does/not/exist;bad;K").c_str(), 1);
  w16::resetDrives();
  ::unsetenv("VELUMO_DRIVES");
  EXPECT_EQ(w16::driveRoot('D'), tree.root() + "/Sub");
  // C is not named in the list and falls back to the working directory of the process.
  EXPECT_EQ(w16::driveRoot('C'), std::filesystem::current_path().string());
  EXPECT_EQ(w16::driveRoot('Z'), std::nullopt);
  EXPECT_EQ(w16::driveRoot('Q'), std::nullopt);
  EXPECT_EQ(w16::mappedDrives().front(), 'C');
  EXPECT_EQ(w16::currentDirectory(w16::currentDrive()), "C:\\");  // the host working directory
  EXPECT_EQ(w16::drivesAsEnvironment().find("Z="), std::string::npos);
  // With the variable gone, a second reset brings back the default mapping of Z to the host's
  // root.
  w16::resetDrives();
  EXPECT_EQ(w16::driveRoot('Z'), "/");
  // The first reset moved D to Sub, so the tree is mapped again before the fixture is torn down.
  w16::mapDrive('D', tree.root());
}

TEST_F(DosPathTest, EachDriveKeepsItsOwnDirectory) {
  TempTree other('E');
  other.mkdir("Deep/Er");
  ASSERT_TRUE(w16::changeDirectory("E:\\deep\\er"));
  EXPECT_EQ(w16::currentDirectory(4), "E:\\DEEP\\ER");
  EXPECT_EQ(w16::currentDirectory(3), "D:\\SUB");  // unchanged
  EXPECT_EQ(w16::currentDrive(), 3);
  EXPECT_FALSE(w16::changeDirectory("E:\\NOPE"));
  EXPECT_FALSE(w16::changeDirectory("D:\\FILE0.TXT"));
  // "E:.." starts from E's own directory, \DEEP\ER, and goes up one level, even though D is the
  // current drive.
  EXPECT_EQ(w16::resolveDosPath("E:..").dosPath, "E:\\DEEP");
  EXPECT_FALSE(w16::setCurrentDrive(16));  // Q: is not mapped
}
}  // namespace
