// The Window and Sequence Animation dialogs driven through the menu, with
// their ranges, refusals and dependent boxes, and the preview they start.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "editor/animation/animation.h"
#include "editor/dialog_items.h"
#include "editor/paint/canvas_fixture.h"

namespace {

// Drives two modal dialogs by sending their item commands straight to the dialog procedure, then
// checks what OK left in the global Sequence header. withDialog opens a dialog from a menu command
// and hands its handle to a lambda, which edits items and has to end the dialog with OK or Cancel.
// Sequence, TransparentColour, MoveX and PreviewWindow are globals shared with the editor, so a
// test can open a second dialog to see what the first one stored. Steps that must happen inside a
// nested dialog, or after pending painting, are queued with w16::automation::callback before the
// call that needs them.
constexpr int IdTitle = 351, IdWidth = 311, IdHeight = 312, IdBackground = 352, IdBuildInMemory = 355,
              IdWhite = 316, IdBlack = 317, IdMore = 398;
// These items belong to the dialog of IDM_SEQUENCEANIMATION, the ones above to that of IDM_WINDOW.
constexpr int IdRepeat = 301, IdReverse = 302, IdSolidBorder = 305, IdToggleMovement = 308,
              IdToggleCycle = 309, IdStartX = 321, IdStartY = 322, IdStepX = 331, IdStepY = 332, IdStop = 341,
              IdNextFrame = 342, IdCycleDelay = 371, IdRun = 399;

// Sends the command synchronously, so the dialog procedure has finished with it on return. The
// button itself is not clicked: check marks seen afterwards were set by the dialog procedure.
void press(HWND dialog, int id) { SendMessage(dialog, WM_COMMAND, WPARAM(id), 0); }

// Fixture that starts from two frames, 50 wide and 30 high. confirm is static so that lambdas
// without a capture can call it.
class SettingsTest : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    // The frame size comes back as limits in the motion tests: steps run from -50 to 50 and -30 to
    // 30, and a start may be as low as -50 or -30.
    openPlainFrames(2, 50, 30, 'R');
  }

  // OK, refused with a beep (the dialog stays) or taken without one.
  static void confirm(HWND dialog, bool refused) {
    // The beep count keeps running across dialogs, so only the difference around this one OK tells
    // whether it was refused.
    const int beeps = w16::beepCount();
    press(dialog, IDOK);
    EXPECT_EQ(w16::beepCount() - beeps, refused ? 1 : 0);
  }

  // Defines the sequence through the dialog instead of writing the fields, so that OK also fills
  // in the defaults the tests rely on, such as the start at 200, 100.
  void defineWindow(int width = 400, int height = 250) {
    withDialog(IDM_WINDOW, [&](HWND d) {
      SetDlgItemInt(d, IdWidth, UINT(width), TRUE);
      SetDlgItemInt(d, IdHeight, UINT(height), TRUE);
      confirm(d, false);
    });
  }
};

