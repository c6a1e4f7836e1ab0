// Screenshots of a dialog with every control kind and of an open menu, kept
// in the build folder to be looked at.
#include <filesystem>

#include "dialog_fixture.h"

namespace {

using namespace w16::automation;

// The ids tie these lines to ShowcaseProc, which fills 120, 130, 140 and 150 and checks 102 and
// 112; it looks up no control marked -1. WS_GROUP on 111 starts the run of radio buttons, and the
// one on 120 ends it.
const char* Showcase = R"(
caption "Every Control"
position 30 30
size 230 150
STATIC -1 "&Name:" 6 8 30 10 SS_LEFT
EDIT 101 "Velumo" 40 6 80 12 WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL
BUTTON 102 "&Loop" 130 6 60 12 BS_AUTOCHECKBOX | WS_TABSTOP
BUTTON -1 "Colours" 6 24 90 50 BS_GROUPBOX
BUTTON 111 "&2 Colors" 12 34 70 12 BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP
BUTTON 112 "&16 Colors" 12 46 70 12 BS_AUTORADIOBUTTON
BUTTON 113 "2&56 Colors" 12 58 70 12 BS_AUTORADIOBUTTON | WS_DISABLED
LISTBOX 120 "" 104 24 60 50 WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT | WS_TABSTOP | WS_GROUP
COMBOBOX 130 "" 170 24 54 60 CBS_DROPDOWNLIST | WS_TABSTOP
EDIT 140 "" 6 80 100 30 WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | WS_TABSTOP
SCROLLBAR 150 "" 110 80 110 10 SBS_HORZ | WS_TABSTOP
STATIC -1 "Centred" 110 94 50 8 SS_CENTER
STATIC -1 "Right" 170 94 50 8 SS_RIGHT
EDIT 170 "secret" 6 116 80 12 WS_BORDER | ES_PASSWORD | WS_TABSTOP
BUTTON 180 "" 110 112 30 16 BS_OWNERDRAW | WS_TABSTOP
STATIC -1 "" 150 112 20 16 SS_BLACKFRAME
BUTTON 1 "OK" 130 132 40 14 BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP
BUTTON 2 "Cancel" 180 132 40 14 WS_TABSTOP
)";

const char* ShowMenu = R"(
popup "&File"
  item "&New..." 101
  item "&Open Frame..." 102
  separator
  item "Save all Frames" 104 grayed
  item "&Quit" 109
end
popup "&Edit"
  item "&Undo\bALT+ESC" 111 grayed
  item "&Paste       \bSHIFT+INS" 114
end
popup "&Options"
  popup "E&llipse Center"
    item "on &Point" 191 checked
    item "on &Grid" 192
  end
  item "&Fill Shapes\tCTRL+F" 125 checked
  item "&Grid\tCTRL+G" 129
end
item "\b&Help" 185
)";

std::string shotPath(const char* name) {
  std::string folder = std::string(VELUMO_BINARY_DIR) + "/screenshots";
  std::filesystem::create_directories(folder);
  return folder + "/" + name;
}

