// "Set Offsets" (OFFSET): each frame's offsets and file name, one frame at a
// time. Every move to another frame stores the shown one; Cancel drops only
// the edits of the frame on show.
#include <cstring>

#include "editor/animation/animation.h"
#include "editor/animation/cycle_internal.h"
#include "seqfile/seqfile.h"

namespace {

// Edits frame records through a working copy: takeFrame copies one record into Shown and showFrame
// puts it in the controls. SETOFFSET turns the moving buttons, OK and the number box losing focus
// into a storeAndMove call, which reads the controls back, writes the record and takes the next
// frame. ShownFrame, Shown and Ending keep the state between messages, so one such dialog can run
// at a time. Refused input leaves FrameRecords untouched.
constexpr int IdNumber = 401;
constexpr int IdName = 402;
constexpr int IdOffsetX = 405;
constexpr int IdOffsetY = 406;
constexpr int IdNext = 411;
constexpr int IdPrevious = 412;
constexpr int IdClear = 413;
constexpr int IdOk = 419;

constexpr int NameLimit = 64;

int ShownFrame;
FrameRecord Shown;
// The dialog is ending: a focus change on the way out stores nothing.
bool Ending;

enum class Move { Next, Previous, Typed, Finish };

// Windows-ANSI upper case: ASCII and the accented letters of cp1252.
char upperCase(char c) {
  // Plain char may be signed, and 0xE4 would then be negative and miss the ranges below. With the
  // cast, 0xE4 becomes 0xC4. 0xF7 is left out because it is the division sign, not a letter.
  const auto b = static_cast<unsigned char>(c);
  if (b >= 'a' && b <= 'z') return char(b - 32);
  if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return char(b - 32);
  switch (b) {
    case 0x9A:
    case 0x9C:
    case 0x9E:
      return char(b - 16);
    case 0xFF:
      return char(0x9F);
    default:
      return c;
  }
}

void showFrame(HWND dialog, int index) {
  SetDlgItemInt(dialog, IdNumber, UINT(index), FALSE);
  // One byte longer than the field and zero filled, so a name that fills fileName completely still
  // ends in a zero.
  char name[sizeof Shown.fileName + 1] = "";
  std::memcpy(name, Shown.fileName, sizeof Shown.fileName);
  SetDlgItemText(dialog, IdName, name);
  SetDlgItemInt(dialog, IdOffsetX, UINT(Shown.offsetX), TRUE);
  SetDlgItemInt(dialog, IdOffsetY, UINT(Shown.offsetY), TRUE);
  EnableWindow(GetDlgItem(dialog, IdClear), (Shown.offsetX || Shown.offsetY) ? TRUE : FALSE);
}

void takeFrame(HWND dialog, int index) {
  ShownFrame = index;
  Shown = FrameRecords[std::size_t(index)];
  showFrame(dialog, index);
}

bool readOffset(HWND dialog, int id, int extent, i16& value) {
  BOOL translated = FALSE;
  const int v = std::int16_t(GetDlgItemInt(dialog, id, &translated, TRUE));
  // Accepts -extent to extent: with a window 320 wide, 320 passes and 321 is refused.
  if (!translated || v < -extent || v > extent) return false;
  value = i16(v);
  return true;
}

// Stores the shown frame and moves on; false when the input was refused.
bool storeAndMove(HWND dialog, Move move) {
  BOOL translated = FALSE;
  const UINT typed = GetDlgItemInt(dialog, IdNumber, &translated, FALSE);
  if (!translated || typed >= UINT(FrameCount)) {
    // Puts back all stored values of the frame, so edits to its name and offsets go too; the
    // refusals further down leave the typed text in place.
    showFrame(dialog, ShownFrame);
    MessageBeep(0);
    return false;
  }
  // Input is gathered in a copy, so a good X followed by a bad Y changes neither the record nor
  // Shown.
  FrameRecord edited = Shown;
  char name[NameLimit + 1] = "";
  GetDlgItemText(dialog, IdName, name, int(sizeof edited.fileName));
  if (!readOffset(dialog, IdOffsetX, Sequence.windowWidth, edited.offsetX) ||
      !readOffset(dialog, IdOffsetY, Sequence.windowHeight, edited.offsetY) || !*name) {
    MessageBeep(0);
    return false;
  }
  for (char* c = name; *c; ++c) *c = upperCase(*c);
  std::memset(edited.fileName, 0, sizeof edited.fileName);
  std::memcpy(edited.fileName, name, std::strlen(name));
  FrameRecords[std::size_t(ShownFrame)] = edited;
  Sequence.sequenceSaved = 0;

  int next = ShownFrame;
  switch (move) {
    // Both directions wrap: with 4 frames, Next from 3 gives 0 and Previous from 0 gives 3.
    case Move::Next:
      next = ShownFrame + 1 < FrameCount ? ShownFrame + 1 : 0;
      break;
    case Move::Previous:
      next = ShownFrame > 0 ? ShownFrame - 1 : FrameCount - 1;
      break;
    case Move::Typed:
      next = int(typed);
      break;
    case Move::Finish:
      Ending = true;
      EndDialog(dialog, 1);
      return true;
  }
  takeFrame(dialog, next);
  return true;
}

}  // namespace

BOOL SETOFFSET(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CTLCOLOR:
      cycle::fillGroupBox(wParam, lParam);
      return FALSE;
    case WM_INITDIALOG:
      Ending = false;
      // An empty store has to end the dialog before takeFrame indexes record 0.
      if (FrameCount <= 0) {
        Ending = true;
        EndDialog(dialog, 0);
        return TRUE;
      }
      SendDlgItemMessage(dialog, IdName, EM_LIMITTEXT, NameLimit, 0);
      takeFrame(dialog, 0);
      return TRUE;
    case WM_COMMAND:
      if (Ending) return TRUE;
      switch (wParam) {
        case IdNext:
        case IDOK:
          storeAndMove(dialog, Move::Next);
          return TRUE;
        case IdPrevious:
          storeAndMove(dialog, Move::Previous);
          return TRUE;
        case IdOk:
          storeAndMove(dialog, Move::Finish);
          return TRUE;
        case IdClear:
          SetDlgItemInt(dialog, IdOffsetX, 0, TRUE);
          SetDlgItemInt(dialog, IdOffsetY, 0, TRUE);
          return TRUE;
        case IDCANCEL:
          Ending = true;
          EndDialog(dialog, 0);
          return TRUE;
        case IdNumber:
          // The notification code is in the high word of lParam. Clicking Next after typing 5
          // first moves to frame 5 by this route, then on to 6 if there is one.
          if (HIWORD(DWORD(lParam)) == EN_KILLFOCUS) storeAndMove(dialog, Move::Typed);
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
