// New Frame and its dialog, the frame and sequence files: default names,
// Save Frame as and its overwrite question, Add and Replace, saves that fail.
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "frames_fixture.h"
#include "seqfile/bmp_builder.h"

namespace {

// A 24-bit picture of one colour with a mark in its top-left pixel.
std::string pictureFile(int width, int height, DWORD colour, DWORD mark) {
  // Colours are written 0xRRGGBB here, the reverse byte order of COLORREF. A mark of 0x800000 is
  // read back as Red, RGB(128, 0, 0), and a colour of 0x000080 as Blue.
  BmpSpec spec;
  spec.width = width;
  spec.height = height;
  spec.bitsPixel = 24;
  spec.pixel = [=](int x, int y) { return x == 0 && y == 0 ? mark : colour; };
  return makeBmp(spec);
}

// The unnamed namespace further down is the same one as this, so its test of this suite uses this
// very class, as gtest demands of one suite.
class FrameFilesTest : public FramesTest {};

TEST_F(FrameFilesTest, TheDefaultNameLiesInTheCurrentFolderAndSavesAsFrameZero) {
  ASSERT_EQ(_mkdir("D:\\ANIM"), 0);
  ASSERT_EQ(_chdir("D:\\ANIM"), 0);
  newFrame(100, 100, 256);
  ASSERT_EQ(FrameCount, 1);
  // The name is stored in capitals with its %D unresolved. The frame's number goes in when a file
  // name is needed, so frame 0 is offered as FRAME0.BMP below.
  EXPECT_EQ(name(0), "D:\\ANIM\\FRAME%D.BMP");
  EXPECT_FALSE(saved(0)) << "a new frame starts modified";
  EXPECT_EQ(pixel(0, 99, 99), White) << "filled with the transparent colour";
  EXPECT_TRUE(UndoBitmap);
  EXPECT_TRUE(ViewsShown);

  std::string offered;
  // The action must be queued before the command, because the command does not return until its
  // dialog has closed.
  onDialog([&](HWND dialog) {
    offered = itemText(dialog, 202);
    press(dialog, IDOK);
  });
  command(IDM_SAVEAS);
  EXPECT_EQ(offered, "FRAME0.BMP");
  EXPECT_TRUE(exists("ANIM/FRAME0.BMP"));
  EXPECT_TRUE(saved(0));
  EXPECT_EQ(name(0), "D:\\ANIM\\FRAME%D.BMP") << "the same file keeps the pattern";
}

// Sizes are text rather than numbers so that a case can type something that is no number, such as
// "wide".
struct NewDialogCase {
  const char* name;
  const char* width;
  const char* height;
  bool accepted;
};

class NewDialogInput : public FramesTest, public ::testing::WithParamInterface<NewDialogCase> {};

TEST_P(NewDialogInput, BadInputBeepsAndTheDialogStays) {
  const NewDialogCase c = GetParam();
  bool stayed = false;
  onDialog([&](HWND dialog) {
    SetDlgItemText(dialog, 101, c.name);
    SetDlgItemText(dialog, 211, c.width);
    SetDlgItemText(dialog, 212, c.height);
    press(dialog, IDOK);
  });
  // This second action finds a dialog only if OK was refused. After an accepted OK the main window
  // is active again, the action is dropped and stayed remains false.
  onDialog([&](HWND dialog) {
    stayed = true;
    EXPECT_EQ(itemText(dialog, 101), c.name) << "the input stays";
    press(dialog, IDCANCEL);
  });
  command(IDM_NEW);
  // Uses up the second action when no dialog was left for it. It refers to locals of this test, so
  // it must not outlive them.
  w16::automation::runUntilIdle();
  EXPECT_EQ(stayed, !c.accepted);
  EXPECT_EQ(w16::beepCount(), c.accepted ? 0 : 1);
  EXPECT_EQ(FrameCount, c.accepted ? 1 : 0);
}

// The cases sit on both sides of the limits: 8 x 8 and 1024 x 580 pass, while a width of 7 or 1025
// or a height of 581 is refused. A %d in the name is accepted, the wildcards * and ? are not.
INSTANTIATE_TEST_SUITE_P(Cases, NewDialogInput,
                         ::testing::Values(NewDialogCase{"F%d.BMP", "8", "8", true},
                                           NewDialogCase{"F*.BMP", "100", "100", false},
                                           NewDialogCase{"F?.BMP", "100", "100", false},
                                           NewDialogCase{"F.BMP", "7", "100", false},
                                           NewDialogCase{"F.BMP", "1025", "100", false},
                                           NewDialogCase{"F.BMP", "1024", "581", false},
                                           NewDialogCase{"F.BMP", "wide", "100", false},
                                           NewDialogCase{"F.BMP", "1024", "580", true}));

TEST_F(FrameFilesTest, TheDialogOpensWithTheClipboardsSizeAndTheDisplaysColours) {
  HDC screen = GetDC(nullptr);
  // The width lies above the limit on purpose: the dialog must offer 1024 instead of 2000, while
  // the height of 64 fits and is taken as it is.
  HBITMAP picture = CreateCompatibleBitmap(screen, 2000, 64);
  ReleaseDC(nullptr, screen);
  ASSERT_TRUE(OpenClipboard(MainWindow));
  EmptyClipboard();
  // From here on the clipboard owns the bitmap, so the test must not delete it.
  SetClipboardData(CF_BITMAP, picture);
  CloseClipboard();
  std::string width, height, name;
  bool manyChecked = false, manyEnabled = false;
  onDialog([&](HWND dialog) {
    width = itemText(dialog, 211);
    height = itemText(dialog, 212);
    name = itemText(dialog, 101);
    manyChecked = IsDlgButtonChecked(dialog, 224);
    manyEnabled = IsWindowEnabled(GetDlgItem(dialog, 224));
    press(dialog, IDCANCEL);
  });
  command(IDM_NEW);
  EXPECT_EQ(width, "1024");
  EXPECT_EQ(height, "64");
  EXPECT_EQ(name, "FRAME%d.BMP");
  EXPECT_TRUE(manyChecked && manyEnabled);
  EXPECT_EQ(FrameCount, 0) << "Cancel changes nothing";
}

TEST_F(FrameFilesTest, SaveFrameAsOverAnotherFileAsksAndCancelWritesNothing) {
  writeHost("OTHER.BMP", "old bytes");
  newFrame(40, 30, 256, "PIC%d.BMP");
  // This file is not the one that PIC%d.BMP gives for frame 0, which is why the question comes.
  // The first test saves to the frame's own file.
  chooseFile("D:\\OTHER.BMP");
  answers = {IDCANCEL};
  command(IDM_SAVEAS);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "File already exists!\n overwrite ?");
  EXPECT_EQ(boxes[0].caption, "Warning");
  EXPECT_EQ(boxes[0].type, MB_OKCANCEL | MB_ICONQUESTION);
  EXPECT_EQ(readHost("OTHER.BMP"), "old bytes");
  EXPECT_FALSE(exists("PIC0.BMP"));
  EXPECT_EQ(name(0), "D:\\PIC%D.BMP");
  EXPECT_FALSE(saved(0));

