// "Define Cycle" (ABLAUF): the cycle program edited as a list of steps, each
// a frame at a position for a delay, with an optional branch. The dialog
// works on a copy (WorkSteps) that the sequence gets on OK.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "editor/animation/animation.h"
#include "editor/animation/cycle_internal.h"
#include "editor/shell/shell.h"
#include "seqfile/seqfile.h"

using namespace cycle;

// Keeps the cycle program being edited as an array of CycleStep in one moveable global block,
// WorkSteps, whose first WorkStepCount records are in use. openDialog fills it from CycleProgram;
// the step commands read the fields, lock the block, change it and end in stepsChanged, which
// repaints the step strip and reloads the fields. The strips and the keyboard hook post messages
// to the dialog, so the edits they start run in ABLAUF too. confirm hands the block to the
// sequence and cancel frees it; either way WorkSteps ends up null.
HGLOBAL WorkSteps;
int WorkStepCount;
int SelectedFrame;
int SelectedStep = -1;
int FirstVisibleFrame;
int FirstVisibleStep;
int ThumbHeight;
int ThumbWidth;
int RedrawThumbnails = 1;
int TrackEdits;

HWND cycle::Dialog;
HWND cycle::FrameStrip;
HWND cycle::StepStrip;
HBRUSH cycle::StripBrush;
HPEN cycle::SelectionPen;
HBITMAP cycle::FilmStripBitmap;

namespace {

constexpr int IdX = 1013;
constexpr int IdY = 1014;
constexpr int IdDelay = 1015;
constexpr int IdAbsoluteX = 1016;
constexpr int IdAbsoluteY = 1017;
constexpr int IdIntegrate = 1018;
constexpr int IdButtonPressed = 1020;
constexpr int IdButtonNotPressed = 1021;
constexpr int IdCounterBelow = 1022;
constexpr int IdOptions = 1024;
constexpr int IdUseDefinition = 1025;
constexpr int IdOk = 1026;
constexpr int IdCounter = 1027;

// One above WM_CYCLEKEY, so the two private messages stay distinct.
constexpr UINT WM_DRAWREADOUT = WM_USER + 8;
constexpr int StepBytes = int(sizeof(CycleStep));

HOOKPROC NextKeyboardHook;

void enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
bool checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) != 0; }
void check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? 1 : 0); }

// Null when there is no block. A successful lock needs its own unlockSteps before the block can be
// resized or moved.
CycleStep* lockSteps() { return WorkSteps ? static_cast<CycleStep*>(GlobalLock(WorkSteps)) : nullptr; }
void unlockSteps() {
  if (WorkSteps) GlobalUnlock(WorkSteps);
}
bool hasSelectedStep() { return SelectedStep >= 0 && SelectedStep < WorkStepCount; }

// ---- The selected step's fields ----

void drawReadout(HWND dialog) {
  if (!hasSelectedStep()) return;
  CycleStep* steps = lockSteps();
  if (!steps) return;
  char text[48];
  std::snprintf(text, sizeof text, "Position: %3d  Frame: %2d  ", SelectedStep,
                steps[SelectedStep].frameIndex);
  unlockSteps();
  HWND box = GetDlgItem(dialog, IdShowStep);
  HDC dc = GetDC(box);
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  // With an opaque background the new text wipes out the old one, and the trailing blanks cover
  // what a longer number left behind.
  SetBkMode(dc, OPAQUE);
  TextOut(dc, 10, 2, text, int(std::strlen(text)));
  ReleaseDC(box, dc);
}

// Invalidates the top 20 pixels of the group box through the dialog, with erase, so the old
// readout goes. The corners pass through screen coordinates because the dialog needs them in its
// own client area.
void clearReadout(HWND dialog) {
  HWND box = GetDlgItem(dialog, IdShowStep);
  RECT r;
  GetClientRect(box, &r);
  r.bottom = r.top + 20;
  POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  for (POINT& p : corners) {
    ClientToScreen(box, &p);
    ScreenToClient(dialog, &p);
  }
  r = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  InvalidateRect(dialog, &r, TRUE);
}

void setBranchControls(HWND dialog, BYTE kind) {
  enable(dialog, IdCounter, kind == branchKind::counterBelow);
  enable(dialog, IdTarget, kind != branchKind::none);
}

