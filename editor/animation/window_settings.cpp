// "Set Animation Window" (FENSTER): title, size, background and transparent
// colour of the animation window, on a copy of the sequence header.
#include <algorithm>
#include <cstring>

#include "editor/animation/animation.h"
#include "editor/shell/shell.h"
#include "seqfile/seqfile.h"

namespace {

// Edits the animation window settings in Copy, a working copy of Sequence. initWindowDialog fills
// it and the controls; confirmWindowDialog reads the controls back, checks them and writes Copy
// over Sequence as a whole. A position in the background list stands for the colour number, with
// the picture entries after the colours, and both backgroundChanged and confirmWindowDialog depend
// on that order. openMotionDialog runs a second dialog that works on Sequence itself, so its
// results have to be brought into Copy afterwards.
constexpr int IdTitle = 351;
constexpr int IdWidth = 311;
constexpr int IdHeight = 312;
constexpr int IdBackground = 352;
constexpr int IdBuildInMemory = 355;
constexpr int IdWhite = 316;
constexpr int IdBlack = 317;
constexpr int IdMore = 398;

constexpr int TitleLimit = 64;
constexpr UINT FirstColourName = 901;
constexpr int ColourNameSize = 12;

SequenceHeader Copy;

// A backgroundColour of -1 marks a picture, whose path is in backgroundBitmap.
bool pictureBackground(const SequenceHeader& h) { return h.backgroundColour == -1; }

void fillBackgroundList(HWND dialog) {
  HWND list = GetDlgItem(dialog, IdBackground);
  SendMessage(list, CB_RESETCONTENT, 0, 0);
  // Entries must be added in colour order, as the position is later stored as the colour: string
  // 904 is entry 3 and so colour 3.
  for (int i = 0; i < BackgroundColourCount; ++i) {
    char name[ColourNameSize] = "";
    LoadString(HINSTANCE(), FirstColourName + UINT(i), name, ColourNameSize);
    SendMessage(list, CB_ADDSTRING, 0, PtrToLParam(name));
  }
  int selected = Copy.backgroundColour;
  if (pictureBackground(Copy)) {
    char bitmap[sizeof Copy.backgroundBitmap + 1] = "";
    std::memcpy(bitmap, Copy.backgroundBitmap, sizeof Copy.backgroundBitmap);
    SendMessage(list, CB_ADDSTRING, 0, PtrToLParam(bitmap + fileNameStart(bitmap)));
    // With 8 colours the stored picture is entry 8 and "Bitmap" entry 9; without a stored picture
    // "Bitmap" is entry 8.
    selected = BackgroundColourCount;
    EnableWindow(GetDlgItem(dialog, IdBuildInMemory), FALSE);
    Copy.buildInMemory = 1;
  }
  SendMessage(list, CB_ADDSTRING, 0, PtrToLParam("Bitmap"));
  if (selected < 0 || selected > BackgroundColourCount) selected = 0;
  SendMessage(list, CB_SETCURSEL, WPARAM(selected), 0);
}

void initWindowDialog(HWND dialog) {
  Copy = Sequence;
  SendDlgItemMessage(dialog, IdTitle, EM_LIMITTEXT, TitleLimit, 0);
  if (Sequence.sequenceDefined == 1) {
    char title[sizeof Copy.title + 1] = "";
    std::memcpy(title, Copy.title, sizeof Copy.title);
    SetDlgItemText(dialog, IdTitle, title);
    SetDlgItemInt(dialog, IdWidth, UINT(Copy.windowWidth), TRUE);
    SetDlgItemInt(dialog, IdHeight, UINT(Copy.windowHeight), TRUE);
  } else {
    SetDlgItemText(dialog, IdTitle, "Animation");
  }
  // Has to come before the check box is set, because a stored picture forces Copy.buildInMemory to
  // 1 in there.
  fillBackgroundList(dialog);
  CheckDlgButton(dialog, IdBuildInMemory, Copy.buildInMemory ? 1 : 0);
  CheckRadioButton(dialog, IdWhite, IdBlack, Copy.transparentBlack ? IdBlack : IdWhite);
}

// A picture is chosen (the stored picture's own entry or "Bitmap"): it is
// always built in memory.
void backgroundChanged(HWND dialog) {
  const int selected = int(SendDlgItemMessage(dialog, IdBackground, CB_GETCURSEL, 0, 0));
  // True for either picture entry; CB_ERR is -1 and counts as no picture.
  const bool picture = selected >= BackgroundColourCount;
  if (picture) CheckDlgButton(dialog, IdBuildInMemory, 1);
  EnableWindow(GetDlgItem(dialog, IdBuildInMemory), picture ? FALSE : TRUE);
}

bool readSize(HWND dialog, int id, int most, i16& value) {
  BOOL translated = FALSE;
  const int v = int(GetDlgItemInt(dialog, id, &translated, TRUE));
  // The limits passed in, 1024 and 768, also keep the value within i16.
  if (!translated || v < 10 || v > most) return false;
  value = i16(v);
  return true;
}

bool readSizes(HWND dialog, i16& width, i16& height) {
  // Read into locals, so a valid width with a bad height leaves both outputs alone.
  i16 w = 0, h = 0;
  if (!readSize(dialog, IdWidth, 1024, w) || !readSize(dialog, IdHeight, 768, h)) return false;
  width = w;
  height = h;
  return true;
}

void confirmWindowDialog(HWND dialog) {
  bool valid = true;
  char title[TitleLimit] = "";
  GetDlgItemText(dialog, IdTitle, title, int(sizeof title));
  // The title and flags go into Copy even if the sizes are refused; the dialog then stays open and
  // the next OK reads them again.
  std::memset(Copy.title, 0, sizeof Copy.title);
  std::memcpy(Copy.title, title, std::strlen(title));
  if (!readSizes(dialog, Copy.windowWidth, Copy.windowHeight)) valid = false;
  Copy.buildInMemory = IsDlgButtonChecked(dialog, IdBuildInMemory) ? 1 : 0;
  Copy.transparentBlack = IsDlgButtonChecked(dialog, IdWhite) ? 0 : 1;

  const int selected = int(SendDlgItemMessage(dialog, IdBackground, CB_GETCURSEL, 0, 0));
  const int count = int(SendDlgItemMessage(dialog, IdBackground, CB_GETCOUNT, 0, 0));
  // The last entry asks for a file, but not before the sizes are valid. With 8 colours and a
  // stored picture, count is 10: entry 9 opens the file dialog, while entry 8 matches neither
  // branch and leaves the background in Copy as it is. Cancelling the file dialog counts as
  // invalid input, so this dialog stays open.
  if (valid && selected == count - 1) {
    if (runFileDialog(dialog, FileOpenMode, "Select Background Bitmap", ".BMP")) {
      std::memset(Copy.backgroundBitmap, 0, sizeof Copy.backgroundBitmap);
      std::memcpy(Copy.backgroundBitmap, PathBuffer,
                  std::min(std::strlen(PathBuffer), sizeof PathBuffer - 1));
      Copy.backgroundColour = -1;
      Copy.buildInMemory = 1;
    } else {
      valid = false;
    }
  } else if (selected >= 0 && selected < BackgroundColourCount) {
    Copy.backgroundColour = i16(selected);
  }
  if (!valid) {
    MessageBeep(0);
    return;
  }
  // Compared before the assignment below, which would make both sides equal.
  if (Copy.transparentBlack != Sequence.transparentBlack)
    TransparentColour = Copy.transparentBlack ? RGB(0, 0, 0) : RGB(255, 255, 255);
  Sequence = Copy;
  Sequence.sequenceSaved = 0;
  EndDialog(dialog, 1);
}

// "More...": BEWEGUNG checks the starting point against the sizes typed here.
void openMotionDialog(HWND dialog) {
  i16 width = 0, height = 0;
  if (readSizes(dialog, width, height)) {
    Sequence.windowWidth = width;
    Sequence.windowHeight = height;
  }
  DialogParameter = MoreMotionParameter;
  const int result = DialogBox(HINSTANCE(), "BEWEGUNG", dialog, SETANIPAR);
  DialogParameter = 0;
  if (result != 1) return;
  // OK later writes the whole of Copy over Sequence, so a motion field missing from this list
  // would fall back to its old value.
  Copy.startX = Sequence.startX;
  Copy.startY = Sequence.startY;
  Copy.stepX = Sequence.stepX;
  Copy.stepY = Sequence.stepY;
  Copy.repeatCycle = Sequence.repeatCycle;
  Copy.toggleMovement = Sequence.toggleMovement;
  Copy.solidBorder = Sequence.solidBorder;
  Copy.toggleCycle = Sequence.toggleCycle;
  Copy.leftButtonStops = Sequence.leftButtonStops;
  Copy.cycleDelay = Sequence.cycleDelay;
  Copy.motionDelay = Sequence.motionDelay;
}

}  // namespace

BOOL SETFENPAR(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      initWindowDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (wParam) {
        case IdBackground:
          if (HIWORD(DWORD(lParam)) == CBN_SELCHANGE) backgroundChanged(dialog);
          return TRUE;
        case IdWhite:
        case IdBlack:
          CheckRadioButton(dialog, IdWhite, IdBlack, wParam);
          return TRUE;
        case IDOK:
          confirmWindowDialog(dialog);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        case IdMore:
          openMotionDialog(dialog);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}
