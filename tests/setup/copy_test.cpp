// Copying: the folders of the path, the disk questions, a destination that
// cannot take the file, and the progress bar.
#include <signal.h>
#include <sys/resource.h>

#include "setup_fixture.h"

namespace {

class CopyTest : public SetupTest {
 protected:
  // The dialog open with everything chosen, about to copy from A:\ to C:\VELUMO\.
  void prepare(const char* installPath = "C:\\VELUMO\\") {
    writeDisks();
    openSetup();
    std::strcpy(SourceFolder, "A:\\");
    std::strcpy(InstallPath, installPath);
    ASSERT_EQ(createInstallPath(), 1);
  }
  void expectCopied(const std::vector<std::string>& files, const std::string& folder = "C/VELUMO/") {
    for (const auto& f : files) {
      std::string name = f.substr(f.find('/') + 1);
      EXPECT_EQ(read(folder + name), read(f)) << name;
    }
  }
};

TEST(FileListEntry, ReadAsSizeDiskAndNameOrLeftEmpty) {
  struct Case {
    const char* text;
    int size, disk;
    const char* name;
  };
  for (const Case& c : {Case{"205;1;VELUMO.EXE", 205, 1, "VELUMO.EXE"}, Case{" 4; 2; I*.* rest", 4, 2, "I*.*"},
                        Case{"-3;+1;A", -3, 1, "A"}, Case{"7;x;A", 7, 0, ""},
                        // Numbers past what an int holds are not read as some other number.
                        Case{"99999999999;1;BIG.EXE", 0, 0, ""}, Case{"5;4294967297;BIG.EXE", 5, 0, ""}}) {
    const FileEntry e = parseFileEntry(c.text);
    EXPECT_EQ(e.size, c.size) << c.text;
    EXPECT_EQ(e.disk, c.disk) << c.text;
    EXPECT_STREQ(e.name, c.name) << c.text;
  }
}

TEST_F(CopyTest, CreateInstallPathMakesEveryMissingFolder) {
  struct Case {
    const char* path;
    const char* fileInTheWay;
    int result;
    const char* made;
  } cases[] = {
      {"C:\\APPS\\VELUMO\\", nullptr, 1, "C/APPS/VELUMO"}, {"C:\\VELUMO\\", nullptr, 1, "C/VELUMO"},
      {"C:\\A\\B\\C\\D\\", nullptr, 1, "C/A/B/C/D"},       {"C:\\APPS\\VELUMO\\", "C/APPS", 0, nullptr},
      {"C:\\VELUMO\\X\\", "C/VELUMO/X", 0, nullptr},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(root + "/C");
    std::filesystem::create_directories(root + "/C/VELUMO");
    if (c.fileInTheWay) write(c.fileInTheWay, 5);
    std::strcpy(InstallPath, c.path);
    EXPECT_EQ(createInstallPath(), c.result) << c.path;
    if (c.made) {
      EXPECT_TRUE(std::filesystem::is_directory(root + "/" + c.made)) << c.path;
    }
  }
}

TEST_F(CopyTest, HelpFileOnDiskTwoIsAskedForUntilItIsThere) {
  prepare("C:\\APPS\\VELUMO\\");
  int asked = 0;
  w16::setMessageBoxResponder([&](const w16::MessageBoxRecord& box) {
    // The first answer comes without the disk: the question repeats.
    if (box.text == "Please insert disk no 2 !" && ++asked == 2) w16::insertDisk('A', 2);
    return IDOK;
  });
  EXPECT_EQ(copyFiles(), 1);
  EXPECT_EQ(boxes(), std::vector<std::string>(2, "Request|Please insert disk no 2 !"));
  for (const auto& b : w16::shownMessageBoxes()) {
    EXPECT_EQ(b.type & MB_TYPEMASK, UINT(MB_OK));
    EXPECT_EQ(b.owner, SetupDialog);
  }
  EXPECT_EQ(CurrentDisk, 2);
  EXPECT_EQ(CopiedKB, 623);
  expectCopied(diskFiles(), "C/APPS/VELUMO/");
  EXPECT_FALSE(IsWindow(InfoDialog));
  EXPECT_FALSE(CopyBufferBlock);
}

TEST_F(CopyTest, MissingDemonstrationsAskAndCancelEndsTheCopy) {
  struct Case {
    const char* what;
    bool disk2In;
    const char* expected;
  } cases[] = {
      // Disk 1 is in the drive: the demonstrations' disk is asked for.
      {"a demonstration on the other disk", false, "Request|Please insert disk no 2 !"},
      // Disk 2 is in and INTRO came from it; no BALL files on it.
      {"nothing matches on the current disk", true, "Error|Files not found !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(root + "/C/VELUMO");
    w16::clearMessageBoxes();
    prepare();
    std::filesystem::remove(root + "/DISK2/BALL.ANS");
    std::filesystem::remove(root + "/DISK2/BALL0.BMP");
    ProgramFilesChecked = FALSE;
    SelectedDemos[0] = 0, SelectedDemos[1] = 2, SelectedDemoCount = 2;
    w16::insertDisk('A', c.disk2In ? 2 : 1);
    w16::setMessageBoxResponder([](const w16::MessageBoxRecord&) { return IDCANCEL; });
    EXPECT_EQ(copyFiles(), 0);
    EXPECT_EQ(boxes(), std::vector<std::string>{c.expected});
    EXPECT_EQ(w16::shownMessageBoxes().back().type & MB_TYPEMASK, UINT(MB_OKCANCEL));
    EXPECT_EQ(exists("C/VELUMO/INTRO.ANS"), c.disk2In);
    EXPECT_FALSE(IsWindow(InfoDialog));
  }
}

TEST_F(CopyTest, UnreadableProgramFileOffersRetry) {
  prepare();
  std::filesystem::remove(root + "/DISK1/README.TXT");
  int errors = 0;
  w16::setMessageBoxResponder([&](const w16::MessageBoxRecord& box) {
    if (box.caption == "Error" && ++errors == 1) write("DISK1/README.TXT", 300);  // found before Retry
    if (box.caption == "Request") w16::insertDisk('A', 2);
    return box.caption == "Error" ? IDRETRY : IDOK;
  });
  EXPECT_EQ(copyFiles(), 1);
  ASSERT_GE(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0], "Error|Unable to read source file!");
  EXPECT_EQ(w16::shownMessageBoxes()[0].type & MB_TYPEMASK, UINT(MB_RETRYCANCEL));
  expectCopied({"DISK1/README.TXT", "DISK1/VELPLAY.EXE"});
}

// A destination that takes only part of a file (a full disk, here a file
// size limit) is a failed copy: the error is told and no cut-off file
// stands where the whole one should be, nor replaces an older whole one.
TEST_F(CopyTest, ShortWriteIsAFailureAndLeavesNoPartialFile) {
  struct Case {
    const char* what;
    std::size_t oldSize;  // 0: no older file
  } cases[] = {{"a new file", 0}, {"over an older file", 777}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(root + "/C/VELUMO");
    prepare();
    if (c.oldSize) write("C/VELUMO/VELUMO.EXE", c.oldSize);
    std::string before = read("C/VELUMO/VELUMO.EXE");
    CopyBufferBlock = GlobalAlloc(GMEM_MOVEABLE, CopyBufferSize);
    CopyBuffer = static_cast<BYTE*>(GlobalLock(CopyBufferBlock));

    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    auto oldSignal = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 20000;  // VELUMO.EXE has 40000 bytes
    ::setrlimit(RLIMIT_FSIZE, &small);
    int result = copyFile("VELUMO.EXE", TRUE);
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldSignal);

    EXPECT_EQ(result, 3);
    EXPECT_STREQ(CopyErrorText, "Unable to create destination file!");
    EXPECT_EQ(exists("C/VELUMO/VELUMO.EXE"), c.oldSize != 0);
    EXPECT_EQ(read("C/VELUMO/VELUMO.EXE"), before);
    for (const auto& e : std::filesystem::directory_iterator(root + "/C/VELUMO"))
      EXPECT_EQ(e.path().filename(), "VELUMO.EXE") << "left behind";

    // The same file copies whole once there is room.
    EXPECT_EQ(copyFile("VELUMO.EXE", TRUE), 1);
    EXPECT_EQ(read("C/VELUMO/VELUMO.EXE"), read("DISK1/VELUMO.EXE"));
    EXPECT_EQ(EntryBytes, 40000u);
    GlobalUnlock(CopyBufferBlock);
    GlobalFree(CopyBufferBlock);
    CopyBufferBlock = HGLOBAL();
    CopyBuffer = nullptr;
  }
}