  chooseFile("D:\\OTHER.BMP");
  answers = {IDOK};
  command(IDM_SAVEAS);
  // Saving under a different name replaces the pattern with the fixed file name.
  EXPECT_EQ(name(0), "D:\\OTHER.BMP");
  EXPECT_TRUE(saved(0));
  EXPECT_EQ(readHost("OTHER.BMP").substr(0, 2), "BM");
}

TEST_F(FrameFilesTest, AddPlacesAnotherSizeAtTheTopLeftAndReplaceKeepsTheName) {
  writeHost("SMALL.BMP", pictureFile(10, 10, 0x000080, 0x800000));
  makeFrames({Green, Blue}, 40, 30);
  // Frames start modified. With the frames and the sequence marked as saved, a cleared mark
  // further down can only come from the command under test.
  markAllSaved();
  Sequence.sequenceDefined = 1;
  Sequence.sequenceSaved = 1;
  chooseFile("D:\\SMALL.BMP");
  command(IDM_ADDFRAME);
  ASSERT_EQ(FrameCount, 3);
  EXPECT_EQ(CurrentFrame, 0) << "the current frame stays";
  EXPECT_EQ(pixel(2, 0, 0), Red);
  EXPECT_EQ(pixel(2, 9, 9), Blue);
  EXPECT_EQ(pixel(2, 39, 29), White) << "the rest is the transparent colour";
  EXPECT_EQ(name(2), "D:\\SMALL.BMP");
  EXPECT_TRUE(saved(2));
  EXPECT_EQ(Sequence.sequenceSaved, 0);

  CurrentFrame = 1;
  const std::string before = name(1);
  chooseFile("D:\\SMALL.BMP");
  command(IDM_REPLACE);
  EXPECT_EQ(pixel(1, 0, 0), Red);
  EXPECT_EQ(name(1), before);
  EXPECT_FALSE(saved(1)) << "its own file no longer holds the picture";
  // The entry just past the last frame, index FrameCount, serves as scratch space for a picture
  // being loaded. With three frames that is entry 3, and it must be empty again after success and
  // after failure.
  EXPECT_FALSE(FrameBitmaps[3]) << "the scratch entry is free";

  boxes.clear();
  chooseFile("D:\\MISSING.BMP");  // not there: the dialog stays open
  writeHost("BROKEN.BMP", "BM and nothing");
  // The dialog is still open after the missing file, so this second answer goes to the same
  // dialog. Both attempts together may give one message only.
  chooseFile("D:\\BROKEN.BMP");
  command(IDM_ADDFRAME);
  EXPECT_EQ(FrameCount, 3) << "a file that cannot be used adds nothing";
  EXPECT_FALSE(FrameBitmaps[3]);
  EXPECT_EQ(boxes.size(), 1u);
}

