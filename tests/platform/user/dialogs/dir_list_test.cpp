// DlgDirList and DlgDirSelect on a folder tree made by the test.
#include "dialog_fixture.h"
#include "kernel/dos_path.h"
#include "platform/kernel/temp_tree.h"

namespace {

// Both lists are sorted, so the expected items are in alphabetical order, not in the order the
// files were written.
const char* Lists = R"(
size 200 120
EDIT 202 "" 5 5 100 12 WS_TABSTOP
STATIC 203 "" 5 20 190 10 SS_LEFT
LISTBOX 204 "" 5 35 90 80 WS_BORDER | LBS_SORT | WS_VSCROLL
LISTBOX 205 "" 100 35 90 80 WS_BORDER | LBS_SORT | WS_VSCROLL
)";

class DirListTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    addResource("DIRLIST", "DLG", Lists);
    tree.write("ANIM/FRAME1.BMP", "x");
    // Written in lower case on purpose: the listing is expected to match *.BMP without regard to
    // case and to give the name in capitals.
    tree.write("ANIM/frame2.bmp", "x");
    tree.write("ANIM/SEQ.ANS", "x");
    tree.mkdir("ANIM/SUB");
    tree.mkdir("ANIM/OLD.DIR");
    // Drives are numbered from 0 for A, so Q is 16. Starting each test in the root gives relative
    // patterns a known base.
    w16::setCurrentDrive('Q' - 'A');
    w16::changeDirectory("Q:\\");
    dialog = CreateDialog(HINSTANCE(), "DIRLIST", HWND(), DialogScript::CALLBACK_PROC);
    ASSERT_TRUE(dialog);
  }
  void TearDown() override {
    DestroyWindow(dialog);
    w16::resetDrives();
    DialogTest::TearDown();
  }

  // Reads the list back in display order; an empty list gives an empty vector.
  std::vector<std::string> items(int id) {
    std::vector<std::string> out;
    HWND box = GetDlgItem(dialog, id);
    int n = int(SendMessage(box, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char t[32];
      GetListBoxText(box, i, t, sizeof t);
      out.push_back(t);
    }
    return out;
  }
  std::string staticText() {
    char t[80];
    GetDlgItemText(dialog, 203, t, sizeof t);
    return t;
  }

  TempTree tree{'Q'};
  HWND dialog;
};

TEST_F(DirListTest, FilesByPatternAndTheCurrentPath) {
  // A writable array, because DlgDirList changes its argument: the folder part is removed and the
  // pattern stays.
  char spec[64] = "Q:\\ANIM\\*.BMP";
  ASSERT_TRUE(DlgDirList(dialog, spec, sizeof spec, 204, 203, 0));
  EXPECT_STREQ(spec, "*.BMP");
  EXPECT_EQ(items(204), (std::vector<std::string>{"FRAME1.BMP", "FRAME2.BMP"}));
  EXPECT_EQ(staticText(), "Q:\\ANIM");
  EXPECT_EQ(w16::currentDirectory('Q' - 'A'), std::optional<std::string>("Q:\\ANIM"));
  HWND list = GetDlgItem(dialog, 205);
  // The pattern has no folder, so it is looked up in Q:\ANIM, which the DlgDirList call above made
  // current. One file matches, and its index is 0.
  EXPECT_EQ(SendMessage(list, LB_DIR, 0, PtrToLParam("*.ANS")), 0);  // the index of the last added
  EXPECT_EQ(items(205), (std::vector<std::string>{"SEQ.ANS"}));
  EXPECT_EQ(SendMessage(list, LB_DIR, 0, PtrToLParam("Q:\\NOWHERE\\*.*")), LB_ERR);
}