TEST_F(SettingsTest, TheWindowDialogStartsFromTheDefaultsAndAcceptsSizesInRange) {
  withDialog(IDM_WINDOW, [](HWND d) {
    EXPECT_EQ(itemText(d, IdTitle), "Animation");
    EXPECT_EQ(itemText(d, IdWidth), "400");
    EXPECT_EQ(itemText(d, IdHeight), "250");
    // Entries 0 to 9 are colours whose index goes into backgroundColour; entry 10 asks for a
    // picture.
    EXPECT_EQ(SendDlgItemMessage(d, IdBackground, CB_GETCOUNT, 0, 0), 11);
    EXPECT_EQ(SendDlgItemMessage(d, IdBackground, CB_GETCURSEL, 0, 0), 0);
    char last[16] = "";
    SendDlgItemMessage(d, IdBackground, CB_GETLBTEXT, 10, PtrToLParam(last));
    EXPECT_STREQ(last, "Bitmap");
    EXPECT_TRUE(isChecked(d, IdBuildInMemory));
    EXPECT_TRUE(isChecked(d, IdWhite));
    struct Case {
      const char *width, *height;
      bool refused;
    };
    // Each case has one bad value beside a good one, so the refusal can only come from that value.
    // The limits are 10 to 1024 for the width and 10 to 768 for the height; empty text and text
    // with a letter are refused too.
    for (Case c : {Case{"9", "250", true}, Case{"1025", "250", true}, Case{"400", "769", true},
                   Case{"", "250", true}, Case{"4x0", "250", true}, Case{"400", "9", true}}) {
      SetDlgItemText(d, IdWidth, c.width);
      SetDlgItemText(d, IdHeight, c.height);
      confirm(d, c.refused);
    }
    EXPECT_EQ(itemText(d, IdWidth), "400") << "the input stays";
    SetDlgItemText(d, IdWidth, "10");
    SetDlgItemText(d, IdHeight, "10");
    SetDlgItemText(d, IdTitle, "Birds");
    SendDlgItemMessage(d, IdBackground, CB_SETCURSEL, 4, 0);
    confirm(d, false);
  });
  EXPECT_EQ(Sequence.sequenceDefined, 1);
  EXPECT_EQ(Sequence.sequenceSaved, 0);
  EXPECT_EQ(Sequence.windowWidth, 10);
  EXPECT_EQ(Sequence.windowHeight, 10);
  EXPECT_EQ(Sequence.backgroundColour, 4);
  EXPECT_STREQ(Sequence.title, "Birds");
  EXPECT_EQ(Sequence.startX, 200) << "the defaults of a new sequence";
  EXPECT_EQ(Sequence.leftButtonStops, 1);

  withDialog(IDM_WINDOW, [](HWND d) {
    EXPECT_EQ(itemText(d, IdTitle), "Birds") << "a defined sequence shows what it holds";
    SetDlgItemText(d, IdWidth, "1024");
    SetDlgItemText(d, IdHeight, "768");
    // A title that is too long is cut without a beep: 70 characters go in, 63 and the terminating
    // zero are kept.
    SetDlgItemText(d, IdTitle, std::string(70, 'T').c_str());
    confirm(d, false);
  });
  EXPECT_EQ(Sequence.windowWidth, 1024);
  EXPECT_EQ(Sequence.windowHeight, 768);
  EXPECT_EQ(std::strlen(Sequence.title), 63u) << "the title field's size";
}

TEST_F(SettingsTest, CancelKeepsTheHeaderAndTheTransparentColourChangesOnOK) {
  defineWindow();
  // Comparing a copy of the whole header catches a change to any field, not just the width typed
  // before Cancel.
  const SequenceHeader before = Sequence;
  withDialog(IDM_WINDOW, [](HWND d) {
    SetDlgItemText(d, IdWidth, "300");
    press(d, IdBlack);
    EXPECT_TRUE(isChecked(d, IdBlack));
    EXPECT_FALSE(isChecked(d, IdWhite));
    press(d, IDCANCEL);
  });
  EXPECT_EQ(std::memcmp(&before, &Sequence, sizeof Sequence), 0);
  // This colour lives outside Sequence, so the comparison above does not cover it.
  EXPECT_EQ(TransparentColour, RGB(255, 255, 255));
  withDialog(IDM_WINDOW, [](HWND d) {
    press(d, IdBlack);
    confirm(d, false);
  });
  EXPECT_EQ(Sequence.transparentBlack, 1);
  EXPECT_EQ(TransparentColour, RGB(0, 0, 0));
}

