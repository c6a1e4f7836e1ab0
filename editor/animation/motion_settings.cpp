// "Define Sequence Animation" (BEWEGUNG): the frame cycle, the motion, the
// left button's effect and the two delays, on a copy of the sequence header.
#include "editor/animation/animation.h"
#include "editor/shell/shell.h"
#include "engine/engine.h"
#include "seqfile/seqfile.h"

namespace {

// Runs the dialog that edits a sequence's motion settings. Opening it copies Sequence into Copy
// and fills the controls; the click handlers then change only the controls and three remembered
// flags. OK and Run both go through commitMotion, which checks the numbers, reads the controls
// into Copy and writes Copy back to Sequence. Run also shows the preview or passes the new
// settings to one that is already open.
constexpr int IdRepeat = 301;
constexpr int IdReverse = 302;
constexpr int IdSolidBorder = 305;
constexpr int IdToggleMovement = 308;
constexpr int IdToggleCycle = 309;
constexpr int IdStartX = 321;
constexpr int IdStartY = 322;
constexpr int IdStepX = 331;
constexpr int IdStepY = 332;
constexpr int IdStop = 341;
constexpr int IdNextFrame = 342;
constexpr int IdCycleDelay = 371;
constexpr int IdMotionDelay = 372;
constexpr int IdCycleDelayLabel = 373;
constexpr int IdMotionDelayLabel = 374;
constexpr int IdRun = 399;

constexpr int MostDelay = 9;

SequenceHeader Copy;
HWND OpenDialog;  // while the dialog is open
// What the three dependent boxes would show if nothing hid their state.
bool SolidBorder, ToggleMovement, ToggleCycle;

bool usesCycleProgram() { return (Copy.playFlags & playFlag::useCycleProgram) != 0; }

void enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
bool checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) != 0; }
void check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? 1 : 0); }
bool repeatChosen(HWND dialog) { return checked(dialog, IdRepeat); }

// Toggle cycle depends on the solid border. Without the border the box is cleared and greyed, but
// ToggleCycle keeps the user's choice, so checking the border again brings the mark back.
void showToggleCycle(HWND dialog) {
  const bool available = checked(dialog, IdSolidBorder);
  check(dialog, IdToggleCycle, available && ToggleCycle);
  enable(dialog, IdToggleCycle, available);
}

// "Set" while there is a preview to apply the settings to.
void showRunOrSet(HWND dialog) { SetDlgItemText(dialog, IdRun, AnimationWindow ? "Set" : "Run..."); }

void initMotionDialog(HWND dialog) {
  OpenDialog = dialog;
  Copy = Sequence;
  for (int id : {IdCycleDelay, IdMotionDelay})
    SetScrollRange(GetDlgItem(dialog, id), SB_CTL, 0, MostDelay, FALSE);
  // A start beyond the window is shown as the window's middle, because commitMotion would refuse
  // it: with a width of 320, a startX of 400 appears as 160.
  SetDlgItemInt(dialog, IdStartX, UINT(Copy.startX > Copy.windowWidth ? Copy.windowWidth / 2 : Copy.startX),
                TRUE);
  SetDlgItemInt(dialog, IdStartY, UINT(Copy.startY > Copy.windowHeight ? Copy.windowHeight / 2 : Copy.startY),
                TRUE);
  SetDlgItemInt(dialog, IdStepX, UINT(Copy.stepX), TRUE);
  SetDlgItemInt(dialog, IdStepY, UINT(Copy.stepY), TRUE);
  SetScrollPos(GetDlgItem(dialog, IdCycleDelay), SB_CTL, Copy.cycleDelay, TRUE);
  SetScrollPos(GetDlgItem(dialog, IdMotionDelay), SB_CTL, Copy.motionDelay, TRUE);
  CheckRadioButton(dialog, IdRepeat, IdReverse, Copy.repeatCycle ? IdRepeat : IdReverse);
  CheckRadioButton(dialog, IdStop, IdNextFrame, Copy.leftButtonStops ? IdStop : IdNextFrame);

  SolidBorder = Copy.solidBorder != 0;
  ToggleMovement = Copy.toggleMovement != 0;
  ToggleCycle = Copy.toggleCycle != 0;
  if (Copy.repeatCycle) {
    check(dialog, IdToggleCycle, ToggleCycle);
    enable(dialog, IdToggleCycle, SolidBorder);
    enable(dialog, IdToggleMovement, false);
  } else {
    check(dialog, IdToggleMovement, ToggleMovement);
    enable(dialog, IdToggleCycle, false);
  }
  check(dialog, IdSolidBorder, SolidBorder);

  showRunOrSet(dialog);
  if (DialogParameter == MoreMotionParameter) enable(dialog, IdRun, false);
  // Has to come last, since the branches above may have enabled some of these controls. The scroll
  // bars themselves stay enabled; delayScrolled refuses them with a beep.
  if (usesCycleProgram()) {
    for (int id : {IdRepeat, IdReverse, IdToggleCycle, IdToggleMovement, IdSolidBorder, IdStepX, IdStepY,
                   IdCycleDelayLabel, IdMotionDelayLabel})
      enable(dialog, id, false);
  }
}