// Writes go through the file system as an ordinary user: a folder without
// write permission refuses them even when the tests run as root.
class AsOrdinaryUser {
 public:
  // setfsuid returns the previous id whether or not it succeeds. For root the change also drops
  // the right to bypass file permissions. Without root it has no effect, and the ordinary
  // permissions already refuse the write. It applies to the calling thread alone.
  AsOrdinaryUser() : previous_(setfsuid(65534)) {}
  ~AsOrdinaryUser() { setfsuid(uid_t(previous_)); }
  AsOrdinaryUser(const AsOrdinaryUser&) = delete;
  AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

 private:
  int previous_;
};

TEST_F(FrameFilesTest, SavesIntoAReadOnlyFolderSayUnableAndLeaveTheOldFilesAlone) {
  writeHost("RO/FRAME0.BMP", "old frame");
  writeHost("RO/SEQ.ANS", "old sequence");
  // mkdtemp makes the scratch folder accessible to its owner only. The other user must be able to
  // pass through it, so that the refusal comes from RO itself.
  ASSERT_EQ(::chmod(host("").c_str(), 0755), 0);
  ASSERT_EQ(::chmod(host("RO").c_str(), 0555), 0);
  newFrame(40, 30, 256, "D:\\RO\\FRAME%D.BMP");
  Sequence.sequenceDefined = 1;
  Sequence.sequenceSaved = 0;
  std::strcpy(SequenceFileName, "D:\\RO\\SEQ.ANS");
  {
    AsOrdinaryUser user;
    // This is the frame's own file, so no overwrite question comes first and the two boxes below
    // are both errors, one from each save.
    chooseFile("D:\\RO\\FRAME0.BMP");
    command(IDM_SAVEAS);
    onDialog([](HWND dialog) { press(dialog, IDOK); });
    command(IDM_SAVESEQUENCE);
  }
  ASSERT_EQ(boxes.size(), 2u);
  for (const auto& box : boxes) {
    EXPECT_EQ(box.caption, "ERROR");
    EXPECT_EQ(box.text, "Unable to create file!");
  }
  EXPECT_FALSE(saved(0));
  EXPECT_EQ(Sequence.sequenceSaved, 0);
  EXPECT_EQ(readHost("RO/FRAME0.BMP"), "old frame");
  EXPECT_EQ(readHost("RO/SEQ.ANS"), "old sequence");
  // The two old files are the only entries, so a save that fails may not leave a temporary file
  // behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(host("RO")), {}), 2) << "no leftovers";
  ::chmod(host("RO").c_str(), 0755);
}

// Files may grow to a few kilobytes only, as on a disk that is nearly full:
// a write past that fails halfway through.
class NearlyFullDisk {
 public:
  // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the write
  // fail with an error that the program can report.
  explicit NearlyFullDisk(rlim_t bytes) : previousSignal_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the soft
    // one again without special rights.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~NearlyFullDisk() {
    // The limit goes back first, so that the signal is never active again while the low limit
    // still holds.
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousSignal_);
  }
  NearlyFullDisk(const NearlyFullDisk&) = delete;
  NearlyFullDisk& operator=(const NearlyFullDisk&) = delete;

 private:
  rlimit previous_{};
  void (*previousSignal_)(int);
};