TEST_F(SettingsTest, APictureBackgroundIsBuiltInMemoryAndACancelledChoiceIsRefused) {
  defineWindow();
  // A picture next to the test, found by the file dialog in the current folder.
  std::FILE* f = std::fopen("SKY.BMP", "wb");
  ASSERT_TRUE(f);
  // Two bytes are no complete bitmap, yet OK takes the file: the dialog needs its path, not a
  // readable picture.
  std::fputs("BM", f);
  std::fclose(f);
  withDialog(IDM_WINDOW, [](HWND d) {
    // Cleared first, so that the check mark found below must come from choosing the picture entry.
    SendDlgItemMessage(d, IdBuildInMemory, BM_SETCHECK, 0, 0);
    SendDlgItemMessage(d, IdBackground, CB_SETCURSEL, 10, 0);
    // CB_SETCURSEL sends no notification, so the one a user's choice would cause is sent by hand,
    // in the 16-bit layout with the code in the high word of lParam.
    SendMessage(d, WM_COMMAND, IdBackground, MAKELPARAM(0, CBN_SELCHANGE));
    EXPECT_TRUE(isChecked(d, IdBuildInMemory));
    EXPECT_FALSE(enabled(d, IdBuildInMemory));
    // OK opens the file dialog and does not return until that closes, so its answer is queued
    // beforehand. By the time the callback runs, the file dialog is the active window. Cancelling
    // it makes the outer OK a refusal, and the Window dialog stays open for the second try.
    w16::automation::callback([] { press(GetActiveWindow(), IDCANCEL); });
    confirm(d, true);
    w16::automation::callback([] {
      HWND files = GetActiveWindow();
      SetDlgItemText(files, FileNameEdit, "SKY.BMP");
      press(files, IDOK);
    });
    confirm(d, false);
  });
  std::remove("SKY.BMP");
  // -1 stands for a picture in place of a colour index.
  EXPECT_EQ(Sequence.backgroundColour, -1);
  EXPECT_EQ(Sequence.buildInMemory, 1);
  const std::string path = Sequence.backgroundBitmap;
  // The folder depends on where the test runs, so only the last 8 characters are compared: the
  // backslash and the 7 of SKY.BMP.
  EXPECT_EQ(path.substr(path.size() - 8), "\\SKY.BMP");

  withDialog(IDM_WINDOW, [](HWND d) {
    // The stored picture adds an entry of its own at index 10, where Bitmap stood before, which
    // makes 12. The file is already deleted; the name comes from the header.
    EXPECT_EQ(SendDlgItemMessage(d, IdBackground, CB_GETCOUNT, 0, 0), 12);
    EXPECT_EQ(SendDlgItemMessage(d, IdBackground, CB_GETCURSEL, 0, 0), 10);
    char name[16] = "";
    SendDlgItemMessage(d, IdBackground, CB_GETLBTEXT, 10, PtrToLParam(name));
    EXPECT_STREQ(name, "SKY.BMP");
    EXPECT_FALSE(enabled(d, IdBuildInMemory));
    // No answer for a file dialog is queued here: OK on the picture's own entry must not ask
    // again.
    confirm(d, false);
  });
  EXPECT_EQ(Sequence.backgroundColour, -1) << "its own entry keeps the picture";
  withDialog(IDM_WINDOW, [](HWND d) {
    SendDlgItemMessage(d, IdBackground, CB_SETCURSEL, 2, 0);
    SendMessage(d, WM_COMMAND, IdBackground, MAKELPARAM(0, CBN_SELCHANGE));
    EXPECT_TRUE(enabled(d, IdBuildInMemory));
    confirm(d, false);
  });
  EXPECT_EQ(Sequence.backgroundColour, 2);
}

TEST_F(SettingsTest, TheMotionDialogChecksPositionsAndStepsAgainstFrameAndWindow) {
  defineWindow(400, 250);
  // Written past the dialog's check to get a start outside the 400 wide window. The dialog then
  // shows 400 / 2 = 200, while startY, still valid at 100, is shown as it is and not as the
  // middle, 125.
  Sequence.startX = 500;
  withDialog(IDM_SEQUENCEANIMATION, [](HWND d) {
    EXPECT_EQ(itemText(d, IdStartX), "200") << "a start beyond the window shows its middle";
    EXPECT_EQ(itemText(d, IdStartY), "100");
    struct Case {
      int id;
      const char* text;
    };
    // Each number lies one beyond a limit: starts may run from -50 to 400 and from -30 to 250.
    for (Case c : {Case{IdStartX, "-51"}, Case{IdStartX, "401"}, Case{IdStartY, "-31"}, Case{IdStartY, "251"},
                   Case{IdStepX, "51"}, Case{IdStepX, "-51"}, Case{IdStepY, "31"}, Case{IdStepY, ""},
                   Case{IdStepY, "x"}}) {
      // The old text goes back after each refusal; otherwise the next one could be due to the
      // value left over from this case.
      const std::string was = itemText(d, c.id);
      SetDlgItemText(d, c.id, c.text);
      confirm(d, true);
      SetDlgItemText(d, c.id, was.c_str());
    }
    press(d, IDCANCEL);
  });
  struct Accepted {
    const char *startX, *startY, *stepX, *stepY;
  };
  // The limits themselves are accepted. At -50 the 50 wide frame ends just left of the window, at
  // 400 it begins just right of it.
  for (Accepted c : {Accepted{"-50", "-30", "50", "-30"}, Accepted{"400", "250", "-50", "30"}}) {
    withDialog(IDM_SEQUENCEANIMATION, [&](HWND d) {
      SetDlgItemText(d, IdStartX, c.startX);
      SetDlgItemText(d, IdStartY, c.startY);
      SetDlgItemText(d, IdStepX, c.stepX);
      SetDlgItemText(d, IdStepY, c.stepY);
      confirm(d, false);
    });
    EXPECT_EQ(Sequence.startX, std::atoi(c.startX));
    EXPECT_EQ(Sequence.startY, std::atoi(c.startY));
    EXPECT_EQ(Sequence.stepX, std::atoi(c.stepX));
    EXPECT_EQ(Sequence.stepY, std::atoi(c.stepY));
    EXPECT_EQ(Sequence.sequenceSaved, 0);
  }
}