// Loads the selected step into the fields. With no selection just the readout is cleared and the
// fields keep their contents, ready for the next Add.
void showStepFields(HWND dialog) {
  CycleStep* steps = lockSteps();
  if (steps && hasSelectedStep()) {
    // Filling the fields sends EN_UPDATE as typing does; while this is 0, fieldEdited ignores it.
    TrackEdits = 0;
    drawReadout(dialog);
    const CycleStep& s = steps[SelectedStep];
    SetDlgItemInt(dialog, IdX, UINT(s.x), TRUE);
    SetDlgItemInt(dialog, IdY, UINT(s.y), TRUE);
    SetDlgItemInt(dialog, IdDelay, s.delay, FALSE);
    check(dialog, IdAbsoluteX, s.stepFlags & stepFlag::absoluteX);
    check(dialog, IdAbsoluteY, s.stepFlags & stepFlag::absoluteY);
    check(dialog, IdIntegrate, s.stepFlags & stepFlag::integrate);
    const BYTE kind = s.stepFlags & stepFlag::branchKind;
    check(dialog, IdButtonPressed, kind == branchKind::leftPressed);
    check(dialog, IdButtonNotPressed, kind == branchKind::leftNotPressed);
    check(dialog, IdCounterBelow, kind == branchKind::counterBelow);
    if (kind == branchKind::none)
      SetDlgItemText(dialog, IdTarget, "");
    else
      SetDlgItemInt(dialog, IdTarget, s.branchTarget, FALSE);
    if (kind == branchKind::counterBelow)
      SetDlgItemInt(dialog, IdCounter, s.counterLimit, FALSE);
    else
      SetDlgItemText(dialog, IdCounter, "");
    setBranchControls(dialog, kind);
    // Selects the whole text of the field that has the focus, so that typing after a move to
    // another step replaces the number.
    HWND focus = GetFocus();
    for (int id : {IdX, IdY, IdDelay, IdTarget, IdCounter})
      if (focus && focus == GetDlgItem(dialog, id)) SendMessage(focus, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  } else if (!hasSelectedStep()) {
    clearReadout(dialog);
  }
  // The fields now match the stored step, so Set stays off until the next edit.
  TrackEdits = 1;
  enable(dialog, IdSet, false);
  unlockSteps();
}

// A number field; empty counts as 0.
bool readField(HWND dialog, int id, bool isSigned, int least, int most, int& value) {
  // The text is fetched just to tell an empty field from a bad number; value is left untouched
  // when the result is false.
  char text[8] = "";
  if (GetDlgItemText(dialog, id, text, int(sizeof text)) == 0) {
    value = 0;
    return true;
  }
  BOOL translated = FALSE;
  const UINT raw = GetDlgItemInt(dialog, id, &translated, isSigned ? TRUE : FALSE);
  // The number comes back as an unsigned 16-bit pattern, so a signed field has to be narrowed
  // first: 65535 becomes -1 and can then be held against least and most.
  const int v = isSigned ? int(std::int16_t(raw)) : int(raw);
  if (!translated || v < least || v > most) return false;
  value = v;
  return true;
}

BYTE chosenBranch(HWND dialog) {
  if (checked(dialog, IdButtonPressed)) return branchKind::leftPressed;
  if (checked(dialog, IdButtonNotPressed)) return branchKind::leftNotPressed;
  if (checked(dialog, IdCounterBelow)) return branchKind::counterBelow;
  return branchKind::none;
}

// The fields as a step (frameIndex left 0); Add and Insert never take the branch.
bool readStep(HWND dialog, bool withBranch, CycleStep& step) {
  // Reads and range-checks the fields without touching the program, so callers can give up on
  // false with nothing to undo. An empty branch target is refused, unlike the other numbers, where
  // empty means 0.
  step = CycleStep{};
  BYTE kind = withBranch ? chosenBranch(dialog) : branchKind::none;
  if (kind == branchKind::counterBelow) {
    int limit = 0;
    if (!readField(dialog, IdCounter, false, 0, 255, limit)) return false;
    step.counterLimit = BYTE(limit);
  }
  if (kind != branchKind::none) {
    BOOL translated = FALSE;
    step.branchTarget = WORD(GetDlgItemInt(dialog, IdTarget, &translated, FALSE));
    if (!translated) return false;
  }
  int x = 0, y = 0, delay = 0;
  if (!readField(dialog, IdX, true, -1024, 1024, x) || !readField(dialog, IdY, true, -768, 768, y) ||
      !readField(dialog, IdDelay, false, 0, 255, delay))
    return false;
  step.x = i16(x);
  step.y = i16(y);
  step.delay = BYTE(delay);
  step.stepFlags = BYTE(kind | (checked(dialog, IdAbsoluteX) ? stepFlag::absoluteX : 0) |
                        (checked(dialog, IdAbsoluteY) ? stepFlag::absoluteY : 0) |
                        (checked(dialog, IdIntegrate) ? stepFlag::integrate : 0));
  return true;
}

// Room for one more step; refused with a message when the block cannot grow.
bool roomForAnotherStep(HWND dialog) {
  // Must run while the block is unlocked, since growing may move it. Growth goes five steps at a
  // time: with 10 steps in a full block, 11 are needed and 15 are requested. If WorkStepsLimit
  // cuts the request below what is needed, nothing is allocated and the message appears; a failed
  // reallocation leaves the old block and its steps intact.
  const DWORD needed = DWORD(WorkStepCount + 1) * StepBytes;
  if (WorkSteps && GlobalSize(WorkSteps) >= needed) return true;
  const DWORD grown = std::min(DWORD(WorkStepCount + 5) * StepBytes, WorkStepsLimit);
  HGLOBAL block = HGLOBAL();
  if (grown >= needed)
    block =
        WorkSteps ? GlobalReAlloc(WorkSteps, grown, GMEM_MOVEABLE | GMEM_ZEROINIT) : GlobalAlloc(GHND, grown);
  if (!block) {
    MessageBox(dialog, "Out of Memory !", "Error", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  WorkSteps = block;
  return true;
}

// Call after the count was raised. The box is ticked for the first step alone, so a user who
// unticks it later is not overruled by the next Add.
void useDefinitionForNewStep(HWND dialog) {
  enable(dialog, IdUseDefinition, true);
  if (WorkStepCount == 1) check(dialog, IdUseDefinition, true);
}

void stepsChanged(HWND dialog) {
  repaintStrip(StepStrip);
  showStepFields(dialog);
}

// ---- Step commands ----

void addStep(HWND dialog) {
  // Appends behind the last step, whatever is selected, and selects the new one. Fields and memory
  // are checked before the count changes, so a refused Add leaves the program as it was.
  CycleStep step;
  if (!readStep(dialog, false, step)) {
    MessageBeep(0);
    return;
  }
  if (!roomForAnotherStep(dialog)) return;
  step.frameIndex = BYTE(SelectedFrame);
  SelectedStep = WorkStepCount;
  ++WorkStepCount;
  useDefinitionForNewStep(dialog);
  if (CycleStep* steps = lockSteps()) {
    steps[SelectedStep] = step;
    unlockSteps();
  }
  stepsChanged(dialog);
}

// Puts the new step in front of the selected one and keeps the selection on that index, which now
// names the new step.
void insertStep(HWND dialog) {
  if (!hasSelectedStep()) return;
  CycleStep step;
  if (!readStep(dialog, false, step)) {
    MessageBeep(0);
    return;
  }
  if (!roomForAnotherStep(dialog)) return;
  step.frameIndex = BYTE(SelectedFrame);
  ++WorkStepCount;
  if (CycleStep* steps = lockSteps()) {
    // The count is already raised: with 5 steps and step 2 selected it is 6, so 6 - 1 - 2 = 3
    // records (2, 3 and 4) move up to 3, 4 and 5.
    std::memmove(steps + SelectedStep + 1, steps + SelectedStep,
                 std::size_t(WorkStepCount - 1 - SelectedStep) * sizeof(CycleStep));
    // The pivot is one below the selection so that branches to the displaced step follow it: in
    // the same example a target of 2 becomes 3, while 1 stays. The new step is stored afterwards,
    // over the stale copy in its slot.
    fixBranchTargets(steps, WorkStepCount, SelectedStep - 1, true);
    steps[SelectedStep] = step;
    unlockSteps();
  }
  useDefinitionForNewStep(dialog);
  stepsChanged(dialog);
}

// Replace takes the frame picked above; Set keeps the step's own.
bool overwriteStep(HWND dialog, bool newFrame) {
  // The result tells the Enter key whether it may move on to the next step.
  if (!hasSelectedStep()) return false;
  CycleStep step;
  if (!readStep(dialog, true, step)) {
    MessageBeep(0);
    return false;
  }
  CycleStep* steps = lockSteps();
  if (!steps) return false;
  // The old frameIndex must be read before the record is overwritten, because readStep leaves it
  // 0.
  step.frameIndex = newFrame ? BYTE(SelectedFrame) : steps[SelectedStep].frameIndex;
  steps[SelectedStep] = step;
  unlockSteps();
  stepsChanged(dialog);
  return true;
}

// Drops the steps by count and keeps the block for later Adds. Without steps there is no
// definition to use, so that box is cleared and disabled.
void removeAllSteps(HWND dialog) {
  if (WorkStepCount <= 0) return;
  WorkStepCount = 0;
  SelectedStep = -1;
  FirstVisibleStep = 0;
  check(dialog, IdUseDefinition, false);
  enable(dialog, IdUseDefinition, false);
  stepsChanged(dialog);
}

void removeStep(HWND dialog) {
  if (WorkStepCount <= 0) {
    MessageBeep(0);
    return;
  }
  if (!hasSelectedStep()) return;
  // The last remaining step goes the other way, so that selection, scroll position and check box
  // are reset as well.
  if (WorkStepCount == 1) {
    removeAllSteps(dialog);
    return;
  }
  --WorkStepCount;
  if (CycleStep* steps = lockSteps()) {
    // The count is already lowered. Removing step 2 of 5 leaves 4, and 4 - 2 = 2 records slide
    // down, so the selection names the step that followed. Removing the last one moves no records;
    // the selection steps back instead.
    if (SelectedStep == WorkStepCount)
      SelectedStep = WorkStepCount - 1;
    else
      std::memmove(steps + SelectedStep, steps + SelectedStep + 1,
                   std::size_t(WorkStepCount - SelectedStep) * sizeof(CycleStep));
    // Targets above the selection drop by one and a branch to the removed step now reaches its
    // successor. If step 4 of 0 to 4 was removed, the pivot is already 3, so a branch to 4 goes to
    // the new last step.
    fixBranchTargets(steps, WorkStepCount, SelectedStep, false);
    unlockSteps();
  }
  if (FirstVisibleStep > SelectedStep) FirstVisibleStep = std::max(SelectedStep, 0);
  stepsChanged(dialog);
}

// ---- Scrolling and the keyboard ----

void scrollFrames(int by) {
  const int wanted = FirstVisibleFrame + by;
  if ((by < 0 && FirstVisibleFrame > 0) || (by > 0 && FirstVisibleFrame < FrameCount - 1)) {
    FirstVisibleFrame = wanted;
    repaintStrip(FrameStrip);
  } else {
    MessageBeep(0);
  }
}

void scrollStepsBack(bool doubleClick) {
  // A double click jumps four and then takes the single step below, five in all: from 7 to 2.
  // Nearer the start just the single step is left.
  if (doubleClick && FirstVisibleStep >= 4) FirstVisibleStep -= 4;
  if (FirstVisibleStep > 0)
    --FirstVisibleStep;
  else
    MessageBeep(0);
  repaintStrip(StepStrip);
}

void scrollStepsForward(bool doubleClick) {
  // The same jump forwards: with 10 steps and 2 in front, 6 is greater than 2, so the view goes to
  // 6 and then 7.
  if (doubleClick && WorkStepCount - 4 > FirstVisibleStep) FirstVisibleStep += 4;
  if (FirstVisibleStep < WorkStepCount - 1)
    ++FirstVisibleStep;
  else
    MessageBeep(0);
  repaintStrip(StepStrip);
}

void navigate(HWND dialog, WPARAM key) {
  if (WorkStepCount <= 0) return;
  RECT strip;
  GetClientRect(StepStrip, &strip);
  // The distance from the first to the last step wholly in view, at least 1; the 10 is the gap
  // between thumbnails. A strip 500 wide with thumbnails of 90 holds 5 slots, so page is 4.
  const int page = std::max(ThumbWidth + 10 > 0 ? strip.right / (ThumbWidth + 10) - 1 : 1, 1);
  const int last = WorkStepCount - 1;
  const int oldFirst = FirstVisibleStep, oldSelected = SelectedStep;
  switch (key) {
    case VK_HOME:
      FirstVisibleStep = 0;
      SelectedStep = 0;
      break;
    case VK_END:
      SelectedStep = last;
      if (FirstVisibleStep + page < last) FirstVisibleStep = last;
      break;
    case VK_NEXT:
      // The page keys scroll the view and leave the selection where it is.
      if (WorkStepCount >= page) {
        FirstVisibleStep += page;
        if (FirstVisibleStep >= WorkStepCount) FirstVisibleStep = last;
      }
      break;
    case VK_PRIOR:
      if (WorkStepCount >= page) FirstVisibleStep = std::max(FirstVisibleStep - page, 0);
      break;
    case VK_SPACE:
    case VK_RIGHT:
      // Also works from -1, which selects step 0. A step beyond the right edge becomes the first
      // one shown.
      if (SelectedStep < last) {
        ++SelectedStep;
        if (SelectedStep > FirstVisibleStep + page) FirstVisibleStep = SelectedStep;
      }
      break;
    case VK_LEFT:
      if (SelectedStep > 0) {
        --SelectedStep;
        // Scrolls back so the new selection is the last one in view: with page 4 and the view at
        // 6, moving to step 5 puts the view at 1.
        if (SelectedStep < FirstVisibleStep) FirstVisibleStep = std::max(SelectedStep - page, 0);
      }
      break;
    default:
      return;
  }
  // Leaving early here keeps unsaved edits in the fields when a key had no effect, because
  // showStepFields would overwrite them.
  if (FirstVisibleStep == oldFirst && SelectedStep == oldSelected) return;
  RedrawThumbnails = FirstVisibleStep != oldFirst ? 1 : 0;
  repaintStrip(StepStrip);
  showStepFields(dialog);
}

// ---- Branch radios and the Set button ----

void branchClicked(HWND dialog, int id) {
  // Clicking the marked radio again clears all three, which is how a step gets back to having no
  // branch. The range calls need the three ids to stay consecutive.
  if (checked(dialog, id)) {
    CheckRadioButton(dialog, IdButtonPressed, IdCounterBelow, 0);
  } else {
    CheckRadioButton(dialog, IdButtonPressed, IdCounterBelow, id);
  }
  const BYTE kind = chosenBranch(dialog);
  if (kind == branchKind::none) SetDlgItemText(dialog, IdTarget, "");
  if (kind != branchKind::counterBelow) SetDlgItemText(dialog, IdCounter, "");
  setBranchControls(dialog, kind);
  enable(dialog, IdSet, true);
}

void fieldEdited(HWND dialog, WORD notification) {
  if (notification == EN_UPDATE && TrackEdits && WorkStepCount > 0) enable(dialog, IdSet, true);
}

// ---- Opening and closing ----

void releaseDialogObjects() {
  UnhookWindowsHook(WH_KEYBOARD, TASTATUR);
  NextKeyboardHook = nullptr;
  // Painting the strips leaves some other frame's bitmap selected in FrameDC, so the current one
  // is put back for the rest of the editor.
  if (CurrentFrame >= 0 && CurrentFrame < FrameCount && FrameBitmaps[std::size_t(CurrentFrame)])
    SelectObject(FrameDC, FrameBitmaps[std::size_t(CurrentFrame)]);
  if (FilmStripBitmap) DeleteObject(FilmStripBitmap);
  if (SelectionPen) DeleteObject(SelectionPen);
  if (StripBrush) DeleteObject(StripBrush);
  FilmStripBitmap = HBITMAP();
  SelectionPen = HPEN();
  StripBrush = HBRUSH();
}

void closeDialog(HWND dialog) {
  releaseDialogObjects();
  // With Dialog null, TASTATUR passes keys on and strip clicks are ignored.
  Dialog = HWND();
  FrameStrip = StepStrip = HWND();
  EndDialog(dialog, 0);
}

// Ownership of the block passes to CycleProgram, so WorkSteps is nulled without freeing. An empty
// program frees it and leaves CycleProgram null. The check box is read before closeDialog ends the
// dialog.
void confirm(HWND dialog) {
  if (CycleProgram) GlobalFree(CycleProgram);
  CycleProgram = HGLOBAL();
  if (WorkStepCount > 0) {
    CycleProgram = WorkSteps;
  } else if (WorkSteps) {
    GlobalFree(WorkSteps);
  }
  WorkSteps = HGLOBAL();
  Sequence.stepCount = i16(WorkStepCount);
  Sequence.sequenceSaved = 0;
  if (checked(dialog, IdUseDefinition))
    Sequence.playFlags |= playFlag::useCycleProgram;
  else
    Sequence.playFlags &= BYTE(~playFlag::useCycleProgram);
  closeDialog(dialog);
}

void cancel(HWND dialog) {
  if (WorkSteps) GlobalFree(WorkSteps);
  WorkSteps = HGLOBAL();
  closeDialog(dialog);
}

// A copy of the sequence's program, or room for one step per frame.
bool makeWorkSteps(HWND dialog) {
  WorkStepCount = Sequence.stepCount > 0 && CycleProgram ? Sequence.stepCount : 0;
  if (WorkStepCount > 0) {
    const DWORD size = GlobalSize(CycleProgram);
    // The stored count is capped by what the block can hold, so the copy cannot read past its end.
    WorkStepCount = std::min(WorkStepCount, int(size / StepBytes));
    WorkSteps = GlobalAlloc(GHND, size);
    const void* program = WorkSteps ? GlobalLock(CycleProgram) : nullptr;
    if (program) {
      std::memcpy(GlobalLock(WorkSteps), program, std::size_t(WorkStepCount) * StepBytes);
      GlobalUnlock(WorkSteps);
      GlobalUnlock(CycleProgram);
    }
  } else {
    // At least one step, since FrameCount can be 0 and a block of size 0 would be of no use.
    WorkSteps = GlobalAlloc(GHND, DWORD(std::max(FrameCount, 1)) * StepBytes);
    if (Sequence.stepCount <= 0 || !CycleProgram) enable(dialog, IdUseDefinition, false);
  }
  return bool(WorkSteps);
}

void openDialog(HWND dialog) {
  Dialog = dialog;
  FrameStrip = GetDlgItem(dialog, IdFrameStrip);
  StepStrip = GetDlgItem(dialog, IdStepStrip);
  StripBrush = CreateSolidBrush(RGB(128, 128, 0));
  SelectionPen = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
  FilmStripBitmap = makeFilmStripBitmap();

  RECT strip;
  GetClientRect(FrameStrip, &strip);
  // Leaves 8 rows of film above and below. The width keeps the frame's proportions: a strip 112
  // high gives 96, and a 64 x 48 frame becomes 128 wide. A frame height of 0 gives width 0 instead
  // of a division by zero.
  ThumbHeight = strip.bottom - 16;
  ThumbWidth = FrameHeight > 0 ? int(double(FrameWidth) * ThumbHeight / FrameHeight) : 0;

  if (!makeWorkSteps(dialog)) {
    MessageBox(dialog, "Out of Memory", "Error", MB_OK | MB_ICONEXCLAMATION);
    cancel(dialog);
    return;
  }
  FirstVisibleFrame = 0;
  FirstVisibleStep = 0;
  SelectedFrame = CurrentFrame;
  SelectedStep = -1;
  RedrawThumbnails = 1;
  enable(dialog, IdSet, false);
  setBranchControls(dialog, branchKind::none);
  NextKeyboardHook = SetWindowsHook(WH_KEYBOARD, TASTATUR);
  check(dialog, IdUseDefinition, Sequence.playFlags & playFlag::useCycleProgram);
  TrackEdits = 1;
}

bool command(HWND dialog, WORD id, WORD notification) {
  switch (id) {
    case IdFrameBack:
      scrollFrames(-1);
      return true;
    case IdFrameForward:
      scrollFrames(1);
      return true;
    case IdStepBack:
      scrollStepsBack(notification == BN_DOUBLECLICKED);
      return true;
    case IdStepForward:
      scrollStepsForward(notification == BN_DOUBLECLICKED);
      return true;
    case IdAdd:
      addStep(dialog);
      return true;
    case IdInsert:
      insertStep(dialog);
      return true;
    case IdReplace:
      overwriteStep(dialog, true);
      return true;
    case IdSet:
      overwriteStep(dialog, false);
      return true;
    case IDOK:
      // Windows sends IDOK for the Enter key: it stores the fields and selects the next step.
      // Closing with the changes is IdOk.
      if (overwriteStep(dialog, false)) navigate(dialog, VK_SPACE);
      return true;
    case IdRemove:
      removeStep(dialog);
      return true;
    case IdRemoveAll:
      removeAllSteps(dialog);
      return true;
    case IdShowStep:
      showStepFields(dialog);
      return true;
    case IdX:
    case IdY:
    case IdDelay:
    case IdTarget:
    case IdCounter:
      fieldEdited(dialog, notification);
      return true;
    case IdAbsoluteX:
    case IdAbsoluteY:
    case IdIntegrate:
      if (WorkStepCount > 0) enable(dialog, IdSet, true);
      return true;
    case IdButtonPressed:
    case IdButtonNotPressed:
    case IdCounterBelow:
      branchClicked(dialog, id);
      return true;
    case IdOptions:
      DialogBox(EditorInstance, "ZUSOPT", dialog, ZUSOPTION);
      return true;
    case IdOk:
      confirm(dialog);
      return true;
    case IDCANCEL:
      cancel(dialog);
      return true;
    default:
      return false;
  }
}

}  // namespace

// Steps without a branch are skipped, as their target has no meaning. The comparison is made in
// int because pivot is -1 when a step goes in at 0, and then every branch qualifies. On removal a
// target above a pivot of 0 or more is at least 1, so it cannot wrap.
void fixBranchTargets(CycleStep* steps, int count, int pivot, bool inserting) {
  if (!steps) return;
  for (int i = 0; i < count; ++i) {
    CycleStep& s = steps[i];
    if (!(s.stepFlags & stepFlag::branchKind) || int(s.branchTarget) <= pivot) continue;
    if (inserting) {
      if (int(s.branchTarget) < count) ++s.branchTarget;
    } else {
      --s.branchTarget;
    }
  }
}

LRESULT TASTATUR(int code, WPARAM wParam, LPARAM lParam) {
  // A negative code has to be passed on, and so do keys meant for another window.
  if (code < 0 || !Dialog || GetActiveWindow() != Dialog)
    return DefHookProc(code, wParam, lParam, &NextKeyboardHook);
  // Returning 1 swallows the key; the fields take numbers, so letters never reach them.
  if (wParam >= 'A' && wParam <= 'Z') return 1;
  // These keys drive the step strip even while a field has the focus. They are posted so the work
  // runs after the hook has returned, and just for HC_ACTION, because a message merely peeked at
  // would count twice.
  switch (wParam) {
    case VK_SPACE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_RIGHT:
      // Acted on when the key is reported as already down: on repeat and release.
      if (code == HC_ACTION && (DWORD(lParam) & 0x40000000)) PostMessage(Dialog, WM_CYCLEKEY, wParam, 0);
      return 1;
    default:
      return DefHookProc(code, wParam, lParam, &NextKeyboardHook);
  }
}

BOOL ABLAUF(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      openDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      return command(dialog, WORD(wParam), HIWORD(DWORD(lParam))) ? TRUE : FALSE;
    case WM_CYCLEKEY:
      navigate(dialog, wParam);
      return TRUE;
    case WM_CTLCOLOR:
      fillGroupBox(wParam, lParam);
      // The box asks for its colours before it paints, so text drawn now would be painted over;
      // the posted message draws it afterwards.
      if (HWND(LOWORD(DWORD(lParam))) == GetDlgItem(dialog, IdShowStep) && hasSelectedStep())
        PostMessage(dialog, WM_DRAWREADOUT, 0, 0);
      return FALSE;
    case WM_DRAWREADOUT:
      drawReadout(dialog);
      return TRUE;
    default:
      return FALSE;
  }
}