// Toggle movement belongs to reverse mode only, so it is cleared and greyed here while
// ToggleMovement keeps the choice for reverseClicked.
void repeatClicked(HWND dialog) {
  check(dialog, IdToggleMovement, false);
  enable(dialog, IdToggleMovement, false);
  CheckRadioButton(dialog, IdRepeat, IdReverse, IdRepeat);
  showToggleCycle(dialog);
}

void reverseClicked(HWND dialog) {
  check(dialog, IdToggleCycle, false);
  enable(dialog, IdToggleCycle, false);
  enable(dialog, IdToggleMovement, true);
  // In reverse mode the solid border and toggle movement exclude each other, and a checked border
  // wins.
  check(dialog, IdToggleMovement, ToggleMovement && !checked(dialog, IdSolidBorder));
  CheckRadioButton(dialog, IdRepeat, IdReverse, IdReverse);
}

void solidBorderClicked(HWND dialog) {
  // The handler flips the mark itself: the new state is the opposite of what the box shows now.
  SolidBorder = !checked(dialog, IdSolidBorder);
  check(dialog, IdSolidBorder, SolidBorder);
  if (repeatChosen(dialog))
    showToggleCycle(dialog);
  else
    check(dialog, IdToggleMovement, !SolidBorder && ToggleMovement);
}

void toggleMovementClicked(HWND dialog) {
  ToggleMovement = !checked(dialog, IdToggleMovement);
  check(dialog, IdToggleMovement, ToggleMovement);
  // Turning movement on hides the border's mark without forgetting it; turning movement off shows
  // SolidBorder again.
  check(dialog, IdSolidBorder, !ToggleMovement && SolidBorder);
}

void toggleCycleClicked(HWND dialog) {
  ToggleCycle = !checked(dialog, IdToggleCycle);
  check(dialog, IdToggleCycle, ToggleCycle);
}

void delayScrolled(HWND dialog, WPARAM code, LPARAM lParam) {
  // The 16-bit message layout: the bar's handle is in the high word of lParam, the thumb position
  // in the low word, and the scroll code in wParam.
  HWND bar(HIWORD(DWORD(lParam)));
  if (bar != GetDlgItem(dialog, IdCycleDelay) && bar != GetDlgItem(dialog, IdMotionDelay)) return;
  if (usesCycleProgram()) {
    MessageBeep(0);
    return;
  }
  int pos = GetScrollPos(bar, SB_CTL);
  switch (code) {
    case SB_LINELEFT:
    // With only the positions 0 to 9, a page moves one step, just like an arrow.
    case SB_PAGELEFT:
      if (pos > 0) --pos;
      break;
    case SB_LINERIGHT:
    case SB_PAGERIGHT:
      if (pos < MostDelay) ++pos;
      break;
    case SB_THUMBPOSITION:
      pos = std::int16_t(LOWORD(DWORD(lParam)));
      if (pos < 0) pos = 0;
      if (pos > MostDelay) pos = MostDelay;
      break;
    // Other codes, such as tracking while the thumb is dragged, leave the position alone; the bar
    // is set when the thumb is dropped.
    default:
      return;
  }
  SetScrollPos(bar, SB_CTL, pos, TRUE);
}