// Toggle Cycle needs Repeat and Solid Border, Toggle Movement needs Reverse and excludes Solid
// Border. A box that loses its condition is cleared, but its mark returns with the condition, so
// the order of the presses matters here.
TEST_F(SettingsTest, TheCycleBoxesFollowEachOther) {
  defineWindow();
  withDialog(IDM_SEQUENCEANIMATION, [](HWND d) {
    // Repeat, no Solid Border: Toggle Cycle unavailable, Toggle Movement too.
    EXPECT_TRUE(isChecked(d, IdRepeat));
    EXPECT_FALSE(enabled(d, IdToggleCycle));
    EXPECT_FALSE(enabled(d, IdToggleMovement));
    press(d, IdSolidBorder);
    EXPECT_TRUE(enabled(d, IdToggleCycle));
    press(d, IdToggleCycle);
    EXPECT_TRUE(isChecked(d, IdToggleCycle));
    press(d, IdSolidBorder);  // off: Toggle Cycle cleared and greyed, but remembered
    EXPECT_FALSE(isChecked(d, IdToggleCycle));
    EXPECT_FALSE(enabled(d, IdToggleCycle));
    press(d, IdSolidBorder);
    EXPECT_TRUE(isChecked(d, IdToggleCycle));

    press(d, IdReverse);  // Solid Border on: Toggle Movement available but clear
    EXPECT_FALSE(isChecked(d, IdToggleCycle));
    EXPECT_FALSE(enabled(d, IdToggleCycle));
    EXPECT_TRUE(enabled(d, IdToggleMovement));
    EXPECT_FALSE(isChecked(d, IdToggleMovement));
    press(d, IdToggleMovement);  // on: excludes Solid Border
    EXPECT_TRUE(isChecked(d, IdToggleMovement));
    EXPECT_FALSE(isChecked(d, IdSolidBorder));
    press(d, IdToggleMovement);  // off: Solid Border as it was
    EXPECT_TRUE(isChecked(d, IdSolidBorder));
    press(d, IdToggleMovement);
    press(d, IdRepeat);
    EXPECT_FALSE(isChecked(d, IdToggleMovement));
    EXPECT_FALSE(enabled(d, IdToggleMovement));
    press(d, IdReverse);
    EXPECT_TRUE(isChecked(d, IdToggleMovement)) << "remembered";
    press(d, IdNextFrame);
    EXPECT_FALSE(isChecked(d, IdStop));
    confirm(d, false);
  });
  // OK stores the marks as shown, not the remembered ones: Toggle Cycle and Solid Border were both
  // on earlier, yet both are saved as 0.
  EXPECT_EQ(Sequence.repeatCycle, 0);
  EXPECT_EQ(Sequence.toggleMovement, 1);
  EXPECT_EQ(Sequence.solidBorder, 0);
  EXPECT_EQ(Sequence.toggleCycle, 0);
  EXPECT_EQ(Sequence.leftButtonStops, 0);
}

