// A drive that holds one of several disks: which folder its paths reach,
// changing the disk from the environment's map, a script and the gesture.
#include "kernel/removable_drives.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <w16/w16.h>

#include <filesystem>
#include <fstream>

#include "backend/disk_gesture.h"
#include "backend/script.h"
#include "kernel/dos_path.h"

namespace {

namespace fs = std::filesystem;

// Two folders stand for two disks, and each has a file the other lacks, so which file opens tells
// which disk is in.
class RemovableDrive : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "w16-disks-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern must be a writable string; root keeps a copy
    // of the result.
    root = ::mkdtemp(pattern.data());
    for (const char* d : {"DISK1/SUB", "DISK2"}) fs::create_directories(root + "/" + d);
    std::ofstream(root + "/DISK1/ONE.TXT") << "1";
    std::ofstream(root + "/DISK2/TWO.TXT") << "2";
  }
  void TearDown() override {
    ::unsetenv("VELUMO_DRIVES");
    // Comes after the variable is removed, because resetDrives reads VELUMO_DRIVES again and would
    // otherwise carry this test's map into the next.
    w16::resetDrives();
    fs::remove_all(root);
  }
  static bool opens(const char* path) {
    HFILE f = _lopen(path, OF_READ);
    if (f == HFILE_ERROR) return false;
    _lclose(f);
    return true;
  }
  std::string root;
};

TEST_F(RemovableDrive, ThePathsReachTheDiskThatIsIn) {
  // Disks are numbered from 1 in the order given, and the first is in as soon as the drive is
  // mapped.
  ASSERT_TRUE(w16::mapDisks('A', {root + "/DISK1", root + "/DISK2"}));
  EXPECT_EQ(w16::insertedDisk('A'), 1);
  EXPECT_EQ(w16::diskCount('A'), 2);
  EXPECT_EQ(w16::firstRemovableDrive(), 'A');
  EXPECT_TRUE(opens("A:\\ONE.TXT"));
  EXPECT_FALSE(opens("A:\\TWO.TXT"));
  // Leaves the drive in a subfolder that DISK2 does not have, so the check after the change can
  // see the current folder being reset.
  ASSERT_EQ(_chdir("A:\\SUB"), 0);

  ASSERT_TRUE(w16::insertDisk('a', 2));
  EXPECT_EQ(w16::insertedDisk('A'), 2);
  EXPECT_FALSE(opens("A:\\ONE.TXT"));
  EXPECT_TRUE(opens("A:\\TWO.TXT"));
  char cwd[64];
  // Drive numbers count from 1 for A here.
  ASSERT_TRUE(_getdcwd(1, cwd, sizeof cwd));
  EXPECT_STREQ(cwd, "A:\\");  // a new disk starts at its root

  // With two disks only 1 and 2 are valid; a refused number must not be taken for "no disk".
  for (int wrong : {0, 3, -1}) EXPECT_FALSE(w16::insertDisk('A', wrong)) << wrong;
  EXPECT_FALSE(w16::insertDisk('C', 1));  // a fixed drive
  // A folder mapped over the letter makes it a fixed drive again.
  ASSERT_TRUE(w16::mapDrive('A', root + "/DISK1"));
  // 0 means the letter has no exchangeable disk, which is why disk numbers cannot start there.
  EXPECT_EQ(w16::insertedDisk('A'), 0);
  EXPECT_FALSE(w16::insertDisk('A', 2));
  EXPECT_FALSE(w16::firstRemovableDrive());
}

// In the variable ";" separates drives and "|" separates the disks of one drive. A changed value
// takes effect at resetDrives, so each setenv is followed by one.
TEST_F(RemovableDrive, FromTheEnvironmentsDriveMap) {
  ::setenv("VELUMO_DRIVES", ("A=" + root + "/DISK1|" + root + "/DISK2;D=" + root).c_str(), 1);
  w16::resetDrives();
  EXPECT_EQ(w16::diskCount('A'), 2);
  EXPECT_TRUE(opens("A:\\ONE.TXT"));
  EXPECT_TRUE(opens("D:\\DISK2\\TWO.TXT"));
  // A disk that is not there leaves the drive out.
  ::setenv("VELUMO_DRIVES", ("A=" + root + "/DISK1|" + root + "/NONE").c_str(), 1);
  w16::resetDrives();
  EXPECT_FALSE(w16::driveRoot('A'));
}

TEST_F(RemovableDrive, ScriptAndGestureChangeTheDisk) {
  ASSERT_TRUE(w16::mapDisks('A', {root + "/DISK1", root + "/DISK2"}));
  auto script = w16::backend::parseScript("at 100 insert A 2\nat 200 insert a: 1\n");
  ASSERT_EQ(script.error, "");
  ASSERT_EQ(script.commands.size(), 2u);
  EXPECT_EQ(script.commands[0].time, 100u);
  // Actions are called directly, so the times 100 and 200 are only parsed here, not waited for.
  script.commands[0].action();
  EXPECT_EQ(w16::insertedDisk('A'), 2);
  script.commands[1].action();
  EXPECT_EQ(w16::insertedDisk('A'), 1);
  // In turn: no disk number, a digit as the drive, two letters as the drive, and a word too many.
  for (const char* bad : {"at 1 insert A", "at 1 insert 1 2", "at 1 insert AB 2", "at 1 insert A 2 3"})
    EXPECT_NE(w16::backend::parseScript(bad).error, "") << bad;

  // The gesture needs a digit key from 1 up; '2' with the last flag off does not count, nor do '0'
  // and 'A' with both flags on.
  EXPECT_TRUE(w16::backend::isDiskGesture('2', true, true));
  EXPECT_FALSE(w16::backend::isDiskGesture('2', true, false));
  EXPECT_FALSE(w16::backend::isDiskGesture('0', true, true));
  EXPECT_FALSE(w16::backend::isDiskGesture('A', true, true));
  // No drive is passed: the key's digit is the disk number, and the disk changes in A, the only
  // removable drive mapped here.
  w16::backend::insertDiskForKey('2');
  EXPECT_EQ(w16::insertedDisk('A'), 2);
  w16::backend::insertDiskForKey('7');  // no such disk: stays
  EXPECT_EQ(w16::insertedDisk('A'), 2);
}

}  // namespace
