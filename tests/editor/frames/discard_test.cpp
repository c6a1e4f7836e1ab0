// Quit and the questions before work is discarded: the Save Modifications
// dialog and the question per modified frame.
#include <memory>

#include "frames_fixture.h"

namespace {

// Quits the editor with saved, modified and unwritable work, and checks which questions appear,
// which files are written and whether the main window survives. A test sets up frames and save
// flags, then registers dialog handlers and message box answers before calling quit(), because the
// questions come up while that call runs. What the Save Modifications dialog showed is kept in
// lastExit and checked once quit() has returned.
class DiscardTest : public FramesTest {
 protected:
  bool quit() {
    command(IDM_QUIT);
    w16::automation::runUntilIdle();
    return !IsWindow(MainWindow);
  }
  // The handler fills all but the last flag before the dialog is answered. Everything starts
  // false, so shown stays false when the dialog never comes up; askEnabledAfterToggle is left to
  // the test's own act.
  struct ExitState {
    bool shown = false;
    bool sequenceEnabled = false, sequenceChecked = false;
    bool framesChecked = false, askEnabled = false;
    bool askEnabledAfterToggle = false;
  };
  // Reads the dialog, then lets act answer it.
  void onExitDialog(std::function<void(HWND)> act) {
    // Shared with the handler, so the record outlives this call and stays valid even if lastExit
    // is later replaced.
    auto state = std::make_shared<ExitState>();
    onDialog([state, act](HWND dialog) {
      if (caption(dialog) != "Save Modifications") return;
      state->shown = true;
      state->sequenceEnabled = IsWindowEnabled(GetDlgItem(dialog, 951));
      state->sequenceChecked = IsDlgButtonChecked(dialog, 951);
      state->framesChecked = IsDlgButtonChecked(dialog, 952);
      state->askEnabled = IsWindowEnabled(GetDlgItem(dialog, 953));
      act(dialog);
    });
    lastExit = state;
  }
  std::shared_ptr<ExitState> lastExit;
};

TEST_F(DiscardTest, OneSavedFrameWithoutAnimationQuitsWithoutAQuestion) {
  makeFrames({Red});
  // makeFrames leaves its frames modified; without this the quit would ask about frame 0, as the
  // next test shows.
  markAllSaved();
  EXPECT_TRUE(quit());
  EXPECT_TRUE(boxes.empty());
}

TEST_F(DiscardTest, OneModifiedFrameIsAskedAboutAndCancelKeepsTheEditor) {
  makeFrames({Red});
  answers = {IDCANCEL};
  EXPECT_FALSE(quit());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Frame 0 has been modified !  Save changes ?");
  EXPECT_EQ(boxes[0].caption, "D:\\FRAME0.BMP");
  EXPECT_EQ(boxes[0].type, MB_YESNOCANCEL | MB_ICONQUESTION);

  // Cancel left frame 0 modified and the editor running, so the second quit asks again, and Yes
  // writes the file.
  answers = {IDYES};
  EXPECT_TRUE(quit());
  EXPECT_TRUE(exists("FRAME0.BMP"));
}

TEST_F(DiscardTest, ThreeModifiedFramesUncheckedInTheDialogAreGivenUpWithoutQuestions) {
  makeFrames({Red, Green, Blue});
  onExitDialog([this](HWND dialog) {
    // Item 952 starts checked, so this press clears it, which also disables 953.
    press(dialog, 952);
    lastExit->askEnabledAfterToggle = IsWindowEnabled(GetDlgItem(dialog, 953));
    press(dialog, IDOK);
  });
  EXPECT_TRUE(quit());
  EXPECT_TRUE(lastExit->shown);
  EXPECT_FALSE(lastExit->sequenceEnabled) << "no animation defined";
  EXPECT_FALSE(lastExit->sequenceChecked);
  EXPECT_TRUE(lastExit->framesChecked);
  EXPECT_TRUE(lastExit->askEnabled);
  EXPECT_FALSE(lastExit->askEnabledAfterToggle);
  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(exists("FRAME0.BMP") || exists("FRAME1.BMP") || exists("FRAME2.BMP"));
}

TEST_F(DiscardTest, TheDialogSavesTheSequenceAndTheModifiedFrames) {
  makeFrames({Red, Green, Blue});
  FrameRecords[1].frameSaved = 1;
  Sequence.sequenceDefined = 1;
  Sequence.sequenceSaved = 0;
  std::strcpy(SequenceFileName, "D:\\SEQ.ANS");
  onExitDialog([](HWND dialog) { press(dialog, IDOK); });
  // A marker value: saving the sequence and frames on the way out must leave PathBuffer as it was.
  std::strcpy(PathBuffer, "D:\\KEPT");
  EXPECT_TRUE(quit());
  EXPECT_TRUE(lastExit->sequenceEnabled && lastExit->sequenceChecked && lastExit->framesChecked);
  EXPECT_TRUE(exists("SEQ.ANS"));
  EXPECT_TRUE(exists("FRAME0.BMP") && exists("FRAME2.BMP"));
  EXPECT_FALSE(exists("FRAME1.BMP")) << "only the modified frames";
  EXPECT_STREQ(PathBuffer, "D:\\KEPT");
  EXPECT_TRUE(boxes.empty());
}

TEST_F(DiscardTest, AskForEachAsksFrameByFrame) {
  makeFrames({Red, Green, Blue});
  onExitDialog([](HWND dialog) {
    CheckDlgButton(dialog, 953, 1);
    press(dialog, IDOK);
  });
  // One answer per modified frame in order: 0 yes, 1 no, 2 yes, hence no FRAME1.BMP.
  answers = {IDYES, IDNO, IDYES};
  EXPECT_TRUE(quit());
  EXPECT_EQ(boxes.size(), 3u);
  EXPECT_TRUE(exists("FRAME0.BMP") && exists("FRAME2.BMP"));
  EXPECT_FALSE(exists("FRAME1.BMP"));
}

TEST_F(DiscardTest, ASavedSequenceWithOneModifiedFrameSkipsTheDialog) {
  makeFrames({Red, Green});
  markAllSaved();
  FrameRecords[1].frameSaved = 0;
  Sequence.sequenceDefined = 1;
  Sequence.sequenceSaved = 1;
  // Would cancel the quit if the dialog did appear, so a true result also shows it was skipped.
  onExitDialog([](HWND dialog) { press(dialog, IDCANCEL); });
  answers = {IDNO};
  EXPECT_TRUE(quit());
  EXPECT_FALSE(lastExit->shown);
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Frame 1 has been modified !  Save changes ?"}));
}

TEST_F(DiscardTest, ASequenceThatCannotBeWrittenKeepsTheDialogOpen) {
  makeFrames({Red, Green});
  markAllSaved();
  Sequence.sequenceDefined = 1;
  Sequence.sequenceSaved = 0;
  std::strcpy(SequenceFileName, "D:\\NO\\SUCH\\SEQ.ANS");
  bool stayed = false;
  onExitDialog([](HWND dialog) { press(dialog, IDOK); });
  // Meets the dialog after the first handler's OK has failed to write the file; without this
  // Cancel it would stay open.
  onDialog([&](HWND dialog) {
    stayed = caption(dialog) == "Save Modifications";
    press(dialog, IDCANCEL);
  });
  EXPECT_FALSE(quit());
  EXPECT_TRUE(stayed);
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Unable to create file!"}));
  EXPECT_EQ(Sequence.sequenceSaved, 0);
}

TEST_F(DiscardTest, AFrameThatCannotBeWrittenIsAskedAboutAgain) {
  newFrame(20, 20, 256, "D:\\NO\\SUCH\\F%D.BMP");
  // Yes leads to a failed write and the same question again; the frame stays unsaved, and Cancel
  // ends the quit.
  answers = {IDYES, IDCANCEL};
  EXPECT_FALSE(quit());
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{"Frame 0 has been modified !  Save changes ?", "Unable to create file!",
                                      "Frame 0 has been modified !  Save changes ?"}));
  EXPECT_FALSE(saved(0));
}

}  // namespace