TEST_F(SettingsTest, DelayBarsMoveOneStepWithin0To9) {
  defineWindow();
  withDialog(IDM_SEQUENCEANIMATION, [](HWND d) {
    HWND bar = GetDlgItem(d, IdCycleDelay);
    // Plays the bar's part: the 16-bit WM_HSCROLL carries the thumb position in the low word of
    // lParam and the bar's handle in the high word, by which the dialog can tell its bars apart.
    auto scroll = [&](WPARAM code, int thumb = 0) {
      SendMessage(d, WM_HSCROLL, code, MAKELPARAM(WORD(thumb), bar.value));
      return GetScrollPos(bar, SB_CTL);
    };
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 1);
    EXPECT_EQ(scroll(SB_PAGERIGHT), 2);
    EXPECT_EQ(scroll(SB_THUMBPOSITION, 9), 9);
    EXPECT_EQ(scroll(SB_LINERIGHT), 9);
    // Dragging alone changes nothing; the bar moves when the thumb is dropped, which is
    // SB_THUMBPOSITION.
    EXPECT_EQ(scroll(SB_THUMBTRACK, 3), 9);
    EXPECT_EQ(scroll(SB_THUMBPOSITION, 0), 0);
    EXPECT_EQ(scroll(SB_LINELEFT), 0);
    scroll(SB_LINERIGHT);
    scroll(SB_LINERIGHT);
    confirm(d, false);
  });
  // From 0 two steps right give 2. The other delay keeps its default, so the bars do not share a
  // value.
  EXPECT_EQ(Sequence.cycleDelay, 2);
  EXPECT_EQ(Sequence.motionDelay, 1);
}

TEST_F(SettingsTest, WithACycleProgramOnlyTheStartAndTheLeftButtonChange) {
  defineWindow();
  Sequence.playFlags |= playFlag::useCycleProgram;
  withDialog(IDM_SEQUENCEANIMATION, [](HWND d) {
    for (int id :
         {IdRepeat, IdReverse, IdToggleCycle, IdToggleMovement, IdSolidBorder, IdStepX, IdStepY, 373, 374})
      EXPECT_FALSE(enabled(d, id)) << id;
    for (int id : {IdStartX, IdStartY, IdStop, IdNextFrame, IdCycleDelay}) EXPECT_TRUE(enabled(d, id)) << id;
    const int beeps = w16::beepCount();
    // The bar is enabled but refuses to move: it beeps and stays at 1. The beep falls before
    // confirm takes its own count, so OK still passes as accepted.
    SendMessage(d, WM_HSCROLL, SB_LINERIGHT, MAKELPARAM(0, GetDlgItem(d, IdCycleDelay).value));
    EXPECT_EQ(w16::beepCount() - beeps, 1);
    EXPECT_EQ(GetScrollPos(GetDlgItem(d, IdCycleDelay), SB_CTL), 1);
    SetDlgItemText(d, IdStartX, "7");
    press(d, IdNextFrame);
    confirm(d, false);
  });
  EXPECT_EQ(Sequence.startX, 7);
  EXPECT_EQ(Sequence.leftButtonStops, 0);
  EXPECT_EQ(Sequence.cycleDelay, 1);
}

TEST_F(SettingsTest, MoreOpensTheMotionDialogWithTheSizesTypedSoFar) {
  withDialog(IDM_WINDOW, [](HWND d) {
    SetDlgItemText(d, IdWidth, "100");
    // Queued before More is pressed, because press returns only once the motion dialog has ended.
    w16::automation::callback([] {
      HWND motion = GetActiveWindow();
      EXPECT_FALSE(enabled(motion, IdRun));
      SetDlgItemText(motion, IdStartX, "101");
      confirm(motion, true);  // beyond the 100 typed
      SetDlgItemText(motion, IdStartX, "100");
      SetDlgItemText(motion, IdStepX, "-3");
      confirm(motion, false);
    });
    press(d, IdMore);
    EXPECT_TRUE(IsWindow(d));
    confirm(d, false);
  });
  // The sequence is first defined by this OK, which must not put the default start of 200 over the
  // 100 entered in the nested dialog.
  EXPECT_EQ(Sequence.windowWidth, 100);
  EXPECT_EQ(Sequence.startX, 100);
  EXPECT_EQ(Sequence.stepX, -3);
}

