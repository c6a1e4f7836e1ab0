// The dialog manager: modal loops, Enter and Escape, the default button,
// focus at the start, nested dialogs, modeless dialogs and the item calls.
#include "dialog_fixture.h"

namespace {

using namespace w16::automation;

// With no handler focus starts in edit 101, the first tab stop, and Tab then goes 102, 1, 2. The
// tests count their key presses from this order.
const char* Small = R"(
caption "Small"
position 10 10
size 160 80
EDIT 101 "" 10 10 60 12 WS_BORDER | WS_TABSTOP
BUTTON 102 "&Apply" 80 10 40 14 WS_TABSTOP
BUTTON 1 "OK" 30 50 40 14 BS_DEFPUSHBUTTON | WS_TABSTOP
BUTTON 2 "Cancel" 80 50 40 14 WS_TABSTOP
)";

class DialogManagerTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    addResource("SMALL", "DLG", Small);
    owner = createOwner();
  }
  // Blocks until EndDialog and returns the value given to it, so keys and callbacks must be queued
  // before the call. A null parent stands for the fixture's owner.
  int run(HWND parent = HWND()) {
    return DialogBox(HINSTANCE(), "SMALL", parent ? parent : owner, DialogScript::CALLBACK_PROC);
  }
  HWND owner;
};

struct KeyCase {
  const char* name;
  int tabs;  // Tab presses before the key
  int key;
  int expected;
};

class EnterAndEscape : public DialogManagerTest, public ::testing::WithParamInterface<KeyCase> {};

