// The password: set through "PWDIN" from the system menu, asked by
// "PWDCTL" when activity ends a locked show.
#include "saver_fixture.h"

using namespace w16::automation;

namespace {

// An open dialog is the active window. With none open this can return the main window, so tests
// compare it with hwnd to see whether a dialog is there.
HWND focusedDialog() { return GetActiveWindow(); }
int focusedId() { return GetDlgCtrlID(GetFocus()); }
std::string fieldText(int id) {
  char text[64] = {};
  GetDlgItemText(focusedDialog(), id, text, sizeof text);
  return text;
}

// The two entries typed, whether the dialog accepts them, and whether a password is set
// afterwards.
struct EntryCase {
  const char* first;
  const char* second;
  bool accepted;
  BOOL lockAfter;
};

void PrintTo(const EntryCase& c, std::ostream* out) {
  *out << '"' << c.first << "\" / \"" << c.second << '"';
}

class PasswordEntry : public SaverTest, public ::testing::WithParamInterface<EntryCase> {};

}  // namespace

TEST_P(PasswordEntry, AcceptsFourOrMoreOrNoneTypedTwice) {
  // An earlier password makes a refusal visible: "before" must survive it.
  lockWith("before");
  const EntryCase c = GetParam();
  bool stayedOpen = false;
  std::string firstAfter = "?", secondAfter = "?";
  int focusAfter = 0;
  // Keys and callback are queued before the dialog exists. The SendMessage below returns only when
  // the dialog has closed, so its message loop has to play them.
  type(c.first);
  key(VK_TAB);
  type(c.second);
  key(VK_TAB);  // to OK
  key(VK_SPACE);
  callback([&] {
    // After an accepted entry the dialog is gone and there is nothing to read. After a refusal the
    // fields are read while it is still open.
    stayedOpen = IsWindowVisible(focusedDialog()) && focusedDialog() != hwnd;
    if (!stayedOpen) return;
    firstAfter = fieldText(IDC_NEW_PASSWORD);
    secondAfter = fieldText(IDC_RETYPED_PASSWORD);
    focusAfter = focusedId();
    // A refused dialog stays open, so it must be cancelled here or the SendMessage below would not
    // return.
    PostMessage(focusedDialog(), WM_COMMAND, IDCANCEL, 0);
  });
  SendMessage(hwnd, WM_SYSCOMMAND, IDM_PASSWORD, 0);
  EXPECT_EQ(stayedOpen, !c.accepted);
  EXPECT_EQ(PasswordSet, c.lockAfter);
  // A refusal beeps once, an accepted entry not at all.
  EXPECT_EQ(w16::beepCount(), c.accepted ? 0 : 1);
  if (c.accepted) {
    EXPECT_STREQ(SaverPassword, c.first);
  } else {
    EXPECT_STREQ(SaverPassword, "before");
    EXPECT_EQ(firstAfter, "");
    EXPECT_EQ(secondAfter, "");
    EXPECT_EQ(focusAfter, IDC_NEW_PASSWORD);
  }
  EXPECT_GT(AnimTimer, 0);  // suspended for the dialog, running again
}

// Three characters are too few even when both entries agree. Two empty entries are accepted and
// remove the password. The last two pairs differ in one letter and in length.
INSTANTIATE_TEST_SUITE_P(Entries, PasswordEntry,
                         ::testing::Values(EntryCase{"abc", "abc", false, TRUE},
                                           EntryCase{"abcd", "abcd", true, TRUE},
                                           EntryCase{"", "", true, FALSE},
                                           EntryCase{"abcd", "abce", false, TRUE},
                                           EntryCase{"abcd", "abcde", false, TRUE}));

TEST_F(SaverTest, EnterInTheFirstFieldOnlyMovesOn) {
  int focusAfterFirstEnter = 0;
  type("Tiger");
  key(VK_RETURN);
  // Queued between the two Enter keys, so it sees the focus after the first one and before the
  // second entry is typed.
  callback([&] { focusAfterFirstEnter = focusedId(); });
  type("Tiger");
  key(VK_RETURN);
  SendMessage(hwnd, WM_SYSCOMMAND, IDM_PASSWORD, 0);
  EXPECT_EQ(focusAfterFirstEnter, IDC_RETYPED_PASSWORD);
  EXPECT_TRUE(PasswordSet);
  EXPECT_STREQ(SaverPassword, "Tiger");
}

TEST_F(SaverTest, OnlyNineteenCharactersAreRead) {
  type("abcdefghijklmnopqrstuvwxyz");
  key(VK_TAB);
  // Agrees with the first entry for 19 letters, a to s, and then differs. It is accepted because
  // both fields are cut at that length.
  type("abcdefghijklmnopqrsXYZ");
  key(VK_RETURN);
  SendMessage(hwnd, WM_SYSCOMMAND, IDM_PASSWORD, 0);
  EXPECT_TRUE(PasswordSet);
  EXPECT_STREQ(SaverPassword, "abcdefghijklmnopqrs");
}

