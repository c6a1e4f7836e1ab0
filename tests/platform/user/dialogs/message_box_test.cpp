// Message boxes as the platform draws them: buttons, keys, beeps, sizes,
// owners, and the trace line.
#include "dialog_fixture.h"

namespace {

using namespace w16::automation;

// The box on the screen: the top-level dialog window other than the owner.
HWND openBox() {
  for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    char name[16];
    GetClassName(w, name, sizeof name);
    // #32770 is the window class of dialogs. The walk goes down from the top of the Z order, so of
    // several visible dialogs the uppermost is taken; if there is none, the result is a null
    // handle.
    if (std::string(name) == "#32770" && IsWindowVisible(w)) return w;
  }
  return HWND();
}

HWND buttonLabelled(HWND box, const char* text) {
  for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char t[32];
    GetWindowText(c, t, sizeof t);
    // The comparison is exact and keeps the & mark: "&No" finds the button, "No" would not.
    if (std::string(t) == text) return c;
  }
  return HWND();
}

class MessageBoxTest : public DialogTest {};

struct BoxCase {
  const char* name;
  UINT type;
  int key;  // 0: click the labelled button
  const char* button;
  int expected;
};

class MessageBoxAnswers : public MessageBoxTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxAnswers, ReturnThePressedButton) {
  const BoxCase& c = GetParam();
  // MessageBox does not return until the box is answered, so the answer is queued beforehand and
  // runs inside the box's own loop. A failed ASSERT leaves just the lambda, and the comparison
  // below is still made.
  callback([&] {
    HWND box = openBox();
    ASSERT_TRUE(box);
    if (!c.key) {
      HWND b = buttonLabelled(box, c.button);
      ASSERT_TRUE(b) << c.button;
      clickOn(b);
    } else {
      key(c.key);
    }
  });
  EXPECT_EQ(MessageBox(HWND(), "Question?", "Caption", c.type), c.expected);
}

// The first field becomes part of the test's name, so it must be unique and hold letters and
// digits. MB_DEFBUTTON3 makes Enter press the third of Yes, No, Cancel, hence IDCANCEL; a lone OK
// button answers Escape with IDOK.
INSTANTIATE_TEST_SUITE_P(
    Buttons, MessageBoxAnswers,
    ::testing::Values(BoxCase{"OkByEnter", MB_OK, VK_RETURN, "", IDOK},
                      BoxCase{"OkByEscape", MB_OK, VK_ESCAPE, "", IDOK},
                      BoxCase{"OkCancelByEscape", MB_OKCANCEL, VK_ESCAPE, "", IDCANCEL},
                      BoxCase{"OkCancelClick", MB_OKCANCEL | MB_ICONQUESTION, 0, "OK", IDOK},
                      BoxCase{"YesNoClickNo", MB_YESNO, 0, "&No", IDNO},
                      BoxCase{"YesNoEnterIsYes", MB_YESNO | MB_ICONEXCLAMATION, VK_RETURN, "", IDYES},
                      BoxCase{"YesNoCancelDefault3", MB_YESNOCANCEL | MB_DEFBUTTON3, VK_RETURN, "", IDCANCEL},
                      BoxCase{"YesNoCancelByKeyN", MB_YESNOCANCEL, 'N', "", IDNO},
                      BoxCase{"RetryCancelClickRetry", MB_RETRYCANCEL | MB_ICONSTOP, 0, "&Retry", IDRETRY},
                      BoxCase{"SystemModal", MB_OK | MB_SYSTEMMODAL | MB_ICONINFORMATION, VK_RETURN, "",
                              IDOK}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageBoxTest, CountsItsBeepAndKeepsTheMultiLineText) {
  key(VK_RETURN);
  MessageBox(HWND(), "Line one\nLine two", "Warning", MB_OKCANCEL | MB_ICONEXCLAMATION);
  EXPECT_EQ(w16::beepCount(), 1);
  MessageBeep(0);
  EXPECT_EQ(w16::beepCount(), 2);
  // MessageBeep adds to the beep count but not to the list of boxes. The size is asserted because
  // the next lines read entry 0.
  ASSERT_EQ(w16::shownMessageBoxes().size(), 1u);
  EXPECT_EQ(w16::shownMessageBoxes()[0].text, "Line one\nLine two");
  EXPECT_EQ(w16::shownMessageBoxes()[0].type, MB_OKCANCEL | MB_ICONEXCLAMATION);
}

TEST_F(MessageBoxTest, SizedToItsTextAndOwnedWhileOpen) {
  HWND owner = createOwner();
  RECT small{}, tall{}, wide{};
  bool ownerDisabled = false;
  auto measure = [&](RECT* r) {
    // r is captured by value because it is measure's own parameter and is gone when the callback
    // runs. The rest is captured by reference and lives until the test ends.
    callback([&, r] {
      HWND box = openBox();
      ASSERT_TRUE(box);
      GetWindowRect(box, r);
      ownerDisabled = !IsWindowEnabled(owner);
      key(VK_RETURN);
    });
  };
  measure(&small);
  MessageBox(owner, "Short", "Box", MB_OK);
  measure(&tall);
  MessageBox(owner, "Short\nand\nfour\nlines", "Box", MB_OK);
  measure(&wide);
  MessageBox(owner, "A much longer line of text that needs a wider box than the short one", "Box", MB_OK);
  EXPECT_GT(tall.bottom - tall.top, small.bottom - small.top);
  EXPECT_GT(wide.right - wide.left, small.right - small.left);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(MessageBoxTest, SystemModalBoxesDisableEveryOtherWindow) {
  HWND other = createOwner("Other");
  bool disabledMeanwhile = false;
  callback([&] {
    disabledMeanwhile = !IsWindowEnabled(other);
    key(VK_RETURN);
  });
  // The box has no owner, so it is MB_SYSTEMMODAL, not ownership, that must disable the other
  // window.
  EXPECT_EQ(MessageBox(HWND(), "Disk full", "Error", MB_OK | MB_SYSTEMMODAL | MB_ICONSTOP), IDOK);
  EXPECT_TRUE(disabledMeanwhile);
  EXPECT_TRUE(IsWindowEnabled(other));
}

TEST_F(MessageBoxTest, AResponderAnswersWithoutShowing) {
  // The type is compared whole, so MB_YESNO with a further flag would be answered IDOK.
  w16::setMessageBoxResponder(
      [](const w16::MessageBoxRecord& r) { return r.type == MB_YESNO ? IDNO : IDOK; });
  EXPECT_EQ(MessageBox(HWND(), "x", nullptr, MB_YESNO), IDNO);
  // The record is kept though no box is shown, and the null caption appears in it as the default
  // title.
  EXPECT_EQ(w16::shownMessageBoxes()[0].caption, "Error");
  EXPECT_EQ(w16::beepCount(), 0);
}

TEST_F(MessageBoxTest, NothingToAnswerTakesTheDefaultButton) {
  // No key or click is queued, so waiting would never end. MB_DEFBUTTON2 makes the second button,
  // No, the default that is returned.
  EXPECT_EQ(MessageBox(HWND(), "no input will come", "Headless", MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_FALSE(openBox());
}

}  // namespace