TEST_F(DirListTest, FoldersTheParentAndDrivesOnly) {
  char spec[64] = "Q:\\ANIM\\*.BMP";
  // DDL_EXCLUSIVE leaves ordinary files out, so FRAME1.BMP must be missing although it matches the
  // pattern. Folders are listed whatever the pattern: SUB does not end in .BMP.
  ASSERT_TRUE(DlgDirList(dialog, spec, sizeof spec, 205, 203, DDL_DIRECTORY | DDL_DRIVES | DDL_EXCLUSIVE));
  std::vector<std::string> listed = items(205);
  EXPECT_NE(std::find(listed.begin(), listed.end(), "[..]"), listed.end());
  EXPECT_NE(std::find(listed.begin(), listed.end(), "[SUB]"), listed.end());
  EXPECT_NE(std::find(listed.begin(), listed.end(), "[OLD.DIR]"), listed.end());
  EXPECT_NE(std::find(listed.begin(), listed.end(), "[-q-]"), listed.end());
  EXPECT_NE(std::find(listed.begin(), listed.end(), "[-c-]"), listed.end());
  EXPECT_EQ(std::find(listed.begin(), listed.end(), "FRAME1.BMP"), listed.end());
}

TEST_F(DirListTest, AFolderPartThatNamesNothingFailsAndChangesNothing) {
  char good[64] = "Q:\\ANIM\\*.ANS";
  ASSERT_TRUE(DlgDirList(dialog, good, sizeof good, 204, 203, 0));
  // The good call first fills the list and the path text, so the checks below can tell an
  // untouched state from a cleared one.
  char bad[64] = "Q:\\NOWHERE\\*.BMP";
  EXPECT_FALSE(DlgDirList(dialog, bad, sizeof bad, 204, 203, 0));
  EXPECT_STREQ(bad, "Q:\\NOWHERE\\*.BMP");
  EXPECT_EQ(items(204), (std::vector<std::string>{"SEQ.ANS"}));
  EXPECT_EQ(staticText(), "Q:\\ANIM");
}

TEST_F(DirListTest, SelectionComesBackAsFolderDriveOrFile) {
  // Without a wildcard the last part is taken as a folder to enter, and the pattern becomes *.*.
  char spec[64] = "Q:\\ANIM";
  ASSERT_TRUE(DlgDirList(dialog, spec, sizeof spec, 205, 203, DDL_DIRECTORY | DDL_DRIVES | DDL_EXCLUSIVE));
  EXPECT_STREQ(spec, "*.*");
  HWND box = GetDlgItem(dialog, 205);
  char out[64];
  struct Pick {
    const char* entry;
    const char* result;
    BOOL folder;
  };
  // Brackets and dashes are stripped. A folder gains a backslash and a drive a colon, so a pattern
  // can be appended directly.
  for (Pick p : {Pick{"[SUB]", "SUB\\", TRUE}, Pick{"[..]", "..\\", TRUE}, Pick{"[-q-]", "Q:", TRUE}}) {
    SendMessage(box, LB_SELECTSTRING, WPARAM(-1), PtrToLParam(p.entry));
    EXPECT_EQ(DlgDirSelect(dialog, out, sizeof out, 205), p.folder) << p.entry;
    EXPECT_STREQ(out, p.result);
  }
  char files[64] = "*.BMP";
  ASSERT_TRUE(DlgDirList(dialog, files, sizeof files, 204, 203, 0));
  SendDlgItemMessage(dialog, 204, LB_SETCURSEL, 1, 0);
  // A file returns FALSE. Five bytes hold four characters and the ending zero, so FRAME2.BMP is
  // cut to FRAM.
  EXPECT_FALSE(DlgDirSelect(dialog, out, 5, 204));
  EXPECT_STREQ(out, "FRAM");  // cut to the buffer, never past it
  // The current folder is still Q:\ANIM, so the parent is the root, shown with its backslash.
  char dotdot[64] = "..";
  ASSERT_TRUE(DlgDirList(dialog, dotdot, sizeof dotdot, 204, 203, 0));
  EXPECT_EQ(staticText(), "Q:\\");
}

}  // namespace