// Leaves value untouched unless the field holds a number from least to most, both included.
bool readSigned(HWND dialog, int id, int least, int most, i16& value) {
  BOOL translated = FALSE;
  // GetDlgItemInt returns even a signed number as unsigned; the cast makes -5 negative again
  // before the range check.
  const int v = std::int16_t(GetDlgItemInt(dialog, id, &translated, TRUE));
  if (!translated || v < least || v > most) return false;
  value = i16(v);
  return true;
}

// The dialog's settings into the header; false (and a beep) when a number is invalid.
bool commitMotion(HWND dialog) {
  // A start may lie just outside the window: with a frame 100 wide and a window 320 wide, -100 to
  // 320 is accepted.
  bool valid = readSigned(dialog, IdStartX, -FrameWidth, Copy.windowWidth, Copy.startX);
  // The call stands before "&& valid" so that each field is read even after an earlier one failed.
  // Sequence is not touched until all four pass.
  valid = readSigned(dialog, IdStartY, -FrameHeight, Copy.windowHeight, Copy.startY) && valid;
  valid = readSigned(dialog, IdStepX, -FrameWidth, FrameWidth, Copy.stepX) && valid;
  valid = readSigned(dialog, IdStepY, -FrameHeight, FrameHeight, Copy.stepY) && valid;
  if (!valid) {
    MessageBeep(0);
    return false;
  }
  Copy.repeatCycle = checked(dialog, IdRepeat) ? 1 : 0;
  // Read from the boxes, not from the remembered flags, so a choice that is currently hidden is
  // stored as 0.
  Copy.toggleMovement = checked(dialog, IdToggleMovement) ? 1 : 0;
  Copy.solidBorder = checked(dialog, IdSolidBorder) ? 1 : 0;
  Copy.toggleCycle = checked(dialog, IdToggleCycle) ? 1 : 0;
  Copy.leftButtonStops = checked(dialog, IdStop) ? 1 : 0;
  Copy.cycleDelay = i16(GetScrollPos(GetDlgItem(dialog, IdCycleDelay), SB_CTL));
  Copy.motionDelay = i16(GetScrollPos(GetDlgItem(dialog, IdMotionDelay), SB_CTL));
  Sequence = Copy;
  // Must follow the assignment, which would otherwise bring back the saved mark held in Copy.
  Sequence.sequenceSaved = 0;
  return true;
}

void runClicked(HWND dialog) {
  if (!commitMotion(dialog)) return;
  if (AnimationWindow) {
    // Sent after commitMotion, so Sequence already holds the new settings when the preview handles
    // the message.
    SendMessage(AnimationWindow, WM_APPLYMOTION, 0, 0);
    BringWindowToTop(AnimationWindow);
  } else {
    SetDlgItemText(dialog, IdRun, "Set");
  }
  // Creates the window if there is none, otherwise just shows the existing one.
  startPreview();
}

}  // namespace

void previewCameOrWent() {
  // OpenDialog is null while the dialog is closed, so the call then does nothing.
  if (OpenDialog) showRunOrSet(OpenDialog);
}

BOOL SETANIPAR(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      initMotionDialog(dialog);
      return TRUE;
    case WM_DESTROY:
      // Cleared so that previewCameOrWent cannot write to a destroyed dialog.
      OpenDialog = HWND();
      return FALSE;
    case WM_HSCROLL:
      delayScrolled(dialog, wParam, lParam);
      return TRUE;
    case WM_COMMAND:
      switch (wParam) {
        case IdRepeat:
          repeatClicked(dialog);
          return TRUE;
        case IdReverse:
          reverseClicked(dialog);
          return TRUE;
        case IdSolidBorder:
          solidBorderClicked(dialog);
          return TRUE;
        case IdToggleMovement:
          toggleMovementClicked(dialog);
          return TRUE;
        case IdToggleCycle:
          toggleCycleClicked(dialog);
          return TRUE;
        case IdStop:
        case IdNextFrame:
          CheckRadioButton(dialog, IdStop, IdNextFrame, wParam);
          return TRUE;
        case IDOK:
          if (commitMotion(dialog)) EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          // Drops only what was changed since the last Run; settings Run has committed stay in
          // Sequence.
          EndDialog(dialog, 0);
          return TRUE;
        case IdRun:
          runClicked(dialog);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}
