// OPTION: the alignment of the text at the clicked point, the spacing of
// its characters and its colour.
#include <cstdint>

#include "editor/paint/paint.h"
#include "editor/shell/shell.h"

namespace {

// The three ids of a group run in the order of the stored alignment values, so an id less
// LeftButton gives TextAlignX: 803 stands for 2.
constexpr int LeftButton = 801;  // centre 802, right 803
constexpr int SpacingField = 808;
constexpr int TopButton = 811;  // baseline 812, bottom 813
constexpr int ColourButton = 819;

// Offset of the checked button in the group of three that starts at first. It is 0 when none is
// checked, so the stored alignment stays within 0 to 2.
int checkedOf(HWND dialog, int first) {
  for (int k = 0; k < 3; ++k)
    if (IsDlgButtonChecked(dialog, first + k)) return k;
  return 0;
}

void initOptions(HWND dialog) {
  if (ColourMode == 2) EnableWindow(GetDlgItem(dialog, ColourButton), FALSE);
  // A stored alignment outside 0 to 2 checks the group's first button.
  CheckRadioButton(dialog, LeftButton, LeftButton + 2,
                   LeftButton + (TextAlignX >= 0 && TextAlignX <= 2 ? TextAlignX : 0));
  CheckRadioButton(dialog, TopButton, TopButton + 2,
                   TopButton + (TextAlignY >= 0 && TextAlignY <= 2 ? TextAlignY : 0));
  SetDlgItemInt(dialog, SpacingField, UINT(CharSpacing), TRUE);
}

// The colour dialog starts on the text colour; the drawing colour is the
// text colour only while it runs.
void chooseColour(HWND dialog) {
  const int savedColour = CurrentColour, savedParameter = DialogParameter;
  CurrentColour = TextColour;
  DialogParameter = 0;
  const int chosen = runColourDialog(dialog, ColourMode == 256 ? "FARB256" : "FARB16", 1);
  CurrentColour = savedColour;
  DialogParameter = savedParameter;
  // A result of -1 keeps the text colour. Another result is stored at once, so a later IDCANCEL in
  // this dialog does not bring the old colour back, while alignment and spacing wait for accept.
  if (chosen != -1) TextColour = chosen;
}

void accept(HWND dialog) {
  TextAlignX = checkedOf(dialog, LeftButton);
  TextAlignY = checkedOf(dialog, TopButton);
  BOOL number = FALSE;
  // The low 16 bits are taken as a signed number, so 65533 becomes -3. If the field holds no valid
  // number, the spacing becomes 0.
  const int spacing = int(std::int16_t(GetDlgItemInt(dialog, SpacingField, &number, TRUE)));
  CharSpacing = number ? spacing : 0;
  EndDialog(dialog, 1);
}

}  // namespace

BOOL OPTION(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      initOptions(dialog);
      return TRUE;
    case WM_COMMAND:
      if (wParam >= LeftButton && wParam <= LeftButton + 2) {
        CheckRadioButton(dialog, LeftButton, LeftButton + 2, int(wParam));
        return TRUE;
      }
      if (wParam >= TopButton && wParam <= TopButton + 2) {
        CheckRadioButton(dialog, TopButton, TopButton + 2, int(wParam));
        return TRUE;
      }
      switch (wParam) {
        case ColourButton:
          chooseColour(dialog);
          return TRUE;
        case IDOK:
          accept(dialog);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}
