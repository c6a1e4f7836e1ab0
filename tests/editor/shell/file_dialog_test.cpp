// The file dialog on a folder tree of its own: open and save mode, typed
// patterns and paths, walking folders and drives, Cancel, and paths too
// long for the path buffer.
#include <functional>
#include <string>
#include <vector>

#include "editor/editor_fixture.h"
#include "seqfile/seqfile_fixture.h"

namespace {

class FileDialogTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // Besides the two bitmaps the dialog should list, there are files it must leave out: another
    // extension, one in a subfolder and one in the parent.
    for (const char* f : {"ANIM/A.BMP", "ANIM/B.BMP", "ANIM/X.ANS", "ANIM/SUB/C.BMP", "TOP.BMP"})
      folder.write(f, "x");
    w16::changeDirectory("D:\\ANIM");
    w16::clearMessageBoxes();
  }
  void TearDown() override {
    EditorTest::TearDown();
    // Done after every test, mapped or not, so a test that stops early cannot leave the drive in
    // the next one's folder list.
    w16::unmapDrive('E');
  }

  // Runs the dialog; `inside` sees it once it waits for input. A dialog still
  // open afterwards is cancelled.
  int run(int mode, const char* extension, const std::function<void(HWND)>& inside,
          const char* caption = "Open File") {
    // Queued first because runFileDialog returns only when the dialog has ended.
    w16::automation::callback([inside] {
      HWND dialog = FindWindow("#32770", nullptr);
      ASSERT_TRUE(dialog);
      inside(dialog);
      // Without this, a test whose steps left the dialog open would never get out of its modal
      // loop. It is also how the Cancel cases end, with result 0.
      if (open(dialog)) SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    return runFileDialog(MainWindow, mode, caption, extension);
  }

  // An ended dialog is hidden until its loop lets it go.
  static bool open(HWND dialog) { return IsWindow(dialog) && IsWindowVisible(dialog); }
  static std::vector<std::string> items(HWND dialog, int id) {
    std::vector<std::string> out;
    HWND box = GetDlgItem(dialog, id);
    const int n = int(SendMessage(box, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char text[80];
      GetListBoxText(box, i, text, sizeof text);
      out.push_back(text);
    }
    return out;
  }
  static std::string text(HWND dialog, int id) {
    char s[80];
    GetDlgItemText(dialog, id, s, sizeof s);
    return s;
  }
  // OK does not always close the dialog: a pattern lists again, a name may be chosen or refused.
  // Callers check open() where it matters.
  static void type(HWND dialog, const std::string& s) {
    SetDlgItemText(dialog, FileNameEdit, s.c_str());
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
  }
  static void doubleClick(HWND dialog, int id, const std::string& entry) {
    const auto all = items(dialog, id);
    const auto at = std::find(all.begin(), all.end(), entry);
    ASSERT_NE(at, all.end()) << entry;
    HWND box = GetDlgItem(dialog, id);
    // The double-click notification carries only the list's id and handle, not the entry, so the
    // entry has to be selected beforehand.
    SendMessage(box, LB_SETCURSEL, WPARAM(at - all.begin()), 0);
    SendMessage(dialog, WM_COMMAND, WPARAM(id), MAKELPARAM(box.value, LBN_DBLCLK));
  }
  static bool has(const std::vector<std::string>& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
  }

  ScratchFolder folder;
};

using Items = std::vector<std::string>;

TEST_F(FileDialogTest, OpenModeListsTheCurrentFolderAndTypedPatternsStay) {
  DragBlocked = 0;
  int result = run(FileOpenMode, ".BMP", [](HWND d) {
    char caption[32];
    GetWindowText(d, caption, sizeof caption);
    EXPECT_STREQ(caption, "Open File");
    EXPECT_EQ(text(d, FileNameEdit), "*.BMP");
    EXPECT_EQ(text(d, FilePathText), "D:\\ANIM");
    EXPECT_EQ(items(d, FileList), (Items{"A.BMP", "B.BMP"}));
    const Items dirs = items(d, DirectoryList);
    EXPECT_TRUE(has(dirs, "[..]"));
    EXPECT_TRUE(has(dirs, "[SUB]"));
    EXPECT_TRUE(has(dirs, "[-d-]"));
    EXPECT_FALSE(has(dirs, "A.BMP"));
    type(d, "*.ANS");
    ASSERT_TRUE(open(d));
    EXPECT_EQ(items(d, FileList), Items{"X.ANS"});
    type(d, "MISSING.BMP");  // no such file: the lists again, no beep
    ASSERT_TRUE(open(d));
    EXPECT_EQ(w16::beepCount(), 0);
    type(d, "b.bmp");
  });
  EXPECT_EQ(result, 1);
  EXPECT_STREQ(PathBuffer, "D:\\ANIM\\B.BMP");
  // Cleared before the dialog ran, so the 1 was set by it and is still there after a choice.
  EXPECT_EQ(DragBlocked, 1);
}

TEST_F(FileDialogTest, ChoosingInTheFileListFillsTheNameAndDoubleClickChooses) {
  int result = run(FileOpenMode, ".BMP", [](HWND d) {
    HWND list = GetDlgItem(d, FileList);
    SendMessage(list, LB_SETCURSEL, 1, 0);
    // LB_SETCURSEL sends the parent no notification, so the one a mouse click would cause is sent
    // by hand. Entry 1 of A.BMP, B.BMP is B.BMP.
    SendMessage(d, WM_COMMAND, FileList, MAKELPARAM(list.value, LBN_SELCHANGE));
    EXPECT_EQ(text(d, FileNameEdit), "B.BMP");
    doubleClick(d, FileList, "A.BMP");
  });
  EXPECT_EQ(result, 1);
  EXPECT_STREQ(PathBuffer, "D:\\ANIM\\A.BMP");
}

TEST_F(FileDialogTest, WalkingFoldersAndDrivesKeepsThePattern) {
  folder.write("ANIM/SUB/D.ANS", "x");
  const std::string e = folder.host("ANIM/SUB");
  // The root of E: is the same folder as D:\ANIM\SUB, so both drives show C.BMP and the new D.ANS.
  w16::mapDrive('E', e);
  w16::changeDirectory("D:\\ANIM");
  int result = run(FileOpenMode, ".BMP", [](HWND d) {
    doubleClick(d, DirectoryList, "[SUB]");
    EXPECT_EQ(text(d, FilePathText), "D:\\ANIM\\SUB");
    // D.ANS is in this folder too; the pattern from the opening still filters it out.
    EXPECT_EQ(items(d, FileList), Items{"C.BMP"});
    doubleClick(d, DirectoryList, "[..]");
    EXPECT_EQ(text(d, FilePathText), "D:\\ANIM");
    type(d, "*.ANS");  // a pattern typed is kept while walking
    doubleClick(d, DirectoryList, "[-e-]");
    EXPECT_EQ(text(d, FilePathText).substr(0, 2), "E:");
    EXPECT_EQ(items(d, FileList), Items{"D.ANS"});
    EXPECT_EQ(text(d, FileNameEdit), "*.ANS");
    type(d, "D.ANS");
  });
  EXPECT_EQ(result, 1);
  // In a root folder the path already ends in a backslash, and no second one may be added before
  // the name.
  EXPECT_STREQ(PathBuffer, "E:\\D.ANS");
}

TEST_F(FileDialogTest, CancelRestoresTheFolderOfTheOpening) {
  int result = run(FileOpenMode, ".BMP", [](HWND d) {
    doubleClick(d, DirectoryList, "[SUB]");
    // The dialog is left open in SUB here, and run() cancels it.
    EXPECT_EQ(text(d, FilePathText), "D:\\ANIM\\SUB");
  });
  EXPECT_EQ(result, 0);
  char cwd[64];
  _getcwd(cwd, sizeof cwd);
  // Walking moves the current folder itself, so Cancel has to put it back.
  EXPECT_STREQ(cwd, "D:\\ANIM");
  // After a choice the next dialog starts where it was made.
  run(FileOpenMode, ".BMP", [](HWND d) {
    doubleClick(d, DirectoryList, "[SUB]");
    type(d, "C.BMP");
  });
  run(FileOpenMode, ".BMP", [](HWND d) { EXPECT_EQ(text(d, FilePathText), "D:\\ANIM\\SUB"); });
}

TEST_F(FileDialogTest, SaveModeStartsFromTheGivenNameAndAcceptsNewFiles) {
  // PathBuffer works both ways: it proposes folder and name on entry and holds the chosen path on
  // return.
  std::strcpy(PathBuffer, "D:\\ANIM\\SUB\\FRAME3.BMP");
  // A current folder other than the proposed one shows that the dialog takes the folder from the
  // path.
  w16::changeDirectory("D:\\");
  int result = run(
      FileSaveMode, ".BMP",
      [](HWND d) {
        EXPECT_EQ(text(d, FilePathText), "D:\\ANIM\\SUB");
        EXPECT_EQ(text(d, FileNameEdit), "FRAME3.BMP");
        SendMessage(d, WM_COMMAND, IDOK, 0);
      },
      "Save Frame as...");
  EXPECT_EQ(result, 1);
  EXPECT_STREQ(PathBuffer, "D:\\ANIM\\SUB\\FRAME3.BMP");

  // A bare name: the current folder; a lower-case name comes back in upper case.
  std::strcpy(PathBuffer, "NONAME.ANS");
  result = run(FileSaveMode, ".ANS", [](HWND d) {
    // The save before this one left SUB as the current folder, and a bare name does not change it.
    EXPECT_EQ(text(d, FilePathText), "D:\\ANIM\\SUB");
    EXPECT_EQ(text(d, FileNameEdit), "NONAME.ANS");
    type(d, "my show.ans");
  });
  EXPECT_EQ(result, 1);
  EXPECT_STREQ(PathBuffer, "D:\\ANIM\\SUB\\MY SHOW.ANS");

  // A path typed in save mode: its folder, then the name.
  result = run(FileSaveMode, ".ANS", [](HWND d) { type(d, "d:\\anim\\new.ans"); });
  EXPECT_EQ(result, 1);
  EXPECT_STREQ(PathBuffer, "D:\\ANIM\\NEW.ANS");
}

TEST_F(FileDialogTest, AMissingFolderBeepsAndShowsTheDefaultPattern) {
  for (int mode : {FileOpenMode, FileSaveMode}) {
    // Clears the count, so that each mode must beep exactly once by itself.
    w16::clearMessageBoxes();
    int result = run(mode, ".BMP", [](HWND d) {
      type(d, "D:\\NOPE\\A.BMP");
      ASSERT_TRUE(open(d));
      EXPECT_EQ(w16::beepCount(), 1);
      // The typed path is dropped for the default pattern and the folder stays. A path that is too
      // long, by contrast, keeps its text.
      EXPECT_EQ(text(d, FileNameEdit), "*.BMP");
      EXPECT_EQ(text(d, FilePathText), "D:\\ANIM");
    });
    EXPECT_EQ(result, 0) << mode;
  }
}

TEST_F(FileDialogTest, AFolderAndNameLongerThanAPathBeepAndKeepTheText) {
  const std::string deep = "D:\\ANIM\\" + std::string(8, 'L') + "\\" + std::string(8, 'M') + "\\" +
                           std::string(8, 'N') + "\\" + std::string(8, 'O') + "\\" + std::string(8, 'P');
  folder.write("ANIM/LLLLLLLL/MMMMMMMM/NNNNNNNN/OOOOOOOO/PPPPPPPP/F.BMP", "x");
  std::strcpy(PathBuffer, "UNTOUCHED");
  const std::string name = "ABCDEFGH.BMP";
  // The folder has 52 characters; a backslash and the 12 of the name make 65. A 64-byte buffer
  // holds 63 and the terminator.
  ASSERT_GT(deep.size() + 1 + name.size(), 63u);
  int result = run(FileSaveMode, ".BMP", [&](HWND d) {
    w16::changeDirectory(deep);
    char spec[64];
    // DlgDirList may write into the specification it is given, so it gets an array and not a
    // literal.
    std::strcpy(spec, "*.BMP");
    // Refills the file list and the path text from the current folder, which brings the open
    // dialog into the deep folder.
    DlgDirList(d, spec, sizeof spec, FileList, FilePathText, 0);
    ASSERT_EQ(text(d, FilePathText), deep);
    type(d, name);
    ASSERT_TRUE(open(d));
    EXPECT_EQ(w16::beepCount(), 1);
    EXPECT_EQ(text(d, FileNameEdit), name);
  });
  EXPECT_EQ(result, 0);
  // The refusal comes before anything is written to the caller's path.
  EXPECT_STREQ(PathBuffer, "UNTOUCHED");
}

}  // namespace
