// The "SETUP" dialog: the KB read-outs of the file list, the free space of
// the drive the path names, and what OK refuses before anything is copied.
#include "setup_fixture.h"

namespace {

using SetupDialogTest = SetupTest;

// The steps build on one another: each change acts on the dialog as the step before left it, so
// their order matters. The required figure is the sum of the other two, 348 + 275 = 623 at the
// start. With nothing chosen the two parts are blank, while the sum reads "0 KB".
TEST_F(SetupDialogTest, ReadOutsFollowTheCheckBoxAndTheSelection) {
  HWND dialog = openSetup();
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* programs;
    const char* demos;
    const char* required;
  } steps[] = {
      {"at start: everything", [] {}, "348 KB", "275 KB", "623 KB"},
      {"program files unchecked", [&] { command(dialog, IdProgramFiles, BN_CLICKED); }, "", "275 KB",
       "275 KB"},
      {"only Ball and Trolley",
       [&] {
         selectDemos(dialog, {2, 3});
       },
       "", "36 KB", "36 KB"},
      {"nothing selected", [&] { selectDemos(dialog, {}); }, "", "", "0 KB"},
      {"program files checked again", [&] { command(dialog, IdProgramFiles, BN_CLICKED); }, "348 KB", "",
       "348 KB"},
  };
  for (const Step& s : steps) {
    s.change();
    EXPECT_EQ(itemText(dialog, IdProgramKB), s.programs) << s.what;
    EXPECT_EQ(itemText(dialog, IdDemoKB), s.demos) << s.what;
    EXPECT_EQ(itemText(dialog, IdRequiredKB), s.required) << s.what;
  }
  EXPECT_EQ(IsDlgButtonChecked(dialog, IdProgramFiles), 1u);
  EXPECT_EQ(SendDlgItemMessage(dialog, IdDemoList, LB_GETCOUNT, 0, 0), 4);
}

TEST_F(SetupDialogTest, NothingSelectedOnlyBeeps) {
  HWND dialog = openSetup();
  // The box is checked when the dialog opens, so one click unchecks it.
  command(dialog, IdProgramFiles, BN_CLICKED);
  selectDemos(dialog, {});
  command(dialog, IdInstall);
  EXPECT_EQ(w16::beepCount(), 1);
  EXPECT_TRUE(w16::shownMessageBoxes().empty());
  EXPECT_TRUE(IsWindow(dialog));
  EXPECT_FALSE(exists("C/VELUMO"));
}

TEST_F(SetupDialogTest, FreeSpaceIsReadForANewDriveOnly) {
  // No free space at all there, unlike the scratch folder's disk.
  ASSERT_TRUE(w16::mapDrive('D', "/proc"));
  LONG onC = 0, onD = 0;
  // Drives count from 0 for A:, so 2 is C:, 3 is D: and, further down, 16 is Q:.
  ASSERT_TRUE(readFreeSpace(2, onC));
  ASSERT_TRUE(readFreeSpace(3, onD));
  // With equal figures the checks could not tell which drive was read.
  if (onC == onD) GTEST_SKIP() << "C: and D: have the same free space here";
  HWND dialog = openSetup();
  EXPECT_EQ(itemText(dialog, IdAvailableKB), std::to_string(onC) + " KB");

  // Setting the text is enough: the dialog reacts to the change of the field, and no command is
  // sent.
  SetDlgItemText(dialog, IdInstallPath, "D:\\VELUMO");
  EXPECT_EQ(InstallDrive, 3);
  EXPECT_EQ(AvailableKB, onD);
  EXPECT_EQ(itemText(dialog, IdAvailableKB), std::to_string(onD) + " KB");

  // Within the same drive the space is not read again.
  AvailableKB = 12345;
  SetDlgItemText(dialog, IdInstallPath, "D:\\APPS\\VELUMO");
  EXPECT_EQ(AvailableKB, 12345);
  // An unknown drive keeps what was shown.
  SetDlgItemText(dialog, IdInstallPath, "Q:\\VELUMO");
  // The drive number follows the path even when its space cannot be read. Going back to C: is
  // therefore a change of drive and reads the space anew.
  EXPECT_EQ(InstallDrive, 16);
  EXPECT_EQ(AvailableKB, 12345);
  SetDlgItemText(dialog, IdInstallPath, "C:\\VELUMO");
  EXPECT_EQ(AvailableKB, onC);
  w16::unmapDrive('D');
}

TEST_F(SetupDialogTest, TooLittleSpaceAsksAndCancelKeepsTheChoices) {
  HWND dialog = openSetup();
  SetDlgItemText(dialog, IdInstallPath, "C:\\VELUMO");
  // Set after the path, since a path on a new drive would replace it; 100 is less than the 623 KB
  // required.
  AvailableKB = 100;
  // Has to be in place before the command, which shows the box and waits for its answer.
  w16::setMessageBoxResponder([](const w16::MessageBoxRecord&) { return IDCANCEL; });
  command(dialog, IdInstall);
  ASSERT_EQ(boxes(), std::vector<std::string>{"Warning|Not enough space on destination"});
  EXPECT_EQ(w16::shownMessageBoxes()[0].type & MB_TYPEMASK, UINT(MB_OKCANCEL));
  EXPECT_EQ(w16::shownMessageBoxes()[0].owner, dialog);
  EXPECT_FALSE(exists("C/VELUMO"));
  EXPECT_TRUE(IsWindow(dialog));
  EXPECT_EQ(itemText(dialog, IdRequiredKB), "623 KB");
}

TEST_F(SetupDialogTest, APathThatCannotBeMadeIsToldAndTheDialogStays) {
  write("C/APPS", 10);  // a file where a folder should be
  HWND dialog = openSetup();
  // "C:\APPS\" has 8 characters, and 40 more make 48. The closing backslash that is added makes
  // 49, so InstallPath must hold more than the field takes.
  const std::string longest = "C:\\APPS\\" + std::string(40, 'X');  // all 48 characters the field takes
  struct Case {
    std::string typed, path;
  } cases[] = {
      {"c:\\apps\\velumo", "C:\\APPS\\VELUMO\\"},
      {longest, longest + "\\"},
  };
  for (const Case& c : cases) {
    w16::clearMessageBoxes();
    SetDlgItemText(dialog, IdInstallPath, c.typed.c_str());
    command(dialog, IdInstall);
    EXPECT_EQ(boxes(), std::vector<std::string>{"ERROR|Unable to create path!"});
    // The path is put in upper case and closed with a backslash before the folders are made, so it
    // shows even though making them fails.
    EXPECT_EQ(InstallPath, c.path);
    EXPECT_TRUE(IsWindow(dialog));
  }
  EXPECT_EQ(read("C/APPS").size(), 10u);
}

TEST_F(SetupDialogTest, SecondSetupIsRefused) {
  // In 16-bit Windows a previous instance other than null means that the program is already
  // running; setupMain() then returns 0.
  EXPECT_EQ(setupMain(HINSTANCE(WORD(2)), HINSTANCE(WORD(1))), 0);
  EXPECT_EQ(boxes(), std::vector<std::string>{"Error|Setup is currently running!"});
  EXPECT_EQ(w16::shownMessageBoxes()[0].type, UINT(MB_OK));
}

}  // namespace