TEST_F(FrameFilesTest, SavesThatFailHalfwaySayUnableAndLeaveTheOldFilesAlone) {
  writeHost("FRAME0.BMP", "old frame");
  writeHost("SEQ.ANS", "old sequence");
  newFrame(100, 100, 256);
  Sequence.sequenceDefined = 1;
  Sequence.sequenceSaved = 0;
  std::strcpy(SequenceFileName, "D:\\SEQ.ANS");
  {
    // With 200 bytes a file can be created and begun, but the frame does not fit: 100 x 100 pixels
    // at one byte each take 10000. The limit covers every file this process writes, so the scope
    // ends before the checks.
    NearlyFullDisk disk(200);
    answers = {IDOK};
    command(IDM_SAVEALL);
    onDialog([](HWND dialog) { press(dialog, IDOK); });
    command(IDM_SAVESEQUENCE);
  }
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Save all frames ?", "Unable to write file!",
                                                  "Unable to write file!"}));
  EXPECT_EQ(boxes[1].caption, "ERROR");
  EXPECT_FALSE(saved(0));
  EXPECT_EQ(Sequence.sequenceSaved, 0);
  EXPECT_EQ(readHost("FRAME0.BMP"), "old frame");
  EXPECT_EQ(readHost("SEQ.ANS"), "old sequence");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(host("")), {}), 2) << "no leftovers";
}

TEST_F(FrameFilesTest, OpenSequenceReadsTheFramesAfterTheQuestions) {
  makeFrames({Red, Green, Blue});
  markAllSaved();
  for (int i = 0; i < 3; ++i) {
    // The pattern is resolved into PathBuffer right before the write, since writeFrameFile is
    // given only the frame's index.
    resolveFramePath(PathBuffer, PathBufferSize, FrameRecords[std::size_t(i)].fileName, i);
    ASSERT_TRUE(writeFrameFile(i));
  }
  Sequence.sequenceDefined = 1;
  std::strcpy(PathBuffer, "D:\\S.ANS");
  ASSERT_TRUE(saveSequence());
  // Painting goes straight to the bitmap and leaves the mark alone, so the mark is cleared by
  // hand. The file still holds Green, which tells later whether the frame was read again.
  paint(1, Teal);
  FrameRecords[1].frameSaved = 0;

  // One modified frame and a saved sequence: only the frame's question.
  chooseFile("D:\\S.ANS");
  answers = {IDCANCEL};
  command(IDM_OPENSEQUENCE);
  EXPECT_EQ(pixel(1, 1, 1), Teal) << "Cancel at the question keeps the work";

  chooseFile("D:\\S.ANS");
  answers = {IDNO};
  command(IDM_OPENSEQUENCE);
  // Each of the two attempts asks once, about frame 1. The sequence was just saved and causes no
  // question of its own.
  EXPECT_EQ(boxTexts(), (std::vector<std::string>(2, "Frame 1 has been modified !  Save changes ?")));
  ASSERT_EQ(FrameCount, 3);
  EXPECT_EQ(pixel(1, 1, 1), Green);
  EXPECT_TRUE(saved(0) && saved(1) && saved(2));
  EXPECT_EQ(std::string(SequenceFileName), "D:\\S.ANS");
  EXPECT_FALSE(greyed(IDM_SAVESEQUENCE));
}

}  // namespace

namespace {

// The colour buttons of New Frame follow the display.
class NewFrameOnDisplay : public FramesTest, public ::testing::WithParamInterface<int> {
 protected:
  // The value must be known before the editor starts, so it comes from an override and not from
  // the test body.
  int colours() const override { return GetParam(); }
};

TEST_P(NewFrameOnDisplay, OffersTheColourModesTheDisplayShows) {
  std::vector<bool> enabled, checked;
  onDialog([&](HWND dialog) {
    for (int id : {222, 223, 224}) {
      enabled.push_back(IsWindowEnabled(GetDlgItem(dialog, id)));
      checked.push_back(IsDlgButtonChecked(dialog, id));
    }
    press(dialog, IDOK);
  });
  command(IDM_NEW);
  const int display = GetParam();
  // Buttons 222, 223 and 224 stand for 2, 16 and 256 colours. A display of 16 gives enabled {true,
  // true, false} and checked {false, true, false}.
  EXPECT_EQ(enabled, (std::vector<bool>{true, display > 2, display > 16}));
  EXPECT_EQ(checked, (std::vector<bool>{display == 2, display == 16, display == 256}));
  EXPECT_EQ(ColourMode, display);
}

INSTANTIATE_TEST_SUITE_P(Displays, NewFrameOnDisplay, ::testing::Values(2, 16, 256));

TEST_F(FrameFilesTest, AFrameFileThatCannotBeReadLeavesTheStoreEmpty) {
  makeFrames({Red, Green});
  // Saved frames can be given up without a question, so the only box is the one about the bad
  // file. By then the old frames are gone, and the count ends at 0.
  markAllSaved();
  writeHost("BAD.BMP", "not a picture");
  chooseFile("D:\\BAD.BMP");
  command(IDM_OPENFRAME);
  EXPECT_EQ(FrameCount, 0);
  EXPECT_FALSE(ViewsShown);
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"No Bitmap File"}));
}

}  // namespace
