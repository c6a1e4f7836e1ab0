// A dialog with every kind of control, driven by keys and clicks.
#include "dialog_fixture.h"

namespace {

// Eleven controls are tab stops. Green and Blue are not, so they are reached by arrow keys inside
// the group that Red opens; the list box's WS_GROUP closes that group. Labels use -1 because no
// test looks them up.
const char* EveryControl = R"(
caption "Every Control"
style WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME
position 20 20
size 220 170
STATIC -1 "&Name:" 6 8 30 10 SS_LEFT
EDIT 101 "" 40 6 80 12 WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL
BUTTON 102 "&Check" 130 6 60 12 BS_AUTOCHECKBOX | WS_TABSTOP
BUTTON -1 "Colours" 6 24 90 50 BS_GROUPBOX
BUTTON 111 "&Red" 12 34 60 12 BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP
BUTTON 112 "&Green" 12 46 60 12 BS_AUTORADIOBUTTON
BUTTON 113 "&Blue" 12 58 60 12 BS_AUTORADIOBUTTON
LISTBOX 120 "" 104 24 60 50 WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT | WS_TABSTOP | WS_GROUP
COMBOBOX 130 "" 170 24 44 60 CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP
EDIT 140 "" 6 80 100 30 WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | WS_TABSTOP
SCROLLBAR 150 "" 110 80 100 10 SBS_HORZ | WS_TABSTOP
STATIC -1 "Centred" 110 94 50 8 SS_CENTER
STATIC -1 "Right" 160 94 50 8 SS_RIGHT
EDIT 170 "" 6 116 80 12 WS_BORDER | ES_PASSWORD | WS_TABSTOP
BUTTON 180 "" 110 116 30 14 BS_OWNERDRAW | WS_TABSTOP
BUTTON 1 "OK" 120 150 40 14 BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP
BUTTON 2 "Cancel" 170 150 40 14 WS_TABSTOP
)";

class EveryControlTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    addResource("EVERY", "DLG", EveryControl);
    owner = createOwner();
  }

  // Runs the dialog; init fills the lists, then the queued input plays.
  int run() {
    // Captures this, so the results land in the fixture's members and can be checked after the
    // dialog is gone.
    DialogScript::handler = [this](HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) -> BOOL {
      (void)lParam;
      switch (message) {
        case WM_INITDIALOG:
          dialog = dlg;
          // Added out of order on purpose. Sorting gives apple, fig, pear here and one, three, two
          // in the combo box, and the expected indexes count in that order.
          for (const char* s : {"pear", "apple", "fig"})
            SendDlgItemMessage(dlg, 120, LB_ADDSTRING, 0, PtrToLParam(s));
          for (const char* s : {"two", "one", "three"})
            SendDlgItemMessage(dlg, 130, CB_ADDSTRING, 0, PtrToLParam(s));
          SetScrollRange(GetDlgItem(dlg, 150), SB_CTL, 0, 10, FALSE);
          return TRUE;
        case WM_HSCROLL:
          scrolls.push_back(wParam);
          return TRUE;
        case WM_DRAWITEM: {
          auto* item = LParamToPtr<DRAWITEMSTRUCT>(lParam);
          drawActions.push_back({item->itemAction, item->itemState});
          return TRUE;
        }
        case WM_COMMAND:
          // The controls are read before EndDialog, since they no longer exist when DialogBox
          // returns. Cancel collects the values too.
          if (wParam == IDOK || wParam == IDCANCEL) {
            char text[64];
            GetDlgItemText(dlg, 101, text, sizeof text);
            name = text;
            GetDlgItemText(dlg, 170, text, sizeof text);
            secret = text;
            checked = IsDlgButtonChecked(dlg, 102);
            // With no button checked, radio keeps its starting 0.
            for (int id = 111; id <= 113; ++id)
              if (IsDlgButtonChecked(dlg, id)) radio = id;
            listSel = int(SendDlgItemMessage(dlg, 120, LB_GETCURSEL, 0, 0));
            comboSel = int(SendDlgItemMessage(dlg, 130, CB_GETCURSEL, 0, 0));
            EndDialog(dlg, wParam);
          }
          return TRUE;
      }
      return FALSE;
    };
    return DialogBox(HINSTANCE(), "EVERY", owner, DialogScript::CALLBACK_PROC);
  }

  int focusId() const { return GetDlgCtrlID(GetFocus()); }

  HWND owner;
  HWND dialog;
  std::string name, secret;
  UINT checked = 0;
  // The selections start at -2 because -1 is what a list or combo box answers for no selection; -2
  // means they were never read.
  int radio = 0, listSel = -2, comboSel = -2;
  std::vector<WPARAM> scrolls;
  std::vector<std::pair<UINT, UINT>> drawActions;
};

using namespace w16::automation;

// The start and ten tabs visit all eleven stops and end on Cancel. Shift+Tab then steps back to
// OK, which makes the twelfth entry.
TEST_F(EveryControlTest, TabOrderVisitsTheTabStopsInTemplateOrder) {
  std::vector<int> visited;
  callback([&] { visited.push_back(focusId()); });
  for (int i = 0; i < 10; ++i) {
    key(VK_TAB);
    callback([&] { visited.push_back(focusId()); });
  }
  key(VK_TAB, Shift);
  callback([&] { visited.push_back(focusId()); });
  key(VK_ESCAPE);
  EXPECT_EQ(run(), IDCANCEL);
  EXPECT_EQ(visited, (std::vector<int>{101, 102, 111, 120, 130, 140, 150, 170, 180, 1, 2, 1}));
}

TEST_F(EveryControlTest, TypingClicksAndGroupsAnswerAsClassic) {
  type("Hello");
  key(VK_TAB);
  key(VK_SPACE);  // the check box
  key(VK_TAB);
  key(VK_DOWN);  // from Red to Green, checked on the way
  key(VK_DOWN);  // Blue
  callback([&] { EXPECT_EQ(focusId(), 113); });
  // Leaves the whole radio group at once, from Blue to the list box.
  key(VK_TAB);
  key(VK_DOWN);  // the list: first item
  key(VK_DOWN);
  key(VK_TAB);
  // Nothing was selected, so one Down picks the first entry, index 0.
  key(VK_DOWN);  // the combo box moves on without dropping
  key(VK_TAB);
  type("ab");
  // In this multi-line edit a plain Enter would press the default button and close the dialog;
  // Ctrl+Enter puts in a line break, stored as a carriage return and a line feed.
  key(VK_RETURN, Ctrl);
  type("c");
  callback([&] {
    char text[32];
    GetDlgItemText(dialog, 140, text, sizeof text);
    EXPECT_STREQ(text, "ab\r\nc");
  });
  // Two tabs, because the scroll bar lies between the multi-line edit and the password field.
  key(VK_TAB);
  key(VK_TAB);
  type("pw");
  // Enter in a single-line edit goes to the default button, so the dialog ends with IDOK.
  key(VK_RETURN);
  EXPECT_EQ(run(), IDOK);
  EXPECT_EQ(name, "Hello");
  EXPECT_EQ(secret, "pw");
  EXPECT_EQ(checked, 1u);
  EXPECT_EQ(radio, 113);
  EXPECT_EQ(listSel, 1);  // apple, fig, pear: the second
  EXPECT_EQ(comboSel, 0);
}
}  // namespace
