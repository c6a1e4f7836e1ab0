// "Additional Options" (ZUSOPT): what happens at the end of the cycle
// program. Its Ok writes the sequence header at once.
#include <cstring>

#include "editor/animation/animation.h"
#include "editor/animation/cycle_internal.h"
#include "editor/shell/shell.h"
#include "seqfile/seqfile.h"

namespace {

// CheckRadioButton gets these ids as ranges, 1101 to 1102 and 1105 to 1106, and clears every
// button in the range it is given. An unrelated button numbered inside a pair would be cleared
// with it.
constexpr int IdCloseWindow = 1101;
constexpr int IdRepeatCycle = 1102;
constexpr int IdMaintainWindow = 1105;
constexpr int IdNewWindow = 1106;
constexpr int IdFile = 1111;
constexpr int IdFileText = 1112;

// The file name being edited. It is as long as the header field and always keeps a terminator, so
// the header stays untouched until confirm copies it back.
char FileText[sizeof Sequence.nextFile];

bool checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) != 0; }
bool continueChosen(HWND dialog) { return checked(dialog, IdMaintainWindow) || checked(dialog, IdNewWindow); }

void setFileText(const char* text) {
  std::strncpy(FileText, text, sizeof FileText - 1);
  // strncpy leaves no terminator when the text fills the buffer, so the last byte is set by hand.
  FileText[sizeof FileText - 1] = '\0';
}

void showContinueChoice(HWND dialog) {
  const BOOL on = continueChosen(dialog) ? TRUE : FALSE;
  EnableWindow(GetDlgItem(dialog, IdFile), on);
  EnableWindow(GetDlgItem(dialog, IdFileText), on);
}

// The file dialog from the current text; false when it was cancelled.
bool chooseFile(HWND dialog) {
  // PathBuffer carries the name into the file dialog and the choice back out. On a cancel FileText
  // and the shown text keep their old value.
  std::strncpy(PathBuffer, FileText, PathBufferSize - 1);
  PathBuffer[PathBufferSize - 1] = '\0';
  if (!runFileDialog(dialog, FileOpenMode, "Filename:", ".ANS")) return false;
  setFileText(PathBuffer);
  SetDlgItemText(dialog, IdFileText, FileText);
  return true;
}

// Finds ".ans" in any case, anywhere in the text: OR with 0x20 turns 'A' (0x41) into 'a' (0x61).
// The && chain stops at the terminator, so "B.AN" fails at its fourth test without reading
// further.
bool namesSequence(const char* text) {
  for (const char* p = text; *p; ++p)
    if (p[0] == '.' && (p[1] | 0x20) == 'a' && (p[2] | 0x20) == 'n' && (p[3] | 0x20) == 's') return true;
  return false;
}

void init(HWND dialog) {
  CheckRadioButton(dialog, IdCloseWindow, IdRepeatCycle,
                   (Sequence.playFlags & playFlag::closeAtEnd) ? IdCloseWindow : IdRepeatCycle);
  const BYTE mode = Sequence.playFlags & playFlag::continueMode;
  CheckRadioButton(dialog, IdMaintainWindow, IdNewWindow,
                   mode == continueMode::maintainWindow ? IdMaintainWindow
                   : mode == continueMode::newWindow    ? IdNewWindow
                                                        : 0);
  // The header field may be full with no terminator; the extra zero byte makes it a string before
  // setFileText measures it.
  char next[sizeof Sequence.nextFile + 1] = "";
  std::memcpy(next, Sequence.nextFile, sizeof Sequence.nextFile);
  setFileText(next);
  if (continueChosen(dialog)) SetDlgItemText(dialog, IdFileText, FileText);
  showContinueChoice(dialog);
}

void continueClicked(HWND dialog, int id) {
  // Clicking the checked button passes 0, which clears both, so the pair can also be switched off.
  // The test needs the state from before the click, so the buttons must not check themselves.
  CheckRadioButton(dialog, IdMaintainWindow, IdNewWindow, checked(dialog, id) ? 0 : id);
  showContinueChoice(dialog);
}

void confirm(HWND dialog) {
  // Flags are built in a local and the header is written only after the file name is settled, so
  // the early return below changes nothing in it.
  BYTE flags = Sequence.playFlags;
  if (checked(dialog, IdCloseWindow))
    flags |= playFlag::closeAtEnd;
  else
    flags &= BYTE(~playFlag::closeAtEnd);
  // Both mode bits go before the new one is set, or an old mode could mix with the new. The screen
  // saver flag is dropped on every Ok.
  flags &= BYTE(~(playFlag::screenSaver | playFlag::continueMode));
  if (checked(dialog, IdMaintainWindow)) flags |= continueMode::maintainWindow;
  if (checked(dialog, IdNewWindow)) flags |= continueMode::newWindow;
  if (continueChosen(dialog)) {
    if (!namesSequence(FileText) && !chooseFile(dialog)) {
      MessageBeep(0);
      return;
    }
  } else {
    FileText[0] = '\0';
  }
  // Clearing first removes the tail of a longer old name. FileText is at least one byte shorter
  // than the field, so a zero always follows the copy.
  std::memset(Sequence.nextFile, 0, sizeof Sequence.nextFile);
  std::memcpy(Sequence.nextFile, FileText, std::strlen(FileText));
  Sequence.playFlags = flags;
  Sequence.saverDelay = 30;
  Sequence.sequenceSaved = 0;
  EndDialog(dialog, 1);
}

}  // namespace

BOOL ZUSOPTION(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CTLCOLOR:
      cycle::fillGroupBox(wParam, lParam);
      return FALSE;
    case WM_INITDIALOG:
      init(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (wParam) {
        case IdCloseWindow:
        case IdRepeatCycle:
          CheckRadioButton(dialog, IdCloseWindow, IdRepeatCycle, int(wParam));
          return TRUE;
        case IdMaintainWindow:
        case IdNewWindow:
          continueClicked(dialog, int(wParam));
          return TRUE;
        case IdFile:
          chooseFile(dialog);
          return TRUE;
        case IDOK:
          confirm(dialog);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return FALSE;
}