TEST_F(SettingsTest, RunOpensThePreviewWhichGreysTheEditorUntilItCloses) {
  defineWindow(120, 80);
  // The default start at 200, 100 would lie outside this 120 x 80 window and leave no frame to
  // see.
  Sequence.startX = Sequence.startY = 10;
  // Makes Undo available first, so that finding it greyed later proves something.
  saveUndo(CurrentFrame);
  ASSERT_FALSE(greyed(IDM_UNDO));
  command(IDM_RUN);
  w16::automation::runUntilIdle();
  ASSERT_TRUE(PreviewWindow);
  EXPECT_TRUE(IsWindowVisible(PreviewWindow));
  EXPECT_FALSE(IsWindowEnabled(MainWindow));
  for (WORD id : {IDM_NEW, IDM_OPENFRAME, IDM_OPENSEQUENCE, IDM_FRAMEFORMAT, IDM_WINDOW, IDM_UNDO})
    EXPECT_TRUE(greyed(id)) << id;
  char caption[80] = "";
  GetWindowText(PreviewWindow, caption, sizeof caption);
  EXPECT_STREQ(caption, "Animation");
  RECT client;
  GetClientRect(PreviewWindow, &client);
  // The sizes in the header are those of the client area; caption and border come on top.
  EXPECT_EQ(client.right, 120);
  EXPECT_EQ(client.bottom, 80);
  RECT outer;
  GetWindowRect(PreviewWindow, &outer);
  // With the client area centred on the 1024 x 768 screen it would begin at 452, 344, so the outer
  // frame begins there or further up and left.
  EXPECT_LE(outer.left, (1024 - 120) / 2);
  EXPECT_LE(outer.top, (768 - 80) / 2);
  POINT origin{0, 0};
  ClientToScreen(PreviewWindow, &origin);
  // Reads four pixels from x = 8 in row 12: 8 and 9 are still background, 10 and 11 belong to the
  // frame.
  EXPECT_EQ(shown(HWND(), origin.x + 8, origin.y + 12, 4, 1)[0], "KKRR")
      << "the red frame at (10, 10) on black";

  // Saved again while the preview runs, so Undo would be available after closing if the preview
  // left it alone.
  saveUndo(CurrentFrame);
  SendMessage(PreviewWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
  w16::automation::runUntilIdle();
  EXPECT_FALSE(PreviewWindow);
  EXPECT_TRUE(IsWindowEnabled(MainWindow));
  for (WORD id : {IDM_NEW, IDM_OPENFRAME, IDM_OPENSEQUENCE, IDM_FRAMEFORMAT, IDM_WINDOW})
    EXPECT_FALSE(greyed(id)) << id;
  EXPECT_TRUE(greyed(IDM_UNDO)) << "the preview used the undo copy";
  EXPECT_EQ(DragBlocked, 1);
}

TEST_F(SettingsTest, RunInTheMotionDialogStartsThePreviewAndSetUpdatesIt) {
  defineWindow(200, 100);
  withDialog(IDM_SEQUENCEANIMATION, [](HWND d) {
    SetDlgItemText(d, IdStartX, "10");
    SetDlgItemText(d, IdStepX, "4");
    press(d, IdRun);
    EXPECT_TRUE(IsWindow(d)) << "Run keeps the dialog";
    ASSERT_TRUE(PreviewWindow);
    EXPECT_EQ(itemText(d, IdRun), "Set");
    // MoveX is the step in use by the preview, so Run passes on the typed value without an OK.
    EXPECT_EQ(MoveX, 4);
    SetDlgItemText(d, IdStepX, "-7");
    press(d, IdRun);
    EXPECT_EQ(MoveX, -7);
    // Set writes the header at once, so the Cancel that follows does not take the step back.
    EXPECT_EQ(Sequence.stepX, -7);
    press(d, IDCANCEL);
  });
  ASSERT_TRUE(PreviewWindow);
  withDialog(IDM_SEQUENCEANIMATION, [](HWND d) {
    EXPECT_EQ(itemText(d, IdRun), "Set");
    press(d, IDCANCEL);
  });
}

TEST_F(SettingsTest, TheRunButtonFollowsThePreviewAsItComesAndGoes) {
  defineWindow(200, 100);
  command(IDM_RUN);
  w16::automation::runUntilIdle();
  ASSERT_TRUE(PreviewWindow);
  // A minimized preview still counts as running, so the button must read Set.
  SendMessage(PreviewWindow, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  withDialog(IDM_SEQUENCEANIMATION, [](HWND d) {
    EXPECT_EQ(itemText(d, IdRun), "Set");
    SendMessage(PreviewWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
    // Checked without letting the queue run: the button has to change while the close message is
    // handled.
    EXPECT_EQ(itemText(d, IdRun), "Run...");
    press(d, IdRun);
    ASSERT_TRUE(PreviewWindow) << "Run starts a new preview";
    EXPECT_EQ(itemText(d, IdRun), "Set");
    press(d, IDCANCEL);
  });
}

// The preview laid across the motion dialog's edit boxes and closed again
// leaves each box whole in its one-pixel frame, not a piece of the frame.
TEST_F(SettingsTest, ThePreviewClosedOverTheMotionDialogLeavesItsEditBoxesFramed) {
  defineWindow(200, 100);
  withDialog(IDM_SEQUENCEANIMATION, [](HWND d) {
    press(d, IdRun);
    ASSERT_TRUE(PreviewWindow);
    RECT box, preview;
    GetWindowRect(GetDlgItem(d, IdStartX), &box);
    GetWindowRect(PreviewWindow, &preview);
    const int width = preview.right - preview.left, height = preview.bottom - preview.top;
    // Puts the preview's right edge at the middle of the first edit box and its top 20 above it,
    // so the box is partly covered and must be repainted in part.
    MoveWindow(PreviewWindow, (box.left + box.right) / 2 - width, box.top - 20, width, height, TRUE);
    // Two nested callbacks let the dialog's loop paint in between: first the moved preview, then
    // what its closing uncovers. The handle is captured by value because the lambda has returned
    // by then.
    w16::automation::callback([d] {
      SendMessage(PreviewWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
      w16::automation::callback([d] {
        for (int id : {IdStartX, IdStartY, IdStepX, IdStepY}) {
          SCOPED_TRACE(id);
          RECT r;
          GetWindowRect(GetDlgItem(d, id), &r);
          const int w = r.right - r.left, h = r.bottom - r.top;
          const std::string line(std::size_t(w), 'K');
          EXPECT_EQ(shown(HWND(), r.left, r.top, w, 1)[0], line) << "top";
          EXPECT_EQ(shown(HWND(), r.left, r.bottom - 1, w, 1)[0], line) << "bottom";
          // Each side is one column, one pixel wide and h rows high, so the expected picture is h
          // rows of a single K.
          for (int x : {r.left, r.right - 1})
            EXPECT_EQ(shown(HWND(), x, r.top, 1, h), Picture(std::size_t(h), "K")) << "side at " << x;
        }
        press(d, IDCANCEL);
      });
    });
  });
}

TEST_F(SettingsTest, ThePreviewRunFromTheMotionDialogLeavesTheEditorDisabledUntilTheDialogEnds) {
  defineWindow(200, 100);
  withDialog(IDM_SEQUENCEANIMATION, [](HWND d) {
    press(d, IdRun);
    ASSERT_TRUE(PreviewWindow);
    SendMessage(PreviewWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(PreviewWindow);
    EXPECT_EQ(itemText(d, IdRun), "Run...") << "no preview left to set";
    // The dialog is still open: its owner must not take menus and keys.
    EXPECT_FALSE(IsWindowEnabled(MainWindow));
    // Queued so that work left over from closing the preview is done before the active window is
    // checked.
    w16::automation::callback([d] {
      EXPECT_EQ(GetActiveWindow(), d);
      press(d, IDCANCEL);
    });
  });
  EXPECT_TRUE(IsWindowEnabled(MainWindow));
  // Without a dialog the preview's end enables the editor as before.
  command(IDM_RUN);
  w16::automation::runUntilIdle();
  ASSERT_TRUE(PreviewWindow);
  SendMessage(PreviewWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
  w16::automation::runUntilIdle();
  EXPECT_TRUE(IsWindowEnabled(MainWindow));
}

}  // namespace