// The input is queued first and played by the dialog's own loop. With three tabs the focus goes
// 101, 102, 1, 2, so Enter presses Cancel and run() returns 2. With none it stays in the edit, and
// Enter falls to the default button, giving 1.
TEST_P(EnterAndEscape, EndTheDialogWithTheButtonTheyMean) {
  DialogScript::handler = [](HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) -> BOOL {
    // The edit control also sends WM_COMMAND, with its own codes in the high word. Without the
    // BN_CLICKED test, such a notification would end the dialog with 101.
    if (message == WM_COMMAND && HIWORD(DWORD(lParam)) == BN_CLICKED) EndDialog(dlg, wParam);
    return message == WM_INITDIALOG;
  };
  for (int i = 0; i < GetParam().tabs; ++i) key(VK_TAB);
  key(GetParam().key);
  EXPECT_EQ(run(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, EnterAndEscape,
                         ::testing::Values(KeyCase{"EnterInEditIsDefault", 0, VK_RETURN, IDOK},
                                           KeyCase{"EscapeIsCancel", 0, VK_ESCAPE, IDCANCEL},
                                           KeyCase{"EnterOnFocusedCancel", 3, VK_RETURN, IDCANCEL},
                                           KeyCase{"EnterOnFocusedApply", 1, VK_RETURN, 102}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogManagerTest, TheFocusedPushButtonBecomesTheDefaultAndGivesItBack) {
  HWND dialog{};
  DialogScript::handler = [&](HWND dlg, UINT message, WPARAM wParam, LPARAM) -> BOOL {
    if (message == WM_INITDIALOG) dialog = dlg;
    if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) EndDialog(dlg, wParam);
    return message == WM_INITDIALOG;
  };
  // The low four bits of the style hold the button type: 0 for BS_PUSHBUTTON, 1 for
  // BS_DEFPUSHBUTTON. The dialog is captured by reference because it is still null here and is
  // filled in at WM_INITDIALOG.
  auto defStyle = [&](int id) { return GetWindowLong(GetDlgItem(dialog, id), GWL_STYLE) & 0x0F; };
  // Callbacks take their place in the queue between keys, so each one sees the dialog as the keys
  // before it left it.
  callback([&] {
    EXPECT_EQ(defStyle(1), BS_DEFPUSHBUTTON);
    EXPECT_EQ(LOWORD(DWORD(SendMessage(dialog, DM_GETDEFID, 0, 0))), IDOK);
    EXPECT_EQ(HIWORD(DWORD(SendMessage(dialog, DM_GETDEFID, 0, 0))), DC_HASDEFID);
  });
  key(VK_TAB);  // to Apply
  callback([&] {
    EXPECT_EQ(defStyle(102), BS_DEFPUSHBUTTON);
    EXPECT_EQ(defStyle(1), BS_PUSHBUTTON);
  });
  key(VK_TAB, Shift);  // back to the edit
  callback([&] {
    EXPECT_EQ(defStyle(102), BS_PUSHBUTTON);
    EXPECT_EQ(defStyle(1), BS_DEFPUSHBUTTON);
  });
  key(VK_ESCAPE);
  EXPECT_EQ(run(), IDCANCEL);
}

TEST_F(DialogManagerTest, InitDialogAnsweringFalseKeepsTheFocusItChose) {
  DialogScript::handler = [&](HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) -> BOOL {
    if (message == WM_INITDIALOG) {
      // Returning FALSE from WM_INITDIALOG tells the dialog manager to leave the focus alone; TRUE
      // would let it move to the edit, and Enter would then give OK.
      SetFocus(GetDlgItem(dlg, 2));
      return FALSE;
    }
    if (message == WM_COMMAND && HIWORD(DWORD(lParam)) == BN_CLICKED) EndDialog(dlg, wParam);
    return FALSE;
  };
  int focusId = 0;
  // Queued ahead of Enter, since the control is gone once the dialog has closed.
  callback([&] { focusId = GetDlgCtrlID(GetFocus()); });
  key(VK_RETURN);
  EXPECT_EQ(run(), IDCANCEL);  // Enter pressed the focused Cancel
  EXPECT_EQ(focusId, 2);
}

TEST_F(DialogManagerTest, ADialogInsideADialogDisablesItsOwnerOnly) {
  std::vector<std::string> seen;
  HWND outer{};
  int inner = 0;
  // Both dialogs share this one handler. The first WM_INITDIALOG fixes which is the outer one, and
  // later messages are told apart by handle.
  DialogScript::handler = [&](HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) -> BOOL {
    if (message == WM_INITDIALOG) {
      if (!outer) outer = dlg;
      return TRUE;
    }
    if (message != WM_COMMAND || HIWORD(DWORD(lParam)) != BN_CLICKED) return FALSE;
    // While inner is 0, Apply opens the nested dialog. Afterwards inner holds IDCANCEL, so the
    // second press of Apply skips this branch and ends the outer dialog with 102.
    if (dlg == outer && wParam == 102 && !inner) {
      callback([&] {
        seen.push_back(IsWindowEnabled(owner) ? "owner enabled" : "owner disabled");
        seen.push_back(IsWindowEnabled(outer) ? "outer enabled" : "outer disabled");
      });
      // Escape has to be queued before the nested run, which blocks here until it is used up.
      key(VK_ESCAPE);
      inner = run(outer);
      seen.push_back(IsWindowEnabled(outer) ? "outer enabled" : "outer disabled");
      seen.push_back(GetActiveWindow() == outer ? "outer active" : "outer not active");
      // Queued only now, so that it reaches the outer dialog and not the nested one.
      key(VK_RETURN);
      return TRUE;
    }
    EndDialog(dlg, wParam);
    return TRUE;
  };
  key(VK_TAB);
  key(VK_SPACE);          // Apply opens the inner dialog
  EXPECT_EQ(run(), 102);  // Enter on the focused Apply, after the inner one closed
  EXPECT_EQ(inner, IDCANCEL);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"owner disabled", "outer disabled", "outer enabled", "outer active"}));
  EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogManagerTest, ModelessDialogsTakeKeysThroughIsDialogMessage) {
  HWND dialog = CreateDialog(HINSTANCE(), "SMALL", owner, DialogScript::CALLBACK_PROC);
  ASSERT_TRUE(dialog);
  EXPECT_FALSE(IsWindowVisible(dialog));  // the template has no WS_VISIBLE
  ShowWindow(dialog, SW_SHOW);
  EXPECT_TRUE(IsWindowEnabled(owner));
  type("42");
  key(VK_RETURN);
  bool ended = false;
  // Installed after CreateDialog, so WM_INITDIALOG was answered by the TRUE in CALLBACK_PROC. The
  // typed digits wait in the queue until the loop below fetches them.
  DialogScript::handler = [&](HWND dlg, UINT message, WPARAM wParam, LPARAM) -> BOOL {
    if (message == WM_COMMAND && wParam == IDOK) {
      ended = true;
      BOOL ok = FALSE;
      EXPECT_EQ(GetDlgItemInt(dlg, 101, &ok, FALSE), 42u);
      EXPECT_TRUE(ok);
      DestroyWindow(dlg);
    }
    return FALSE;
  };
  MSG msg;
  // A modeless dialog has no loop of its own. IsDialogMessage must see each message first, or
  // Enter would go to the edit as a plain key and never become IDOK. Testing ended before
  // GetMessage keeps the loop from waiting for more input once the dialog is destroyed.
  while (!ended && GetMessage(&msg, HWND(), 0, 0))
    if (!IsDialogMessage(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  EXPECT_TRUE(ended);
  EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(DialogManagerTest, MissingTemplateGivesMinusOne) {
  // The two calls report failure differently: DialogBox with -1, CreateDialog with a null handle.
  // The owner must come out enabled in either case.
  EXPECT_EQ(DialogBox(HINSTANCE(), "NOSUCH", owner, DialogScript::CALLBACK_PROC), -1);
  EXPECT_FALSE(CreateDialog(HINSTANCE(), MAKEINTRESOURCE(77), owner, DialogScript::CALLBACK_PROC));
  EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogManagerTest, PlacedFromTheOwnerOrTheScreen) {
  addResource("ABS", "DLG", "style WS_POPUP | DS_MODALFRAME | DS_ABSALIGN\nposition 10 10\nsize 40 20\n");
  addResource("REL", "DLG", "style WS_POPUP | DS_MODALFRAME\nposition 10 10\nsize 40 20\n");
  RECT abs{}, rel{}, client{};
  POINT origin{0, 0};
  ClientToScreen(owner, &origin);
  // Both templates have the same position and size and differ only in DS_ABSALIGN, so any
  // difference in placement comes from that style.
  for (auto [name, rect] : {std::pair{"ABS", &abs}, std::pair{"REL", &rel}}) {
    HWND d = CreateDialog(HINSTANCE(), name, owner, DialogScript::CALLBACK_PROC);
    ASSERT_TRUE(d);
    GetWindowRect(d, rect);
    GetClientRect(d, &client);
    DestroyWindow(d);
  }
  // The same box in dialog units as corners: 10 + 40 = 50 across and 10 + 20 = 30 down. Mapping it
  // to pixels gives the expected position and size without fixed pixel numbers.
  RECT units{10, 10, 50, 30};
  MapDialogRect(owner, &units);
  EXPECT_EQ(abs.left, units.left);
  EXPECT_EQ(abs.top, units.top);
  EXPECT_EQ(rel.left, origin.x + units.left);
  EXPECT_EQ(rel.top, origin.y + units.top);
  EXPECT_EQ(client.right, units.right - units.left);  // the size is the client area's
  EXPECT_EQ(client.bottom, units.bottom - units.top);
}

struct IntCase {
  const char* text;
  BOOL isSigned;
  UINT value;
  BOOL translated;
};

TEST_F(DialogManagerTest, GetDlgItemIntReadsNumbersAndSaysWhetherItCould) {
  HWND d = CreateDialog(HINSTANCE(), "SMALL", owner, DialogScript::CALLBACK_PROC);
  // The limits are those of 16 bits: unsigned stops at 65535, so 65536 fails, and signed stops at
  // 32767, so 40000 fails. A sign is refused in an unsigned read, and a failed read gives 0, which
  // is why the flag is checked as well.
  const IntCase cases[] = {
      {"123", FALSE, 123, TRUE}, {" 7 ", FALSE, 7, TRUE},       {"-5", TRUE, UINT(-5), TRUE},
      {"-5", FALSE, 0, FALSE},   {"65535", FALSE, 65535, TRUE}, {"65536", FALSE, 0, FALSE},
      {"40000", TRUE, 0, FALSE}, {"12a", FALSE, 0, FALSE},      {"", FALSE, 0, FALSE},
  };
  for (const IntCase& c : cases) {
    SetDlgItemText(d, 101, c.text);
    // Neither TRUE nor FALSE, so a call that leaves the flag unwritten fails the comparison.
    BOOL translated = 2;
    EXPECT_EQ(GetDlgItemInt(d, 101, &translated, c.isSigned), c.value) << c.text;
    EXPECT_EQ(translated, c.translated) << c.text;
  }
  SetDlgItemInt(d, 101, UINT(-12), TRUE);
  char text[16];
  GetDlgItemText(d, 101, text, sizeof text);
  EXPECT_STREQ(text, "-12");
  DestroyWindow(d);
}

TEST_F(DialogManagerTest, NextControlMessageAndRadioChecks) {
  addResource("RADIO", "DLG",
              "size 100 60\n"
              "BUTTON 11 \"A\" 5 5 40 10 BS_RADIOBUTTON | WS_GROUP | WS_TABSTOP\n"
              "BUTTON 12 \"B\" 5 15 40 10 BS_RADIOBUTTON\n"
              "BUTTON 13 \"C\" 5 25 40 10 BS_RADIOBUTTON\n"
              "BUTTON 1 \"OK\" 50 40 40 14 BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP\n");
  HWND d = CreateDialog(HINSTANCE(), "RADIO", owner, DialogScript::CALLBACK_PROC);
  ShowWindow(d, SW_SHOW);
  // Checks 12 and clears the rest of the range 11 to 13, so each later call must also take the
  // mark off the former choice.
  CheckRadioButton(d, 11, 13, 12);
  EXPECT_EQ(IsDlgButtonChecked(d, 11), 0u);
  EXPECT_EQ(IsDlgButtonChecked(d, 12), 1u);
  CheckRadioButton(d, 11, 13, 13);
  EXPECT_EQ(IsDlgButtonChecked(d, 12), 0u);
  EXPECT_EQ(IsDlgButtonChecked(d, 13), 1u);
  SetFocus(GetDlgItem(d, 11));
  // With lParam 0, wParam gives a direction, and 0 means forward. Buttons 12 and 13 are no tab
  // stops, so the focus goes from 11 to OK.
  SendMessage(d, WM_NEXTDLGCTL, 0, 0);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), 1);
  // With lParam nonzero, wParam is the handle of the control to focus, which works for 12 although
  // Tab would not stop there.
  SendMessage(d, WM_NEXTDLGCTL, GetDlgItem(d, 12).value, 1);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), 12);
  // The group starts at 11 and ends before OK, whose WS_GROUP opens the next one. Forward from 13
  // therefore gives 11, and back from 11 gives 13.
  EXPECT_EQ(GetNextDlgGroupItem(d, GetDlgItem(d, 13), FALSE), GetDlgItem(d, 11));  // wraps within the group
  EXPECT_EQ(GetNextDlgGroupItem(d, GetDlgItem(d, 11), TRUE), GetDlgItem(d, 13));
  DestroyWindow(d);
}

// A dialog that waits for input that never comes closes first, with its
// owner usable again; then the stall policy speaks: by default an error, so
// the test fails; a handler that returns lets DialogBox answer -1.
TEST_F(DialogManagerTest, AStalledDialogClosesBeforeTheStallIsReported) {
  // Nothing is queued and this handler never ends the dialog, so the modal loop runs out of input.
  DialogScript::handler = [](HWND, UINT message, WPARAM, LPARAM) -> BOOL { return message == WM_INITDIALOG; };
  EXPECT_THROW(run(), std::runtime_error);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_FALSE(FindWindow("#32770", "Small"));
  int stalls = 0;
  // Replaces the throwing policy with one that returns. The count shows that the stall is reported
  // once per dialog.
  onStall([&] { ++stalls; });
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(stalls, 1);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_FALSE(FindWindow("#32770", "Small"));
}

}  // namespace
