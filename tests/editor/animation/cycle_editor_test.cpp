// Define Cycle driven through the menu: the step commands and their branch
// targets, the film strips' clicks and pictures, the keyboard hook, the
// scrolling buttons, OK and Cancel, and Additional Options.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "editor/animation/animation.h"
#include "editor/dialog_items.h"
#include "editor/paint/canvas_fixture.h"
#include "engine/engine.h"

namespace {

// Control ids of the Define Cycle dialog. press and GetDlgItem find controls by these numbers, so
// they have to agree with the ids the dialog is built with. Two more ids, 1012 and 1017, appear as
// plain numbers further down.
constexpr int IdFrameBack = 1001, IdFrameStrip = 1002, IdFrameForward = 1003, IdStepBack = 1004,
              IdStepStrip = 1005, IdStepForward = 1006, IdAdd = 1007, IdRemove = 1008, IdReplace = 1009,
              IdRemoveAll = 1010, IdInsert = 1011, IdX = 1013, IdY = 1014, IdDelay = 1015, IdAbsoluteX = 1016,
              IdIntegrate = 1018, IdSet = 1019, IdPressed = 1020, IdNotPressed = 1021, IdCounterBelow = 1022,
              IdTarget = 1023, IdOptions = 1024, IdUseDefinition = 1025, IdOk = 1026, IdCounter = 1027;
// Control ids of Additional Options, the second dialog that IdOptions opens on top of Define
// Cycle.
constexpr int IdCloseWindow = 1101, IdRepeatCycle = 1102, IdMaintainWindow = 1105, IdNewWindow = 1106,
              IdFile = 1111, IdFileText = 1112;

// What the dialog itself would dispatch meanwhile (posted commands, repaints).
void flush(HWND dialog) {
  // Takes messages for all windows of this thread, offering each to the dialog's keyboard handling
  // first, and returns as soon as the queue is empty. It does not wait for input that arrives
  // later.
  MSG msg;
  while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE))
    if (!IsDialogMessage(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
}
// Acts as the control's own notification would, then flushes, so posted commands and repaints are
// done before the caller checks anything. It does not alter a button's check mark itself; that is
// left to the dialog, or to tick for an auto check box.
void press(HWND dialog, int id, WORD notification = BN_CLICKED) {
  // This is the 16-bit packing of WM_COMMAND: the id alone in wParam, the control's handle in the
  // low word of lParam and the notification code in the high word.
  SendMessage(dialog, WM_COMMAND, WPARAM(id), MAKELPARAM(GetDlgItem(dialog, id).value, notification));
  flush(dialog);
}
// Shows the selected step's fields again, as a click on it would.
void showAgain(HWND d) { press(d, 1012); }
// A click on an auto check box: it changes itself and tells the dialog.
void tick(HWND dialog, int id) {
  // The mark changes before the notification goes out, so a handler that reads the box finds its
  // new state.
  CheckDlgButton(dialog, id, IsDlgButtonChecked(dialog, id) ? 0 : 1);
  press(dialog, id);
}
// Counts by difference, so beeps from earlier in the test do not matter.
int beepsOf(const std::function<void()>& action) {
  const int before = w16::beepCount();
  action();
  return w16::beepCount() - before;
}

// A step as the tests write it. Only the frame is required: {2} is frame 2 with zeros elsewhere,
// while {1, 5, 6} is frame 1 at x 5, y 6. The field order differs from CycleStep, so giveProgram
// converts by name.
struct Step {
  int frame;
  int x = 0, y = 0, delay = 0, flags = 0, counter = 0, target = 0;
};

// Copies the steps out of the block, so the result stays usable after the dialog has freed or
// replaced it. A count of 0 or less gives an empty list, a null block with a positive count gives
// zeroed steps. The block must hold at least count steps.
std::vector<CycleStep> stepsOf(HGLOBAL block, int count) {
  std::vector<CycleStep> steps(std::size_t(count > 0 ? count : 0));
  if (block && count > 0) {
    std::memcpy(steps.data(), GlobalLock(block), steps.size() * sizeof(CycleStep));
    GlobalUnlock(block);
  }
  return steps;
}
std::vector<int> framesOf(const std::vector<CycleStep>& steps) {
  std::vector<int> frames;
  for (const CycleStep& s : steps) frames.push_back(s.frameIndex);
  return frames;
}
std::vector<int> targetsOf(const std::vector<CycleStep>& steps) {
  std::vector<int> targets;
  for (const CycleStep& s : steps) targets.push_back(s.branchTarget);
  return targets;
}
// The steps being edited. Use this only while the dialog is open: after OK as after Cancel the
// tests find WorkSteps null.
std::vector<CycleStep> workSteps() { return stepsOf(WorkSteps, WorkStepCount); }
// The steps the sequence itself owns, which is what remains to be checked once the dialog has
// closed.
std::vector<CycleStep> programSteps() { return stepsOf(CycleProgram, Sequence.stepCount); }

// Each test prepares the global Sequence, CycleProgram and frames, opens Define Cycle through
// withDialog and works its controls from a lambda that must end in IdOk or IDCANCEL. While the
// dialog is open the tests read workSteps; afterwards they read programSteps and the Sequence
// header. The derived fixtures change only the display's colours or size.
class CycleEditorTest : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    // The program is a global and would outlive the test before. Block, handle and the step count
    // in Sequence are cleared together, since programSteps relies on handle and count agreeing.
    if (CycleProgram) GlobalFree(CycleProgram);
    CycleProgram = HGLOBAL();
    Sequence = SequenceHeader{};
    std::vector<Picture> frames;
    // Six frames, each of a single colour, so one sampled pixel tells which frame a strip shows: 0
    // is R, 1 G, 2 B, 3 Y, 4 K and 5 W.
    for (char c : std::string("RGBYKW")) frames.push_back(Picture(24, std::string(40, c)));
    openFrames(frames);
    Sequence.sequenceDefined = 1;
    Sequence.windowWidth = 400;
    Sequence.windowHeight = 250;
    Sequence.leftButtonStops = 1;
    Sequence.buildInMemory = 1;
    Sequence.cycleDelay = 1;
    // Every message box is answered with OK at once, so that no test waits for a user.
    w16::setMessageBoxResponder([](const w16::MessageBoxRecord&) { return IDOK; });
  }
  void TearDown() override {
    // The responder is global, so it is removed before the next test can meet it.
    w16::setMessageBoxResponder(nullptr);
    CanvasTest::TearDown();
  }

  // Runs Define Cycle with `drive` while it waits for input; `drive` must end it.
  void withDialog(const std::function<void(HWND)>& drive, WORD id = IDM_DEFINECYCLE) {
    CanvasTest::withDialog(id, drive);
  }

  // A program in the sequence as a loaded file would bring it.
  static void giveProgram(const std::vector<Step>& steps, BYTE playFlags = playFlag::useCycleProgram) {
    // The old block is freed here because the handle is about to be overwritten.
    if (CycleProgram) GlobalFree(CycleProgram);
    CycleProgram = GlobalAlloc(GHND, DWORD(steps.size() * sizeof(CycleStep)));
    auto* out = static_cast<CycleStep*>(GlobalLock(CycleProgram));
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const Step& s = steps[i];
      // CycleStep keeps its four byte fields first, then the position and the target. The casts
      // cut silently, so a delay of 256 given here would be stored as 0.
      out[i] = CycleStep{BYTE(s.frame), BYTE(s.delay), BYTE(s.flags), BYTE(s.counter),
                         i16(s.x),      i16(s.y),      WORD(s.target)};
    }
    GlobalUnlock(CycleProgram);
    // Count and block have to change together, because readers take the length of the block from
    // stepCount.
    Sequence.stepCount = i16(steps.size());
    Sequence.playFlags = playFlags;
  }

  // A point of a thumbnail, in strip client coordinates, by its slot.
  static POINT slotPoint(int slot) {
    // Slots repeat every ThumbWidth + 10 pixels. A thumbnail starts 5 pixels into its slot and 8
    // below the top, and half its size leads to the centre: slot 0 gives x = 5 + ThumbWidth / 2,
    // slot 1 lies ThumbWidth + 10 further right.
    return POINT{(ThumbWidth + 10) * slot + 5 + ThumbWidth / 2, 8 + ThumbHeight / 2};
  }
  static void clickStrip(HWND dialog, int strip, int slot, bool shift = false) {
    const POINT p = slotPoint(slot);
    // Shift travels in the message's key flags, so the keyboard state is not touched.
    SendMessage(GetDlgItem(dialog, strip), WM_LBUTTONDOWN, shift ? MK_LBUTTON | MK_SHIFT : MK_LBUTTON,
                MAKELPARAM(WORD(p.x), WORD(p.y)));
    flush(dialog);
  }
  static void addFrame(HWND dialog, int frame) {
    // With the strip scrolled to its start, the slot number equals the frame number.
    FirstVisibleFrame = 0;
    clickStrip(dialog, IdFrameStrip, frame);
    press(dialog, IdAdd);
  }
  static void selectStep(HWND dialog, int step) {
    // A slot counts from the first visible step: with FirstVisibleStep at 11, step 11 is in slot
    // 0.
    clickStrip(dialog, IdStepStrip, step - FirstVisibleStep);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(SelectedStep, step);
  }
  // Two steps and a frame picked: thumbnails, gaps and the green frames.
  void checkStrips(const char* screenshot) {
    withDialog([&](HWND d) {
      // Step 0 becomes frame 3 (Y) and step 1 frame 1 (G). The last added step stays selected, and
      // the click that follows moves the frame selection from 1 to 2.
      for (int frame : {3, 1}) addFrame(d, frame);
      clickStrip(d, IdFrameStrip, 2);
      HWND frames = GetDlgItem(d, IdFrameStrip), steps = GetDlgItem(d, IdStepStrip);
      UpdateWindow(d);
      const POINT a = slotPoint(0), b = slotPoint(1), c = slotPoint(2);
      EXPECT_EQ(shown(frames, a.x, a.y, 1, 1)[0], "R");
      EXPECT_EQ(shown(frames, b.x, b.y, 1, 1)[0], "G");
      EXPECT_EQ(shown(frames, c.x, c.y, 1, 1)[0], "B");
      EXPECT_EQ(shown(steps, a.x, a.y, 1, 1)[0], "Y");
      EXPECT_EQ(shown(steps, b.x, b.y, 1, 1)[0], "G");
      EXPECT_EQ(shown(steps, c.x, c.y, 1, 1)[0], "O") << "olive after the last step";
      // Half a thumbnail from its centre is the right edge, and 5 more pixels reach the middle of
      // the 10 pixel gap.
      EXPECT_EQ(shown(steps, a.x + ThumbWidth / 2 + 5, a.y, 1, 1)[0], "O") << "the gap";
      // The green frame round the selected step 1 and frame 2, nowhere else.
      const int left = (ThumbWidth + 10) * 1 + 5 - 4;
      // left lies 4 pixels before the thumbnail in slot 1, outside the picture. So a G here comes
      // from the selection frame and not from the green frame 1 itself. One slot width less or
      // more gives the same spot beside slots 0 and 2.
      EXPECT_EQ(shown(steps, left, a.y, 1, 1)[0], "G");
      EXPECT_EQ(shown(steps, left - (ThumbWidth + 10), a.y, 1, 1)[0], "O");
      EXPECT_EQ(shown(frames, left + (ThumbWidth + 10), a.y, 1, 1)[0], "G");
      // Frame 1 was selected by the second addFrame, so this spot was framed until frame 2 was
      // clicked.
      EXPECT_EQ(shown(frames, left, a.y, 1, 1)[0], "O") << "the old selection went";
      if (screenshot) w16::automation::saveScreenshot(screenshot);
      press(d, IdOk);
    });
  }

  // A branch of the selected step through the dialog's own controls.
  static void branchTo(HWND dialog, int radio, int target, const char* counter = nullptr) {
    // A click on a radio button that is already checked would uncheck it and clear the target, so
    // it is pressed only when needed. It comes before the texts because choosing a branch is what
    // enables the target field.
    if (!isChecked(dialog, radio)) press(dialog, radio);
    if (counter) SetDlgItemText(dialog, IdCounter, counter);
    SetDlgItemInt(dialog, IdTarget, UINT(target), FALSE);
    press(dialog, IdSet);
  }
};