TEST_F(SaverTest, DialogsCarryTheirTextsAndMaskedFields) {
  // Created without a modal loop, so the controls can be read directly. Both dialogs must then be
  // destroyed by the test.
  HWND in = CreateDialog(HINSTANCE(), "PWDIN", hwnd, PASSIN);
  HWND check = CreateDialog(HINSTANCE(), "PWDCTL", hwnd, PASSCTL);
  ASSERT_TRUE(in);
  ASSERT_TRUE(check);
  char text[80] = {};
  GetWindowText(in, text, sizeof text);
  EXPECT_STREQ(text, "Enter your password");
  GetDlgItemText(in, IDC_PASSWORD_PROMPT, text, sizeof text);
  EXPECT_STREQ(text, "Please enter your password and keep it in mind!");
  GetDlgItemText(in, IDC_PASSWORD_OK, text, sizeof text);
  EXPECT_STREQ(text, "OK");
  GetDlgItemText(check, IDCANCEL, text, sizeof text);
  EXPECT_STREQ(text, "Cancel");
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together. With the frame bit masked out this tests for
  // the border bit alone, so a plain dialog frame is allowed but a title bar is not.
  EXPECT_FALSE(GetWindowLong(check, GWL_STYLE) & WS_CAPTION & ~WS_DLGFRAME);
  for (auto [dialog, id] :
       {std::pair{in, IDC_NEW_PASSWORD}, {in, IDC_RETYPED_PASSWORD}, {check, IDC_CHECKED_PASSWORD}})
    EXPECT_TRUE(GetWindowLong(GetDlgItem(dialog, id), GWL_STYLE) & ES_PASSWORD) << id;
  DestroyWindow(in);
  DestroyWindow(check);
}

TEST_F(SaverTest, CheckIsCaseSensitiveAndARefusalKeepsTheShow) {
  lockWith("Secret");
  showAt({200, 150});
  key('X');        // wakes: "PWDCTL" opens
  type("secret");  // typed while the dialog is open: no second wake message
  key(VK_RETURN);
  run();
  EXPECT_TRUE(SaverActive);
  EXPECT_FALSE(SaverEnding);
  EXPECT_TRUE(IsZoomed(hwnd));
  // A negative display count means the cursor is hidden, as it must stay while the show goes on.
  EXPECT_LT(cursorCount(), 0);
  EXPECT_GT(AnimTimer, 0);

  // The refusal cleared SaverEnding, so another key opens the dialog again.
  key('X');
  type("Secret");
  key(VK_RETURN);
  run();
  EXPECT_FALSE(SaverActive);
  EXPECT_TRUE(IsIconic(hwnd));
  EXPECT_GE(cursorCount(), 0);
}

TEST_F(SaverTest, AfterARefusalMovementCountsFromWhereTheDialogClosed) {
  lockWith("Secret");
  showAt({200, 150});
  moveTo({300, 150});  // far: "PWDCTL" opens
  moveTo({400, 300});  // while it is open
  key(VK_ESCAPE);      // Cancel
  run();
  ASSERT_TRUE(SaverActive);
  // The reference point is where the cursor was when the dialog closed, not the 300, 150 that
  // opened it.
  EXPECT_EQ(SavedCursorPos.x, 400);
  EXPECT_EQ(SavedCursorPos.y, 300);
  // Nine in each direction is ignored although the diagonal is almost 13: each axis is compared by
  // itself with a limit of 10.
  moveTo({409, 309});
  run();
  EXPECT_TRUE(SaverActive);
  EXPECT_FALSE(SaverEnding);
  // Ten from there asks again.
  bool asked = false;
  moveTo({410, 300});
  // Records that the dialog opened, then cancels it so that run() can come to an end.
  callback([&] {
    asked = SaverEnding && focusedDialog() != hwnd;
    PostMessage(focusedDialog(), WM_COMMAND, IDCANCEL, 0);
  });
  run();
  EXPECT_TRUE(asked);
}

// A locked show is not ended by closing the window: Alt+F4 and Close (the
// host window's close button) ask for the password first.
TEST_F(SaverTest, ClosingALockedShowAsksForThePassword) {
  struct Case {
    const char* how;
    void (*close)(HWND);
  } ways[] = {
      {"Alt+F4", [](HWND) { key(VK_F4, Alt); }},
      {"Close", [](HWND w) { PostMessage(w, WM_SYSCOMMAND, SC_CLOSE, 0); }},
      {"WM_CLOSE", [](HWND w) { PostMessage(w, WM_CLOSE, 0, 0); }},
  };
  lockWith("Secret");
  for (const Case& c : ways) {
    // Each way starts from a newly shown saver, so a refusal in one does not affect the next.
    showAt({200, 150});
    bool asked = false;
    c.close(hwnd);
    // Runs while the dialog is open. The wrong password closes it as a refusal, and the close
    // request must then have no effect.
    callback([&] {
      asked = focusedDialog() != hwnd;
      type("wrong");
      key(VK_RETURN);
    });
    run();
    EXPECT_TRUE(asked) << c.how;
    // Stops the test here, because the remaining ways need the same window.
    ASSERT_TRUE(IsWindow(hwnd)) << c.how;
    EXPECT_TRUE(SaverActive) << c.how;
    EXPECT_TRUE(IsZoomed(hwnd)) << c.how;
    EXPECT_LT(cursorCount(), 0) << c.how;
  }
  // The right password lets it close.
  PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  callback([] {
    type("Secret");
    key(VK_RETURN);
  });
  run();
  // A close request that passes the password destroys the window, whereas waking by a key only
  // minimises it.
  EXPECT_FALSE(IsWindow(hwnd));
}