BOOL ShowcaseProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      for (const char* s : {"FRAME1.BMP", "FRAME2.BMP", "FRAME3.BMP", "BALL.BMP", "STAR.BMP"})
        SendDlgItemMessage(dlg, 120, LB_ADDSTRING, 0, PtrToLParam(s));
      // LBS_SORT orders the names as BALL, FRAME1, FRAME2, FRAME3, STAR, so index 1 selects
      // FRAME1.BMP, the first one added. The combo box has no sort style, so its index 1 is
      // "normal".
      SendDlgItemMessage(dlg, 120, LB_SETCURSEL, 1, 0);
      for (const char* s : {"slow", "normal", "fast"})
        SendDlgItemMessage(dlg, 130, CB_ADDSTRING, 0, PtrToLParam(s));
      SendDlgItemMessage(dlg, 130, CB_SETCURSEL, 1, 0);
      SetDlgItemText(dlg, 140, "two lines\r\nof text");
      CheckDlgButton(dlg, 102, 1);
      CheckRadioButton(dlg, 111, 113, 112);
      // The range comes before the position because a position is held within it.
      SetScrollRange(GetDlgItem(dlg, 150), SB_CTL, 0, 100, FALSE);
      SetScrollPos(GetDlgItem(dlg, 150), SB_CTL, 30, FALSE);
      // TRUE lets the dialog give the focus to its first tab stop, edit field 101. That is why one
      // Tab in the test lands on check box 102.
      return TRUE;
    case WM_DRAWITEM: {
      auto* item = LParamToPtr<DRAWITEMSTRUCT>(lParam);
      // Navy while the button is pressed, teal otherwise. The brush is made anew for each drawing,
      // so it is deleted each time too, or GDI objects would pile up.
      HBRUSH brush = CreateSolidBrush((item->itemState & ODS_SELECTED) ? RGB(0, 0, 128) : RGB(0, 128, 128));
      FillRect(item->hDC, &item->rcItem, brush);
      DeleteObject(brush);
      return TRUE;
    }
    case WM_COMMAND:
      // wParam is the bare control id here, so it can be compared directly and doubles as the
      // dialog's result. Escape arrives as IDCANCEL, like the Cancel button.
      if (wParam == IDOK || wParam == IDCANCEL) EndDialog(dlg, wParam);
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class ScreenshotTest : public DialogTest {};

TEST_F(ScreenshotTest, DialogWithEveryControlKind) {
  addResource("SHOWCASE", "DLG", Showcase);
  HWND owner = createOwner("Animator");
  std::string path = shotPath("dialog_every_control.png");
  // An old picture is removed first, so the final check that the file exists speaks for this run.
  std::filesystem::remove(path);
  key(VK_TAB);  // the focus on the check box
  // Its place in the queue matters: after the Tab, so the focus has moved, and before the Escape
  // that closes the dialog.
  callback([&] { EXPECT_TRUE(saveScreenshot(path)); });
  key(VK_ESCAPE);
  EXPECT_EQ(DialogBox(HINSTANCE(), "SHOWCASE", owner, ShowcaseProc), IDCANCEL);
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(ScreenshotTest, OpenMenuWithASubPopup) {
  addResource("SHOWMENU", "MNU", ShowMenu);
  WNDCLASS wc{};
  wc.lpfnWndProc = PlainProc;
  wc.lpszClassName = "ShotMenu";
  wc.lpszMenuName = "SHOWMENU";
  wc.hbrBackground = HBRUSH(WORD(COLOR_WINDOW + 1));
  RegisterClass(&wc);
  HWND w = CreateWindow("ShotMenu", "Animator", WS_OVERLAPPEDWINDOW, 20, 20, 520, 300, HWND(), HMENU(),
                        HINSTANCE(), nullptr);
  ShowWindow(w, SW_SHOW);
  UpdateWindow(w);
  std::string path = shotPath("menu_open.png");
  std::filesystem::remove(path);
  // Options opens with its first item, Ellipse Center, selected, so a single Right enters the
  // sub-popup and both levels are in the picture.
  key('O', Alt);
  key(VK_RIGHT);  // into Ellipse Center
  callback([&] { EXPECT_TRUE(saveScreenshot(path)); });
  // One Escape for each level: the sub-popup, the Options popup and the bar.
  key(VK_ESCAPE);
  key(VK_ESCAPE);
  key(VK_ESCAPE);
  runUntilIdle();
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(ScreenshotTest, MessageBoxWithIconAndTwoLines) {
  HWND owner = createOwner("Animator");
  std::string path = shotPath("message_box.png");
  std::filesystem::remove(path);
  // Queued ahead of the Escape, so the box is still up when the picture is taken; Escape then
  // picks Cancel.
  callback([&] { EXPECT_TRUE(saveScreenshot(path)); });
  key(VK_ESCAPE);
  EXPECT_EQ(MessageBox(owner, "Save Modifications?\nThe sequence was changed.", "Velumo",
                       MB_YESNOCANCEL | MB_ICONQUESTION),
            IDCANCEL);
  EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