TEST_F(CycleEditorTest, AddsInsertsAndRemovesStepsKeepingBranchTargetsOnTheirSteps) {
  withDialog([](HWND d) {
    EXPECT_EQ(SelectedFrame, CurrentFrame);
    EXPECT_EQ(SelectedStep, -1);
    EXPECT_FALSE(enabled(d, IdUseDefinition)) << "no program yet";
    EXPECT_FALSE(enabled(d, IdSet));
    EXPECT_EQ(beepsOf([&] { press(d, IdRemove); }), 1) << "nothing to remove";
    press(d, IdInsert);
    EXPECT_EQ(WorkStepCount, 0) << "Insert needs a selected step";

    for (int frame : {2, 0, 1}) addFrame(d, frame);
    EXPECT_EQ(framesOf(workSteps()), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(SelectedStep, 2) << "the added step is selected";
    EXPECT_TRUE(enabled(d, IdUseDefinition));
    EXPECT_TRUE(isChecked(d, IdUseDefinition)) << "checked by the first step";
    // Step 2 now branches to step 1, which holds frame 0.
    branchTo(d, IdPressed, 1);

    selectStep(d, 1);
    clickStrip(d, IdFrameStrip, 5);
    // Frame 5 goes in before step 1. Frame 0 moves from 1 to 2 and the branching step from 2 to 3,
    // so the stored target has to change from 1 to 2 to keep naming frame 0.
    press(d, IdInsert);
    auto steps = workSteps();
    EXPECT_EQ(framesOf(steps), (std::vector<int>{2, 5, 0, 1}));
    EXPECT_EQ(steps[3].stepFlags & stepFlag::branchKind, branchKind::leftPressed);
    EXPECT_EQ(steps[3].branchTarget, 2) << "the branch follows its step";
    EXPECT_EQ(SelectedStep, 1);

    // Step 0 branches to 1, step 3 to 3 (itself); remove step 1.
    selectStep(d, 0);
    branchTo(d, IdNotPressed, 1);
    selectStep(d, 3);
    branchTo(d, IdNotPressed, 3);
    selectStep(d, 1);
    press(d, IdRemove);
    steps = workSteps();
    EXPECT_EQ(framesOf(steps), (std::vector<int>{2, 0, 1}));
    // The middle step has no branch and keeps 0. Step 0 still says 1, which is now frame 0 instead
    // of the removed frame 5, and the self-branch 3 became 2 along with its step.
    EXPECT_EQ(targetsOf(steps), (std::vector<int>{1, 0, 2}))
        << "a target of 1 now names the step that followed, 3 became 2";
    EXPECT_EQ(SelectedStep, 1) << "the selection stays on its index";

    selectStep(d, 2);
    press(d, IdRemove);
    EXPECT_EQ(WorkStepCount, 2);
    EXPECT_EQ(SelectedStep, 1) << "removing the last step selects the new last";
    press(d, IdOk);
  });
  const auto program = programSteps();
  EXPECT_EQ(framesOf(program), (std::vector<int>{2, 0}));
  EXPECT_EQ(Sequence.playFlags & playFlag::useCycleProgram, playFlag::useCycleProgram);
  // Storing the program marks the sequence as having unsaved changes.
  EXPECT_EQ(Sequence.sequenceSaved, 0);
  // A handle left here would give the block two owners, and freeing one would break the other.
  EXPECT_EQ(WorkSteps, HGLOBAL()) << "the sequence owns the block now";
}

TEST_F(CycleEditorTest, FixBranchTargetsMovesOnlyBranchesBehindThePivot) {
  // pivot is the index the target is compared with: one above it moves by one, one equal to it or
  // below stays.
  struct Case {
    int target, flags, count, pivot;
    bool inserting;
    int expected;
  };
  // Inserting at pivot 1 with 5 steps turns 2 into 3 and leaves 1 alone. Target 5 is past the last
  // index, 4, and stays; target 4 stays because the step has no branch kind. Removing at pivot 1
  // turns 3 into 2 and leaves 1, and at pivot 0 it turns 1 into 0.
  for (Case c :
       {Case{2, branchKind::leftPressed, 5, 1, true, 3}, Case{1, branchKind::leftPressed, 5, 1, true, 1},
        Case{5, branchKind::counterBelow, 5, 1, true, 5}, Case{4, branchKind::none, 5, 1, true, 4},
        Case{3, branchKind::leftNotPressed, 3, 1, false, 2},
        Case{1, branchKind::leftNotPressed, 3, 1, false, 1},
        Case{1, branchKind::leftPressed, 3, 0, false, 0}}) {
    // The vector has as many steps as the function is told, and only step 0 carries a target; the
    // others are zero.
    std::vector<CycleStep> steps(std::size_t(c.count));
    steps[0] = CycleStep{0, 0, BYTE(c.flags), 0, 0, 0, WORD(c.target)};
    fixBranchTargets(steps.data(), c.count, c.pivot, c.inserting);
    EXPECT_EQ(steps[0].branchTarget, c.expected) << c.target << (c.inserting ? " inserting" : " removing");
  }
}

TEST_F(CycleEditorTest, FieldsAreReadAsTheCommandsNeedThem) {
  withDialog([](HWND d) {
    addFrame(d, 3);
    // Add never takes a branch, whatever the controls show.
    press(d, IdCounterBelow);
    EXPECT_TRUE(enabled(d, IdCounter));
    EXPECT_TRUE(enabled(d, IdTarget));
    // The target is filled in as well, so the controls describe a complete branch and its absence
    // from the stored step is Add's doing.
    SetDlgItemText(d, IdTarget, "0");
    // -1024, 768 and 255 are accepted; further down 1025, -769 and 256, each one past a limit, are
    // refused.
    SetDlgItemText(d, IdX, "-1024");
    SetDlgItemText(d, IdY, "768");
    SetDlgItemText(d, IdDelay, "255");
    tick(d, IdAbsoluteX);
    tick(d, IdIntegrate);
    press(d, IdAdd);
    auto s = workSteps()[1];
    EXPECT_EQ(s.frameIndex, 3);
    EXPECT_EQ(s.x, -1024);
    EXPECT_EQ(s.y, 768);
    EXPECT_EQ(s.delay, 255);
    EXPECT_EQ(s.stepFlags, stepFlag::absoluteX | stepFlag::integrate) << "no branch";
    EXPECT_FALSE(isChecked(d, IdCounterBelow)) << "the fields show the stored step";
    EXPECT_FALSE(enabled(d, IdTarget));

    // Set gives it the branch; an empty counter counts as 0.
    press(d, IdCounterBelow);
    EXPECT_EQ(itemText(d, IdCounter), "");
    // The counter may stay empty, but the target may not: with both empty, Set beeps.
    EXPECT_EQ(beepsOf([&] { press(d, IdSet); }), 1) << "a branch without a target";
    SetDlgItemText(d, IdTarget, "0");
    EXPECT_EQ(beepsOf([&] { press(d, IdSet); }), 0);
    // This stored step is also the reference for the refused values below.
    s = workSteps()[1];
    EXPECT_EQ(s.stepFlags & stepFlag::branchKind, branchKind::counterBelow);
    EXPECT_EQ(s.counterLimit, 0);
    EXPECT_EQ(s.frameIndex, 3) << "Set keeps the step's frame";
    EXPECT_FALSE(enabled(d, IdSet)) << "until the next edit";

    // Refused values: the step stays.
    struct Case {
      int id;
      const char* text;
    };
    // One field is spoiled at a time. showAgain first restores all fields from the stored step, so
    // the single beep belongs to the value under test.
    for (Case c : {Case{IdX, "1025"}, Case{IdX, "x"}, Case{IdY, "-769"}, Case{IdDelay, "256"},
                   Case{IdDelay, "-1"}, Case{IdCounter, "256"}, Case{IdTarget, "-1"}}) {
      showAgain(d);
      SetDlgItemText(d, c.id, c.text);
      EXPECT_EQ(beepsOf([&] { press(d, IdReplace); }), 1) << c.text;
      // The temporary vector lives until the end of the full expression, so taking the address of
      // its element is valid here. Comparing the bytes covers all fields at once.
      EXPECT_EQ(std::memcmp(&workSteps()[1], &s, sizeof s), 0);
    }

    // A click on the checked radio unchecks them all and clears the target.
    showAgain(d);
    press(d, IdCounterBelow);
    EXPECT_FALSE(isChecked(d, IdCounterBelow));
    EXPECT_EQ(itemText(d, IdTarget), "");
    EXPECT_FALSE(enabled(d, IdTarget));
    EXPECT_FALSE(enabled(d, IdCounter));
    EXPECT_TRUE(enabled(d, IdSet));
    // Replace takes the frame picked above.
    clickStrip(d, IdFrameStrip, 4);
    SetDlgItemText(d, IdX, "");
    // Unlike Set, which kept frame 3 above, Replace also stores the selected frame.
    press(d, IdReplace);
    s = workSteps()[1];
    EXPECT_EQ(s.frameIndex, 4);
    EXPECT_EQ(s.x, 0) << "an empty field counts as 0";
    EXPECT_EQ(s.stepFlags & stepFlag::branchKind, 0);
    press(d, IdOk);
  });
}

TEST_F(CycleEditorTest, EnterStoresTheFieldsAndSelectsTheNextStep) {
  withDialog([](HWND d) {
    for (int frame : {0, 1, 2}) addFrame(d, frame);
    selectStep(d, 1);
    SetFocus(GetDlgItem(d, IdX));
    SetDlgItemText(d, IdX, "17");
    w16::automation::key(VK_RETURN);
    // The check is queued behind the key, so it runs once Enter has been handled. By then this
    // lambda has returned, which is why d is captured by value.
    w16::automation::callback([d] {
      flush(d);
      EXPECT_EQ(workSteps()[1].x, 17);
      EXPECT_EQ(SelectedStep, 2);
      EXPECT_EQ(itemText(d, IdX), "0") << "the next step's fields";
      SetDlgItemText(d, IdX, "-5");
      w16::automation::key(VK_RETURN);
      w16::automation::callback([d] {
        flush(d);
        EXPECT_EQ(workSteps()[2].x, -5);
        // There is no step 3 to go to; the value is stored all the same.
        EXPECT_EQ(SelectedStep, 2) << "the last step keeps the selection";
        press(d, IdOk);
      });
    });
  });
  EXPECT_EQ(programSteps()[1].x, 17);
}

TEST_F(CycleEditorTest, ShiftClicksAppendAFrameAndNameABranchTarget) {
  withDialog([](HWND d) {
    for (int frame : {0, 1, 2}) addFrame(d, frame);
    SetDlgItemText(d, IdX, "12");
    SetDlgItemText(d, IdDelay, "3");
    tick(d, IdAbsoluteX);
    press(d, IdPressed);
    SetDlgItemText(d, IdTarget, "1");
    // A Shift-click on a frame acts like selecting it and pressing Add: frame 4 comes last with x
    // 12 and delay 3, while the pressed branch and its target 1 are left out.
    clickStrip(d, IdFrameStrip, 4, true);
    ASSERT_EQ(WorkStepCount, 4);
    auto s = workSteps()[3];
    EXPECT_EQ(s.frameIndex, 4);
    EXPECT_EQ(s.x, 12);
    EXPECT_EQ(s.delay, 3);
    EXPECT_EQ(s.stepFlags, stepFlag::absoluteX) << "the check boxes but no branch";

    // With "to Position:" disabled a Shift-click on a step does nothing.
    selectStep(d, 0);
    clickStrip(d, IdStepStrip, 2, true);
    EXPECT_EQ(SelectedStep, 0);
    EXPECT_EQ(workSteps()[0].branchTarget, 0);
    press(d, IdNotPressed);
    // Choosing a branch kind enabled the target field, so the same click now writes target 2 into
    // step 0 at once, without Set.
    clickStrip(d, IdStepStrip, 2, true);
    s = workSteps()[0];
    EXPECT_EQ(SelectedStep, 0) << "the selection stays";
    EXPECT_EQ(s.stepFlags & stepFlag::branchKind, branchKind::leftNotPressed);
    EXPECT_EQ(s.branchTarget, 2);
    EXPECT_EQ(itemText(d, IdTarget), "2");

    // Clicks on gaps, film and past the last item count for nothing.
    HWND strip = GetDlgItem(d, IdStepStrip);
    const POINT p = slotPoint(0);
    // In order: x 2 lies in the margin before the first thumbnail, ThumbWidth + 8 is 3 pixels past
    // its right edge, y 4 is above it, ThumbHeight + 12 is 4 pixels below it, and slot 4 lies
    // after the last of the four steps.
    for (POINT miss : {POINT{2, p.y}, POINT{ThumbWidth + 8, p.y}, POINT{p.x, 4}, POINT{p.x, ThumbHeight + 12},
                       slotPoint(4)}) {
      SendMessage(strip, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(WORD(miss.x), WORD(miss.y)));
      flush(d);
      EXPECT_EQ(SelectedStep, 0) << miss.x << "," << miss.y;
    }
    press(d, IDCANCEL);
  });
}

TEST_F(CycleEditorTest, TheHookSwallowsLettersAndSteersTheStepStrip) {
  withDialog([](HWND d) {
    // Only six frames are open, so the twelve steps run through them twice.
    for (int i = 0; i < 12; ++i) addFrame(d, i % FrameCount);
    selectStep(d, 0);
    w16::automation::key(VK_END);
    w16::automation::callback([d] {
      flush(d);
      EXPECT_EQ(SelectedStep, 11);
      RECT strip;
      GetClientRect(GetDlgItem(d, IdStepStrip), &strip);
      // A page is one slot less than the whole slots that fit, and at least 1: a strip with room
      // for 5 moves by 4.
      const int page = std::max(strip.right / (ThumbWidth + 10) - 1, 1);
      EXPECT_EQ(FirstVisibleStep, 11);
      w16::automation::key(VK_HOME);
      w16::automation::key(VK_RIGHT);
      w16::automation::key(VK_SPACE);
      // After Home selects step 0, Right and Space each go one step on, which gives 2.
      w16::automation::callback([d, page] {
        flush(d);
        EXPECT_EQ(SelectedStep, 2);
        EXPECT_EQ(FirstVisibleStep, 0);
        w16::automation::key(VK_NEXT);
        w16::automation::callback([d, page] {
          flush(d);
          EXPECT_EQ(FirstVisibleStep, page);
          w16::automation::key(VK_PRIOR);
          w16::automation::key(VK_LEFT);
          w16::automation::callback([d] {
            flush(d);
            EXPECT_EQ(FirstVisibleStep, 0);
            // Left led from 2 to 1, so the two page keys scrolled the strip without touching the
            // selection.
            EXPECT_EQ(SelectedStep, 1);
            press(d, IdOk);
          });
        });
      });
    });
  });
}

TEST_F(CycleEditorTest, DigitsReachTheFieldsAndLettersNever) {
  withDialog([](HWND d) {
    addFrame(d, 0);
    SetFocus(GetDlgItem(d, IdX));
    SetDlgItemText(d, IdX, "");
    // The letters are swallowed and the digit and the minus sign get through. The order is not
    // checked while typing, so "5-" stands in the field.
    w16::automation::type("a5b-");
    w16::automation::callback([d] {
      flush(d);
      EXPECT_EQ(itemText(d, IdX), "5-");
      EXPECT_TRUE(enabled(d, IdSet)) << "typing enables Set";
      press(d, IDCANCEL);
    });
  });
  // Cancel threw away the step added above.
  EXPECT_EQ(Sequence.stepCount, 0);
}

TEST_F(CycleEditorTest, ScrollButtonsMoveByOneOrOnADoubleClickByFiveAndBeepAtTheEnds) {
  withDialog([](HWND d) {
    EXPECT_EQ(beepsOf([&] { press(d, IdFrameBack); }), 1);
    // The strip scrolls until the last frame stands in the first slot, not merely until it is
    // visible.
    for (int i = 0; i < FrameCount - 1; ++i) press(d, IdFrameForward);
    EXPECT_EQ(FirstVisibleFrame, FrameCount - 1);
    EXPECT_EQ(beepsOf([&] { press(d, IdFrameForward); }), 1);
    for (int i = 0; i < 12; ++i) addFrame(d, 1);
    // The views go from 0 to 5, to 6 with a single click, and back to 1.
    press(d, IdStepForward, BN_DOUBLECLICKED);
    EXPECT_EQ(FirstVisibleStep, 5);
    press(d, IdStepForward);
    EXPECT_EQ(FirstVisibleStep, 6);
    press(d, IdStepBack, BN_DOUBLECLICKED);
    EXPECT_EQ(FirstVisibleStep, 1);
    // Five steps do not fit before 1, but the move to 0 still counts, so there is no beep.
    EXPECT_EQ(beepsOf([&] { press(d, IdStepBack, BN_DOUBLECLICKED); }), 0);
    EXPECT_EQ(FirstVisibleStep, 0);
    EXPECT_EQ(beepsOf([&] { press(d, IdStepBack); }), 1);
    // Set directly to stand one short of the end; with twelve steps the last first slot is 11.
    FirstVisibleStep = 10;
    press(d, IdStepForward, BN_DOUBLECLICKED);
    EXPECT_EQ(FirstVisibleStep, 11) << "only the single step fits";
    EXPECT_EQ(beepsOf([&] { press(d, IdStepForward); }), 1);
    press(d, IDCANCEL);
  });
}

TEST_F(CycleEditorTest, TheStripsShowTheFramesAndTheStepsWithTheSelectionFramedGreen) {
  checkStrips("cycle_editor.png");
}

class CycleEditorOnSixteenColoursTest : public CycleEditorTest {
 protected:
  // The display is set up from this value, so the inherited tests' helpers work unchanged on fewer
  // colours.
  int colours() const override { return 16; }
};

// A null name skips the screenshot, which keeps the picture saved by the 256 colour test.
TEST_F(CycleEditorOnSixteenColoursTest, TheStripsShowTheSame) { checkStrips(nullptr); }

class CycleEditorOnTwoColoursTest : public CycleEditorTest {
 protected:
  int colours() const override { return 2; }
};

// Olive turns black like the holes on two colours: both strips' bands above
// and below the thumbnails still show a hole every 12 pixels.
TEST_F(CycleEditorOnTwoColoursTest, TheFilmStripsKeepTheirHolesThoughOliveTurnsBlack) {
  withDialog([](HWND d) {
    for (int strip : {IdFrameStrip, IdStepStrip}) {
      HWND h = GetDlgItem(d, strip);
      UpdateWindow(h);
      RECT client;
      GetClientRect(h, &client);
      // The thumbnails start at 8, so row 4 lies in the band above them; the other row is the same
      // distance from the bottom edge.
      for (int y : {4, int(client.bottom) - 4}) {
        SCOPED_TRACE(testing::Message() << "strip " << strip << " row " << y);
        const std::string band = shown(h, 0, y, 48, 1)[0];
        EXPECT_NE(band.find('K'), std::string::npos);
        EXPECT_NE(band.find('W'), std::string::npos) << "holes unlike the band";
        // Pixels 0 to 35 are compared with 12 to 47 of the 48 read. They can only be equal if the
        // pattern repeats every 12 pixels.
        EXPECT_EQ(band.substr(0, 36), band.substr(12, 36)) << "a hole every 12 pixels";
      }
    }
    press(d, IDCANCEL);
  });
}

TEST_F(CycleEditorTest, CancelKeepsTheOldProgramAndRemoveAllThenOKDropsIt) {
  giveProgram({{1, 5, 6}, {2}, {3, 0, 0, 0, branchKind::counterBelow, 3, 0}});
  // A copy, since the program's block may be gone or replaced by the time it is compared.
  const auto before = programSteps();
  withDialog([](HWND d) {
    EXPECT_TRUE(isChecked(d, IdUseDefinition));
    EXPECT_EQ(WorkStepCount, 3);
    addFrame(d, 4);
    selectStep(d, 0);
    press(d, IdRemove);
    press(d, IDCANCEL);
  });
  EXPECT_EQ(Sequence.stepCount, 3);
  const auto after = programSteps();
  // Adding and removing changed only the working steps, so the program must be equal byte for
  // byte.
  EXPECT_EQ(std::memcmp(before.data(), after.data(), before.size() * sizeof(CycleStep)), 0);
  EXPECT_EQ(WorkSteps, HGLOBAL());

  withDialog([](HWND d) {
    selectStep(d, 2);
    EXPECT_TRUE(isChecked(d, IdCounterBelow));
    EXPECT_EQ(itemText(d, IdCounter), "3");
    press(d, IdRemoveAll);
    EXPECT_EQ(WorkStepCount, 0);
    EXPECT_EQ(SelectedStep, -1);
    EXPECT_FALSE(enabled(d, IdUseDefinition));
    EXPECT_FALSE(isChecked(d, IdUseDefinition));
    press(d, IdOk);
  });
  EXPECT_EQ(Sequence.stepCount, 0);
  // OK with no steps left leaves neither an empty block nor the flag that asks the player to use
  // it.
  EXPECT_EQ(CycleProgram, HGLOBAL());
  EXPECT_EQ(Sequence.playFlags & playFlag::useCycleProgram, 0);
}

TEST_F(CycleEditorTest, AProgramThatCannotGrowKeepsItsStepsAndSaysSo) {
  // The largest number of whole steps within WorkStepsLimit; one more would exceed it.
  const int most = int(WorkStepsLimit / sizeof(CycleStep));
  giveProgram(std::vector<Step>(std::size_t(most), Step{1}));
  // Boxes from before would upset the count of exactly two below, one for Add and one for Insert.
  w16::clearMessageBoxes();
  withDialog([most](HWND d) {
    selectStep(d, 0);
    for (int id : {IdAdd, IdInsert}) {
      press(d, id);
      EXPECT_EQ(WorkStepCount, most);
      EXPECT_EQ(SelectedStep, 0);
    }
    press(d, IdOk);
  });
  const auto& boxes = w16::shownMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Out of Memory !");
  EXPECT_EQ(boxes[0].caption, "Error");
  EXPECT_EQ(Sequence.stepCount, most);
  EXPECT_EQ(programSteps()[0].frameIndex, 1);
}

TEST_F(CycleEditorTest, AdditionalOptionsWriteTheHeaderAtOnce) {
  Sequence.playFlags = playFlag::screenSaver | continueMode::startProgram;
  Sequence.saverDelay = 5;
  withDialog([](HWND d) {
    // Queued before IdOptions is pressed, because that press does not return until Additional
    // Options is closed. The callback runs while that dialog waits for input and finds it as the
    // active window.
    w16::automation::callback([d] {
      flush(d);
      HWND options = GetActiveWindow();
      EXPECT_NE(options, d);
      EXPECT_TRUE(isChecked(options, IdRepeatCycle));
      EXPECT_FALSE(isChecked(options, IdMaintainWindow));
      EXPECT_FALSE(isChecked(options, IdNewWindow));
      EXPECT_FALSE(enabled(options, IdFile)) << "no continue choice";
      press(options, IdCloseWindow);
      press(options, IdNewWindow);
      EXPECT_TRUE(enabled(options, IdFile));
      press(options, IdNewWindow);
      EXPECT_FALSE(isChecked(options, IdNewWindow)) << "a second click unchecks";
      EXPECT_FALSE(enabled(options, IdFile));
      press(options, IDOK);
    });
    press(d, IdOptions);
    press(d, IDCANCEL);
  });
  EXPECT_EQ(Sequence.playFlags, playFlag::closeAtEnd) << "screen saver and continue cleared; Cancel kept it";
  // With the screen saver flag gone, its delay went from 5 back to 30.
  EXPECT_EQ(Sequence.saverDelay, 30);
  EXPECT_EQ(Sequence.nextFile[0], '\0');
  EXPECT_EQ(Sequence.sequenceSaved, 0);
}

TEST_F(CycleEditorTest, AContinueChoiceNeedsASequenceFile) {
  std::strcpy(Sequence.nextFile, "C:\\NEXT.ANS");
  Sequence.playFlags = continueMode::maintainWindow;
  withDialog([](HWND d) {
    w16::automation::callback([d] {
      flush(d);
      HWND options = GetActiveWindow();
      EXPECT_TRUE(isChecked(options, IdMaintainWindow));
      EXPECT_EQ(itemText(options, IdFileText), "C:\\NEXT.ANS");
      // The two continue choices exclude each other, so checking this one must uncheck "maintain
      // window".
      press(options, IdNewWindow);
      EXPECT_TRUE(isChecked(options, IdNewWindow));
      EXPECT_FALSE(isChecked(options, IdMaintainWindow));
      press(options, IDOK);
    });
    press(d, IdOptions);
    press(d, IdOk);
  });
  // playFlag::continueMode is the mask of the bits that hold the choice; continueMode::newWindow
  // is one of its values.
  EXPECT_EQ(Sequence.playFlags & playFlag::continueMode, continueMode::newWindow);
  EXPECT_STREQ(Sequence.nextFile, "C:\\NEXT.ANS");

  // A text without ".ANS" asks for a file; cancelling it beeps and stays.
  std::strcpy(Sequence.nextFile, "NOWHERE");
  withDialog([](HWND d) {
    w16::automation::callback([d] {
      flush(d);
      HWND options = GetActiveWindow();
      // OK will open a further dialog to ask for the file, so its cancellation has to be queued
      // beforehand; the active window is that dialog by then.
      w16::automation::callback([] { SendMessage(GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
      EXPECT_EQ(beepsOf([&] { press(options, IDOK); }), 1);
      EXPECT_TRUE(IsWindow(options));
      press(options, IDCANCEL);
    });
    press(d, IdOptions);
    press(d, IDCANCEL);
  });
  EXPECT_STREQ(Sequence.nextFile, "NOWHERE");
}

TEST_F(CycleEditorTest, RunPlaysTheProgramWithTheFramesOffsets) {
  // An offset of the frame itself, which playing adds to the position given by the step.
  FrameRecords[2].offsetX = 30;
  withDialog([](HWND d) {
    SetDlgItemText(d, IdX, "100");
    SetDlgItemText(d, IdY, "50");
    tick(d, IdAbsoluteX);
    tick(d, 1017);
    SetDlgItemText(d, IdDelay, "2");
    // Add reads the fields set above and then shows the stored step, so the second step gets the
    // same position and delay without typing them again.
    addFrame(d, 1);
    addFrame(d, 2);
    press(d, IdOk);
  });
  command(IDM_RUN);
  w16::automation::runFor(200);
  ASSERT_TRUE(PreviewWindow);
  std::vector<int> frames;
  for (int i = 0; i < 8; ++i) {
    // Eight samples, 55 ms apart, are enough to meet both frames of the repeating program.
    frames.push_back(ShownFrame);
    w16::automation::runFor(55);
  }
  EXPECT_NE(std::find(frames.begin(), frames.end(), 1), frames.end());
  EXPECT_NE(std::find(frames.begin(), frames.end(), 2), frames.end());
  // The running position is the step's 100; the frame's offset of 30 is not part of it.
  EXPECT_EQ(PosX, 100);
  while (ShownFrame != 2) w16::automation::runFor(55);
  // Frame 2 (blue) stands 30 pixels right of the step's position.
  EXPECT_EQ(shown(PreviewWindow, 130 + 5, 55, 1, 1)[0], "B");
  // Frame 2 starts at 130, so x 135 is blue and x 105, 25 pixels before its edge, is not.
  EXPECT_NE(shown(PreviewWindow, 100 + 5, 55, 1, 1)[0], "B");
}

class AnimationDialogsOnVgaTest : public CycleEditorTest {
 protected:
  int screenWidth() const override { return 640; }
  int screenHeight() const override { return 480; }

  // The dialog lies on the screen and every control of it in its client area,
  // so all of them can be reached with the mouse.
  static void expectReachable(HWND dialog) {
    RECT outer;
    GetWindowRect(dialog, &outer);
    EXPECT_GE(outer.left, 0);
    EXPECT_GE(outer.top, 0);
    EXPECT_LE(outer.right, 640);
    EXPECT_LE(outer.bottom, 480);
    RECT client;
    GetClientRect(dialog, &client);
    // Walks all direct children, hidden and disabled ones included, since any of them may be shown
    // or enabled later.
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      RECT r;
      GetWindowRect(c, &r);
      POINT topLeft{r.left, r.top}, bottomRight{r.right, r.bottom};
      ScreenToClient(dialog, &topLeft);
      ScreenToClient(dialog, &bottomRight);
      // Window rectangles exclude their right and bottom edges, so a control that ends exactly at
      // the client's edge still fits.
      EXPECT_TRUE(topLeft.x >= 0 && topLeft.y >= 0 && bottomRight.x <= client.right &&
                  bottomRight.y <= client.bottom)
          << "control " << GetDlgCtrlID(c) << " at " << topLeft.x << "," << topLeft.y << " - "
          << bottomRight.x << "," << bottomRight.y;
    }
  }
};

TEST_F(AnimationDialogsOnVgaTest, EachDialogAndAllItsControlsFitA640x480Screen) {
  for (WORD id : {IDM_WINDOW, IDM_SEQUENCEANIMATION, IDM_OFFSETS}) {
    SCOPED_TRACE(id);
    withDialog(
        [](HWND d) {
          expectReachable(d);
          press(d, IDCANCEL);
        },
        id);
  }
  withDialog([](HWND d) {
    SCOPED_TRACE("Define Cycle");
    expectReachable(d);
    // Additional Options can only be reached from the open Define Cycle dialog, so it is measured
    // from a callback queued before the button is pressed.
    w16::automation::callback([d] {
      flush(d);
      HWND options = GetActiveWindow();
      ASSERT_NE(options, d);
      SCOPED_TRACE("Additional Options");
      expectReachable(options);
      press(options, IDCANCEL);
    });
    press(d, IdOptions);
    press(d, IDCANCEL);
  });
}

}  // namespace