TEST_F(CopyTest, FailedProgramCopyIsToldWithRetryAndCancel) {
  prepare();
  write("C/VELUMO/README.TXT", 3);
  // Read-only: the platform never replaces it, even for root.
  std::filesystem::permissions(root + "/C/VELUMO/README.TXT", std::filesystem::perms::owner_read);
  w16::setMessageBoxResponder([](const w16::MessageBoxRecord&) { return IDCANCEL; });
  EXPECT_EQ(copyFiles(), 0);
  EXPECT_EQ(boxes(), std::vector<std::string>{"Error|Unable to create destination file!"});
  EXPECT_EQ(w16::shownMessageBoxes()[0].type & MB_TYPEMASK, UINT(MB_RETRYCANCEL));
  EXPECT_EQ(read("C/VELUMO/VELUMO.EXE"), read("DISK1/VELUMO.EXE"));  // what was copied stays
}

class ProgressTest : public SetupTest {
 protected:
  void SetUp() override {
    SetupTest::SetUp();
    SetupDialog = openSetup();
    InfoDialog = CreateDialog(SetupInstance, "INFO", SetupDialog, INFO);
    ASSERT_TRUE(InfoDialog);
    paint();
    ASSERT_TRUE(ProgressBar);
    width = ProgressRect.right - ProgressRect.left;
    height = ProgressRect.bottom - ProgressRect.top;
    RequiredKB = 200;
  }
  void paint() {
    UpdateWindow(InfoDialog);
    UpdateWindow(GetDlgItem(InfoDialog, IdProgressBar));
  }
  COLORREF at(int x, int y) {
    HDC dc = GetDC(ProgressBar);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(ProgressBar, dc);
    return c;
  }
  // Blue pixels along the bar's middle row, away from the percentage text.
  int blueAcross() {
    int blue = 0;
    for (int x = 0; x < width; ++x)
      if (at(x, 2) == RGB(0, 0, 255)) ++blue;
    return blue;
  }
  int width = 0, height = 0;
};

TEST_F(ProgressTest, BarFillsToItsEndAtAHundredPercentAndNeverPast) {
  EXPECT_EQ(blueAcross(), 0);
  showProgress(100);
  EXPECT_NEAR(blueAcross(), width / 2 - 1, 1);
  showProgress(200);
  EXPECT_EQ(blueAcross(), width - 2);  // inside the black outline
  EXPECT_EQ(at(width - 1, 2), RGB(0, 0, 0));
  // Past the end nothing is drawn: the bar stays as it was.
  DestroyWindow(InfoDialog);
  InfoDialog = CreateDialog(SetupInstance, "INFO", SetupDialog, INFO);
  paint();
  showProgress(202);
  EXPECT_EQ(blueAcross(), 0);
  EXPECT_EQ(at(width / 2, 2), RGB(255, 255, 255));
}

TEST_F(ProgressTest, UncoveredBarShowsTheProgressAgain) {
  showProgress(150);
  int before = blueAcross();
  InvalidateRect(ProgressBar, nullptr, TRUE);
  paint();
  EXPECT_EQ(blueAcross(), before);
}

}  // namespace
