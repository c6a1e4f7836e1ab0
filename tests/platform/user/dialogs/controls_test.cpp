// The controls on their own: messages, notifications, mouse and keys.
#include "dialog_fixture.h"

namespace {

using namespace w16::automation;

// A parent window that records the WM_COMMAND notifications and scroll
// codes of its controls.
class ControlsTest : public DialogTest {
 protected:
  struct Note {
    WORD id;
    WORD code;
  };
  // These are static because ParentProc is a plain callback without an object. SetUp empties them,
  // so a test sees its own records only.
  static std::vector<Note> notes;
  static std::vector<std::pair<WPARAM, int>> scrolls;  // code, position
  static std::vector<std::pair<UINT, UINT>> drawn;     // action, state
  static int destroyOn;  // a notification on which the parent destroys the control; -1: none

  static LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_COMMAND:
        // The 16-bit layout: wParam is the control's id, and lParam holds its window in the low
        // word and the notification code in the high word.
        notes.push_back({wParam, HIWORD(DWORD(lParam))});
        // This runs inside the control's own SendMessage, so the control's code is still on the
        // stack when its window goes. The note is stored first and survives.
        if (HIWORD(DWORD(lParam)) == destroyOn) DestroyWindow(HWND(LOWORD(DWORD(lParam))));
        return 0;
      case WM_HSCROLL:
      case WM_VSCROLL:
        scrolls.push_back({wParam, LOWORD(DWORD(lParam))});
        return 0;
      case WM_DRAWITEM: {
        auto* item = LParamToPtr<DRAWITEMSTRUCT>(lParam);
        drawn.push_back({item->itemAction, item->itemState});
        return TRUE;
      }
      case WM_MEASUREITEM:
        // The owner-drawn list box test expects this height for its rows.
        LParamToPtr<MEASUREITEMSTRUCT>(lParam)->itemHeight = 20;
        return TRUE;
      default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
  }

  void SetUp() override {
    DialogTest::SetUp();
    notes.clear();
    scrolls.clear();
    drawn.clear();
    // Zero would not do for "none", because BN_CLICKED is 0.
    destroyOn = -1;
    WNDCLASS wc{};
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = "CtlParent";
    wc.hbrBackground = HBRUSH(WORD(COLOR_WINDOW + 1));
    RegisterClass(&wc);
    parent = CreateWindow("CtlParent", "Controls", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 500, 400, HWND(),
                          HMENU(), HINSTANCE(), nullptr);
    // Paints the parent now, so that its first painting does not fall into the middle of a test.
    UpdateWindow(parent);
  }

  // For a child window the menu argument carries the control id, which ParentProc later receives
  // in wParam. The control is created visible at parent client coordinates.
  HWND make(const char* cls, DWORD style, int id, int x, int y, int w, int h, const char* text = "") {
    HWND c = CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, HMENU(WORD(id)),
                          HINSTANCE(), nullptr);
    UpdateWindow(parent);
    return c;
  }

  // Keeps the order of arrival, so tests can compare whole sequences or look at the last code.
  std::vector<WORD> codesOf(WORD id) const {
    std::vector<WORD> codes;
    for (const Note& n : notes)
      if (n.id == id) codes.push_back(n.code);
    return codes;
  }

  // Holds up to 255 characters; longer text would come back cut.
  static std::string text(HWND c) {
    char buffer[256];
    GetWindowText(c, buffer, sizeof buffer);
    return buffer;
  }

  HWND parent;
};

std::vector<ControlsTest::Note> ControlsTest::notes;
std::vector<std::pair<WPARAM, int>> ControlsTest::scrolls;
std::vector<std::pair<UINT, UINT>> ControlsTest::drawn;
int ControlsTest::destroyOn;

TEST_F(ControlsTest, EditLimitSelectionAndReplace) {
  HWND e = make("EDIT", WS_BORDER | ES_AUTOHSCROLL, 5, 10, 10, 200, 20);
  SetFocus(e);
  SendMessage(e, EM_LIMITTEXT, 5, 0);
  // Seven characters against a limit of five: the last two are refused, and the refusal is
  // reported by EN_MAXTEXT.
  type("abcdefg");
  runUntilIdle();
  EXPECT_EQ(text(e), "abcde");
  std::vector<WORD> codes = codesOf(5);
  EXPECT_NE(std::count(codes.begin(), codes.end(), EN_MAXTEXT), 0);
  // Both ends travel in lParam, start in the low word and end in the high word. From 1 to 3
  // selects "bc", so the replacement turns "abcde" into "aXde".
  SendMessage(e, EM_SETSEL, 0, MAKELPARAM(1, 3));
  EXPECT_EQ(SendMessage(e, EM_GETSEL, 0, 0), MAKELRESULT(1, 3));
  SendMessage(e, EM_REPLACESEL, 0, PtrToLParam("X"));
  EXPECT_EQ(text(e), "aXde");
  // Home puts the caret at 0 and two shifted steps select "aX"; typing Z replaces that and leaves
  // "Zde".
  key(VK_HOME);
  key(VK_RIGHT, Shift);
  key(VK_RIGHT, Shift);
  runUntilIdle();
  EXPECT_EQ(SendMessage(e, EM_GETSEL, 0, 0), MAKELRESULT(0, 2));
  type("Z");
  runUntilIdle();
  EXPECT_EQ(text(e), "Zde");
}

TEST_F(ControlsTest, EditNotifiesUpdateBeforeChangeAndFocus) {
  HWND e = make("EDIT", WS_BORDER | ES_UPPERCASE, 6, 10, 10, 200, 20);
  SetFocus(e);
  // Drops the focus notification, so that the comparison below sees only what typing caused.
  notes.clear();
  type("q");
  runUntilIdle();
  EXPECT_EQ(codesOf(6), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
  EXPECT_EQ(text(e), "Q");
  SetFocus(parent);
  HWND other = make("EDIT", WS_BORDER, 7, 10, 40, 200, 20);
  SetFocus(other);
  EXPECT_EQ(codesOf(6).back(), EN_KILLFOCUS);
  EXPECT_EQ(codesOf(7).back(), EN_SETFOCUS);
}

TEST_F(ControlsTest, EditClipboardKeysCopyCutAndPaste) {
  HWND e = make("EDIT", WS_BORDER | ES_AUTOHSCROLL, 8, 10, 10, 200, 20, "hello world");
  SetFocus(e);
  // Selects "hello". After the copy, End drops the selection and the paste appends, giving "hello
  // worldhello"; the cut then takes the first letter.
  SendMessage(e, EM_SETSEL, 0, MAKELPARAM(0, 5));
  key(VK_INSERT, Ctrl);  // copy
  key(VK_END);
  key(VK_INSERT, Shift);  // paste
  key(VK_HOME);
  key(VK_RIGHT, Shift);
  key(VK_DELETE, Shift);  // cut the "h"
  runUntilIdle();
  EXPECT_EQ(text(e), "ello worldhello");
  ASSERT_TRUE(OpenClipboard(parent));
  HANDLE block = GetClipboardData(CF_TEXT);
  ASSERT_TRUE(block);
  // The cut has replaced the copied "hello". The block belongs to the clipboard, so it is locked
  // and unlocked here but not freed.
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(block)), "h");
  GlobalUnlock(block);
  CloseClipboard();
}

TEST_F(ControlsTest, MultiLineEditWithoutAutoScrollKeepsToTheLinesItsFontFits) {
  struct Case {
    int fontHeight;  // 0: the system font
    const char* expected;
  };
  // The same 40 pixel high field holds two lines of the system font but one line of a 30 pixel
  // font. In the second case the line break is therefore refused, and the b lands behind the a.
  for (Case c : {Case{0, "a\r\nb"}, Case{30, "ab"}}) {
    HWND e = make("EDIT", WS_BORDER | ES_MULTILINE, 72, 10, 10, 200, 40);
    HFONT font{};
    if (c.fontHeight) {
      LOGFONT lf{};
      lf.lfHeight = c.fontHeight;
      font = CreateFontIndirect(&lf);
      SendMessage(e, WM_SETFONT, font.value, FALSE);
    }
    SetFocus(e);
    type("a");
    // The typed letter is still queued; it has to arrive before the line break, which is sent
    // directly and would overtake it.
    runUntilIdle();
    SendMessage(e, WM_CHAR, '\n', 0);  // Ctrl+Enter
    type("b");
    runUntilIdle();
    EXPECT_EQ(text(e), c.expected) << c.fontHeight;
    // The edit goes before the font it was told to use.
    DestroyWindow(e);
    if (font) DeleteObject(font);
  }
}

TEST_F(ControlsTest, MultiLineEditWrapsWordsUnlessItScrollsSideways) {
  const std::string typed = "one two three four five six seven eight";
  HWND wrapping = make("EDIT", WS_BORDER | ES_MULTILINE, 73, 10, 10, 70, 40);
  HWND scrolling = make("EDIT", WS_BORDER | ES_MULTILINE | ES_AUTOHSCROLL, 74, 10, 60, 70, 40);
  for (HWND e : {wrapping, scrolling}) {
    SetFocus(e);
    type(typed);
    runUntilIdle();
  }
  // Two rows of a wrapping field take only the first words; a field that
  // scrolls sideways keeps one line of any length.
  std::string kept = text(wrapping);
  // The exact number of words depends on the font, so the test sets bounds: more than "one two",
  // less than everything. The prefix check also shows that wrapping puts no line breaks into the
  // text.
  EXPECT_LT(kept.size(), typed.size());
  EXPECT_GT(kept.size(), std::string("one two").size());
  EXPECT_EQ(typed.substr(0, kept.size()), kept);
  EXPECT_EQ(text(scrolling), typed);
}

TEST_F(ControlsTest, PasswordEditShowsNoTextAndWillNotCopy) {
  HWND e = make("EDIT", WS_BORDER | ES_PASSWORD, 9, 10, 10, 200, 20, "secret");
  SetFocus(e);
  // Empties the clipboard first, so that any text found later must have come from this edit.
  OpenClipboard(parent);
  EmptyClipboard();
  CloseClipboard();
  // An end far past the text selects up to its last character.
  SendMessage(e, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  key(VK_INSERT, Ctrl);
  runUntilIdle();
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  // The mask concerns display and copying; the program can still read the text.
  EXPECT_EQ(text(e), "secret");
}

TEST_F(ControlsTest, ButtonsClickCheckAndDoubleClick) {
  HWND push = make("BUTTON", BS_PUSHBUTTON, 20, 10, 10, 80, 24, "Push");
  HWND check = make("BUTTON", BS_AUTOCHECKBOX, 21, 10, 40, 80, 20, "Check");
  HWND plain = make("BUTTON", BS_CHECKBOX, 22, 10, 70, 80, 20, "Plain");
  // WS_GROUP starts the group, and the next radio button belongs to it. Checking R2 therefore
  // clears R1, which the click before had checked.
  HWND radio = make("BUTTON", BS_AUTORADIOBUTTON | WS_GROUP, 23, 100, 10, 80, 20, "R1");
  HWND radio2 = make("BUTTON", BS_AUTORADIOBUTTON, 24, 100, 40, 80, 20, "R2");
  clickOn(push);
  clickOn(check);
  clickOn(plain);
  clickOn(radio);
  POINT p = centreOf(radio2);
  doubleClick(p.x, p.y);
  runUntilIdle();
  EXPECT_EQ(codesOf(20), (std::vector<WORD>{BN_CLICKED}));
  EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), 1);
  EXPECT_EQ(SendMessage(plain, BM_GETCHECK, 0, 0), 0);  // the program checks a plain one
  EXPECT_EQ(codesOf(22), (std::vector<WORD>{BN_CLICKED}));
  EXPECT_EQ(SendMessage(radio, BM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(SendMessage(radio2, BM_GETCHECK, 0, 0), 1);
  EXPECT_EQ(codesOf(24).back(), BN_DOUBLECLICKED);
  // Sets the pressed look from the program; the state then reports it in bit 0x04.
  SendMessage(push, BM_SETSTATE, TRUE, 0);
  EXPECT_EQ(SendMessage(push, BM_GETSTATE, 0, 0) & 0x04, 0x04);
}

TEST_F(ControlsTest, PressReleasedOutsideDoesNotClick) {
  HWND push = make("BUTTON", BS_PUSHBUTTON, 25, 10, 10, 80, 24, "Push");
  POINT p = centreOf(push);
  mouseDown(p.x, p.y);
  // The button is 80 pixels wide, so 200 to the right of its centre is well outside. The release
  // there ends the press without a BN_CLICKED.
  mouseMove(p.x + 200, p.y);
  mouseUp(p.x + 200, p.y);
  runUntilIdle();
  EXPECT_TRUE(codesOf(25).empty());
}

TEST_F(ControlsTest, OwnerDrawnButtonsHearEntireSelectAndFocus) {
  HWND owner = make("BUTTON", BS_OWNERDRAW, 30, 10, 10, 90, 29);
  // Forces a full draw, so that the first request to check is ODA_DRAWENTIRE whatever was painted
  // at creation.
  InvalidateRect(owner, nullptr, TRUE);
  UpdateWindow(owner);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back().first, ODA_DRAWENTIRE);
  drawn.clear();
  POINT p = centreOf(owner);
  mouseDown(p.x, p.y);
  // Queued between press and release, this looks at the last draw request while the button is
  // still held down.
  callback([&] {
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back(), (std::pair<UINT, UINT>{ODA_SELECT, ODS_SELECTED | ODS_FOCUS}));
  });
  mouseUp(p.x, p.y);
  runUntilIdle();
  bool sawFocus = false;
  // The focus request comes somewhere before the last one, so the whole list is searched for it.
  for (auto [action, state] : drawn) sawFocus = sawFocus || action == ODA_FOCUS;
  EXPECT_TRUE(sawFocus);
  // The release draws once more with the selection gone and the focus kept.
  EXPECT_EQ(drawn.back(), (std::pair<UINT, UINT>{ODA_SELECT, ODS_FOCUS}));
  EXPECT_EQ(codesOf(30), (std::vector<WORD>{BN_CLICKED}));
}

TEST_F(ControlsTest, ListBoxMessagesSortAndSelect) {
  HWND lb = make("LISTBOX", WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_NOTIFY, 40, 10, 10, 120, 60);
  for (const char* s : {"delta", "Alpha", "charlie", "bravo", "echo", "foxtrot", "golf"})
    SendMessage(lb, LB_ADDSTRING, 0, PtrToLParam(s));
  EXPECT_EQ(SendMessage(lb, LB_GETCOUNT, 0, 0), 7);
  char t[32];
  SendMessage(lb, LB_GETTEXT, 0, PtrToLParam(t));
  EXPECT_STREQ(t, "Alpha");
  // Sorted without regard to case, the order is Alpha, bravo, charlie, delta and so on. A start of
  // -1 searches from the top, and "CH" matches the beginning of charlie at index 2.
  EXPECT_EQ(SendMessage(lb, LB_FINDSTRING, WPARAM(-1), PtrToLParam("CH")), 2);
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessage(lb, LB_SETCURSEL, 3, 0), 3);
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 3);
  // Returns the number of items left. Removing Alpha moves delta, the selected item, from 3 to 2.
  EXPECT_EQ(SendMessage(lb, LB_DELETESTRING, 0, 0), 6);
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 2);  // the selection moved with its item
  // An insert at a given index ignores the sort order, so zulu stays at 1.
  EXPECT_EQ(SendMessage(lb, LB_INSERTSTRING, 1, PtrToLParam("zulu")), 1);
  EXPECT_EQ(SendMessage(lb, LB_GETTEXT, 9, PtrToLParam(t)), LB_ERR);
  // Room for three means two characters and the null.
  EXPECT_EQ(GetListBoxText(lb, 1, t, 3), 2);
  EXPECT_STREQ(t, "zu");
  int minPos = -1, maxPos = -1;
  GetScrollRange(lb, SB_VERT, &minPos, &maxPos);
  EXPECT_GT(maxPos, 0);  // more items than fit: the bar shows
  SendMessage(lb, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(lb, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(ControlsTest, ListBoxScrollsByItsOwnBar) {
  HWND lb = make("LISTBOX", WS_BORDER | WS_VSCROLL, 45, 10, 10, 120, 60);
  for (int i = 0; i < 20; ++i) SendMessage(lb, LB_ADDSTRING, 0, PtrToLParam(std::to_string(i).c_str()));
  ASSERT_TRUE(GetWindowLong(lb, GWL_STYLE) & WS_VSCROLL);
  RECT r;
  GetWindowRect(lb, &r);
  // The middle of the bar, just inside the border; 4 pixels above the bottom edge then falls on
  // the down arrow.
  int x = r.right - 1 - GetSystemMetrics(SM_CXVSCROLL) / 2;
  for (int i = 0; i < 2; ++i) {  // the down arrow, twice (apart: not a double click)
    click(x, r.bottom - 4);
    runUntilIdle();
    // Moves the clock past the double-click time, so that the second press counts as a click of
    // its own and scrolls one more row.
    advanceClock(GetDoubleClickTime() + 1);
  }
  EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 2);
  EXPECT_EQ(GetScrollPos(lb, SB_VERT), 2);
  SendMessage(lb, LB_SETCURSEL, 19, 0);  // the selection is brought into view
  // A box 60 pixels high shows few rows, so bringing item 19 into view must push the top past 10.
  EXPECT_GT(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 10);
}

TEST_F(ControlsTest, ListBoxClicksNotifySelChangeAndDoubleClick) {
  HWND lb = make("LISTBOX", WS_BORDER | LBS_NOTIFY, 41, 10, 10, 120, 100);
  for (const char* s : {"one", "two", "three"}) SendMessage(lb, LB_ADDSTRING, 0, PtrToLParam(s));
  RECT item;
  SendMessage(lb, LB_GETITEMRECT, 1, PtrToLParam(&item));
  POINT p{item.left + 5, (item.top + item.bottom) / 2};
  // The item rectangle is in client coordinates, while the mouse functions take screen
  // coordinates.
  ClientToScreen(lb, &p);
  click(p.x, p.y);
  doubleClick(p.x, p.y);
  key(VK_DOWN);
  runUntilIdle();
  // The first click brings the focus and selects item 1. Further presses on the selected item add
  // no LBN_SELCHANGE, only the double click; the Down key then moves to item 2 and reports a
  // change again.
  EXPECT_EQ(codesOf(41), (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_DBLCLK, LBN_SELCHANGE}));
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 2);
}

TEST_F(ControlsTest, OwnerDrawnListBoxMeasuresAndDrawsItsItems) {
  HWND lb = make("LISTBOX", WS_BORDER | LBS_OWNERDRAWFIXED, 44, 10, 10, 120, 100);
  // Without LBS_HASSTRINGS the list box stores the number passed in lParam as the item's data
  // instead of reading a string through it.
  for (DWORD data : {11u, 22u}) SendMessage(lb, LB_ADDSTRING, 0, LPARAM(data));
  RECT r;
  SendMessage(lb, LB_GETITEMRECT, 1, PtrToLParam(&r));
  EXPECT_EQ(r.bottom - r.top, 20);
  EXPECT_EQ(SendMessage(lb, LB_GETITEMDATA, 1, 0), 22);  // no strings: lParam is the data
  drawn.clear();
  SendMessage(lb, LB_SETCURSEL, 1, 0);
  // No update is asked for after the selection, so the requests must come from LB_SETCURSEL
  // itself.
  ASSERT_GE(drawn.size(), 2u);
  EXPECT_EQ(drawn.back(), (std::pair<UINT, UINT>{ODA_DRAWENTIRE, ODS_SELECTED}));
}

TEST_F(ControlsTest, MultipleAndExtendedSelection) {
  HWND multi = make("LISTBOX", WS_BORDER | LBS_MULTIPLESEL, 42, 10, 10, 120, 100);
  HWND ext = make("LISTBOX", WS_BORDER | LBS_EXTENDEDSEL, 43, 150, 10, 120, 100);
  for (HWND lb : {multi, ext})
    for (const char* s : {"a", "b", "c", "d"}) SendMessage(lb, LB_ADDSTRING, 0, PtrToLParam(s));
  // Gives a screen point inside an item. Within this test the name hides the scheduling function
  // at that other tests use.
  auto at = [](HWND lb, int index) {
    RECT r;
    SendMessage(lb, LB_GETITEMRECT, WPARAM(index), PtrToLParam(&r));
    POINT p{r.left + 3, (r.top + r.bottom) / 2};
    ClientToScreen(lb, &p);
    return p;
  };
  // In a multiple-selection list a click flips one item: 0 goes on and off again, which leaves 2
  // and 3.
  for (int i : {0, 2, 0, 3}) click(at(multi, i).x, at(multi, i).y);  // toggles
  // A plain click sets the anchor at 1, and the shifted click at 3 extends from there, selecting
  // 1, 2 and 3.
  click(at(ext, 1).x, at(ext, 1).y);
  keyDown(VK_SHIFT);
  click(at(ext, 3).x, at(ext, 3).y);
  keyUp(VK_SHIFT);
  runUntilIdle();
  int items[8] = {};
  EXPECT_EQ(SendMessage(multi, LB_GETSELCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessage(multi, LB_GETSELITEMS, 8, PtrToLParam(items)), 2);
  EXPECT_EQ(items[0], 2);
  EXPECT_EQ(items[1], 3);
  EXPECT_EQ(SendMessage(ext, LB_GETSELCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessage(ext, LB_GETSEL, 0, 0), 0);
  // An index of -1 in the low word applies the change to all items.
  SendMessage(ext, LB_SETSEL, FALSE, MAKELPARAM(WORD(-1), 0));
  EXPECT_EQ(SendMessage(ext, LB_GETSELCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessage(multi, LB_SETCURSEL, 1, 0), LB_ERR);  // single selection only
}

TEST_F(ControlsTest, ComboBoxDropsChoosesAndNotifies) {
  HWND cb = make("COMBOBOX", CBS_DROPDOWNLIST | CBS_SORT, 50, 10, 10, 120, 120);
  for (const char* s : {"pear", "apple", "fig"}) SendMessage(cb, CB_ADDSTRING, 0, PtrToLParam(s));
  // Sorted order is apple, fig, pear, so "f" is found at 1 and "pe" below at 2.
  EXPECT_EQ(SendMessage(cb, CB_FINDSTRING, WPARAM(-1), PtrToLParam("f")), 1);
  EXPECT_EQ(SendMessage(cb, CB_SELECTSTRING, WPARAM(-1), PtrToLParam("pe")), 2);
  EXPECT_EQ(text(cb), "pear");
  clickOn(cb);  // drops the list
  HWND list{};
  // The click is only queued so far; the search has to wait until it has dropped the list.
  callback([&] {
    // The dropped list is a top-level window and not a child of the combo box, so it is looked for
    // among the desktop's children. The visible one is taken, as a closed list may exist hidden.
    for (HWND top = GetWindow(GetDesktopWindow(), GW_CHILD); top; top = GetWindow(top, GW_HWNDNEXT)) {
      char name[16];
      GetClassName(top, name, sizeof name);
      if (std::string(name) == "LISTBOX" && IsWindowVisible(top)) list = top;
    }
    ASSERT_TRUE(list);
    RECT r;
    SendMessage(list, LB_GETITEMRECT, 0, PtrToLParam(&r));
    POINT p{r.left + 4, (r.top + r.bottom) / 2};
    ClientToScreen(list, &p);
    // Choosing the first item selects apple, closes the list and sends CBN_SELCHANGE last.
    click(p.x, p.y);
  });
  runUntilIdle();
  EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(text(cb), "apple");
  EXPECT_FALSE(IsWindowVisible(list));
  std::vector<WORD> codes = codesOf(50);
  EXPECT_NE(std::find(codes.begin(), codes.end(), CBN_DROPDOWN), codes.end());
  EXPECT_EQ(codes.back(), CBN_SELCHANGE);
  char t[16];
  EXPECT_EQ(SendMessage(cb, CB_GETLBTEXT, 2, PtrToLParam(t)), 4);
  EXPECT_STREQ(t, "pear");
  SendMessage(cb, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), CB_ERR);
}

// Templates give a drop-down combo box WS_VSCROLL (and now and then
// WS_BORDER) for its list: the face keeps its whole width and shows no bar.
TEST_F(ControlsTest, ComboBoxLeavesItsScrollBarAndBorderToItsList) {
  for (DWORD extra : {DWORD(WS_VSCROLL), DWORD(WS_VSCROLL | WS_BORDER), DWORD(WS_HSCROLL)}) {
    SCOPED_TRACE(extra);
    HWND cb = make("COMBOBOX", CBS_DROPDOWNLIST | extra, 51, 10, 10, 120, 120);
    RECT window, client;
    GetWindowRect(cb, &window);
    GetClientRect(cb, &client);
    // Client area and window are the same size, so neither a bar nor a border takes any room from
    // the face.
    EXPECT_EQ(client.right, window.right - window.left);
    EXPECT_EQ(client.bottom, window.bottom - window.top);
    EXPECT_EQ(GetWindowLong(cb, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL | WS_BORDER), 0);
    // Two pixels from the right edge is where a bar would lie; the hit test must still answer
    // client area there.
    POINT nearRight{window.right - 2, (window.top + window.bottom) / 2};
    EXPECT_EQ(SendMessage(cb, WM_NCHITTEST, 0, MAKELPARAM(nearRight.x, nearRight.y)), HTCLIENT);
    DestroyWindow(cb);
  }
}

TEST_F(ControlsTest, ScrollBarControlSendsEveryCode) {
  HWND bar = make("SCROLLBAR", SBS_HORZ, 60, 10, 10, 200, 16);
  SetScrollRange(bar, SB_CTL, 0, 100, FALSE);
  SetScrollPos(bar, SB_CTL, 50, TRUE);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 50);
  RECT r;
  GetWindowRect(bar, &r);
  int y = (r.top + r.bottom) / 2;
  click(r.left + 4, y);    // left arrow
  click(r.right - 4, y);   // right arrow
  // Thirty pixels from either end is past the 16 pixel arrow but short of the thumb, which stands
  // in the middle at position 50.
  click(r.left + 30, y);   // page left of the thumb
  click(r.right - 30, y);  // page right
  // The parent records the codes without moving the bar, so after four clicks the thumb is still
  // halfway between the arrows and can be grabbed there.
  int thumbX = (r.left + 16 + r.right - 16) / 2;
  mouseDown(thumbX, y);
  mouseMove(thumbX + 40, y);
  mouseUp(thumbX + 40, y);
  runUntilIdle();
  std::vector<WPARAM> codes;
  for (auto [code, pos] : scrolls) codes.push_back(code);
  EXPECT_EQ(codes, (std::vector<WPARAM>{SB_LINELEFT, SB_ENDSCROLL, SB_LINERIGHT, SB_ENDSCROLL, SB_PAGELEFT,
                                        SB_ENDSCROLL, SB_PAGERIGHT, SB_ENDSCROLL, SB_THUMBTRACK,
                                        SB_THUMBPOSITION, SB_ENDSCROLL}));
  // Entries 8 and 9 are the thumb track and the final thumb position. Dragging right raises the
  // value, and the release reports the value last tracked.
  EXPECT_GT(scrolls[8].second, 50);
  EXPECT_EQ(scrolls[8].second, scrolls[9].second);
}

TEST_F(ControlsTest, HoldingAnArrowRepeatsIt) {
  HWND bar = make("SCROLLBAR", SBS_VERT, 61, 10, 10, 16, 200);
  SetScrollRange(bar, SB_CTL, 0, 100, FALSE);
  RECT r;
  GetWindowRect(bar, &r);
  int x = (r.left + r.right) / 2;
  mouseDown(x, r.bottom - 4);
  DWORD release = now() + 1000;
  // Schedules the release one second ahead on the test's clock. runFor then passes that moment
  // while r and x are still alive for the lambda.
  at(release, [&] { mouseUp(x, r.bottom - 4); });
  runFor(1200);
  std::vector<WPARAM> codes;
  for (auto [code, pos] : scrolls) codes.push_back(code);
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.back(), SB_ENDSCROLL);
  long downs = std::count(codes.begin(), codes.end(), SB_LINEDOWN);
  // The bounds are loose so that the initial pause and the repeat rate may vary, but a single step
  // or a flood of steps fails.
  EXPECT_GE(downs, 5);   // the press, then repeats after the pause
  EXPECT_LE(downs, 20);  // no faster than the timer ticks
}

// The width of the arrow's ink in each row (column) of a button, from the top (left).
std::vector<int> arrowInk(HWND bar, bool vertical, RECT button) {
  HDC dc = GetDC(bar);
  std::vector<int> widths;
  const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
  const int n = vertical ? button.bottom - button.top : button.right - button.left;
  // Two pixels are skipped on each side, to keep the button's edge out of the count.
  for (int k = 2; k < n - 2; ++k) {
    int w = 0;
    for (int j = 2; j < (vertical ? button.right - button.left : button.bottom - button.top) - 2; ++j) {
      const int x = vertical ? button.left + j : button.left + k,
                y = vertical ? button.top + k : button.top + j;
      if (GetPixel(dc, x, y) == ink) ++w;
    }
    if (w) widths.push_back(w);
  }
  ReleaseDC(bar, dc);
  return widths;
}

TEST_F(ControlsTest, ScrollArrowsPointAwayFromTheThumb) {
  for (bool vertical : {true, false}) {
    HWND bar = vertical ? make("SCROLLBAR", SBS_VERT, 62, 10, 10, 16, 120)
                        : make("SCROLLBAR", SBS_HORZ, 63, 40, 10, 120, 16);
    const RECT up{0, 0, 16, 16};
    // The far button is the last 16 pixels of 120, so it starts at 104.
    const RECT down = vertical ? RECT{0, 104, 16, 120} : RECT{104, 0, 120, 16};
    UpdateWindow(bar);
    const std::vector<int> first = arrowInk(bar, vertical, up), last = arrowInk(bar, vertical, down);
    // With fewer than two widths, comparing the first with the last would say nothing.
    ASSERT_GE(first.size(), 2u);
    ASSERT_GE(last.size(), 2u);
    EXPECT_LT(first.front(), first.back()) << vertical;  // up / left: the point first
    EXPECT_GT(last.front(), last.back()) << vertical;    // down / right: the point last
    DestroyWindow(bar);
  }
}

TEST_F(ControlsTest, WindowScrollBarsAppearWithTheirRange) {
  EXPECT_FALSE(GetWindowLong(parent, GWL_STYLE) & WS_VSCROLL);
  RECT before, after;
  GetClientRect(parent, &before);
  SetScrollRange(parent, SB_VERT, 0, 20, TRUE);
  EXPECT_TRUE(GetWindowLong(parent, GWL_STYLE) & WS_VSCROLL);
  GetClientRect(parent, &after);
  EXPECT_EQ(after.right, before.right - GetSystemMetrics(SM_CXVSCROLL));
  // The result is the previous position, 0. The new one is cut to the end of the range, 20.
  EXPECT_EQ(SetScrollPos(parent, SB_VERT, 50, TRUE), 0);
  EXPECT_EQ(GetScrollPos(parent, SB_VERT), 20);  // kept within the range
  // An empty range takes the bar away again, along with its style bit.
  SetScrollRange(parent, SB_VERT, 0, 0, TRUE);
  EXPECT_FALSE(GetWindowLong(parent, GWL_STYLE) & WS_VSCROLL);
}

// A parent may destroy a control in its answer to a notification (an OK
// button closing its dialog); the control must not touch its state after.
TEST_F(ControlsTest, ControlDestroyedByItsParentsAnswerToANotification) {
  struct Case {
    const char* cls;
    DWORD style;
    WORD code;
    // A plain function pointer, which works because the lambdas in the table capture nothing.
    void (*act)(HWND);
  };
  const Case cases[] = {
      {"EDIT", WS_BORDER, EN_UPDATE, [](HWND c) { SendMessage(c, WM_CHAR, 'a', 0); }},
      {"EDIT", WS_BORDER, EN_SETFOCUS, [](HWND c) { SendMessage(c, WM_LBUTTONDOWN, 0, MAKELPARAM(4, 4)); }},
      {"LISTBOX", LBS_NOTIFY, LBN_SETFOCUS,
       [](HWND c) { SendMessage(c, WM_LBUTTONDOWN, 0, MAKELPARAM(4, 4)); }},
      {"LISTBOX", LBS_NOTIFY, LBN_SELCHANGE, [](HWND c) { SendMessage(c, WM_KEYDOWN, VK_DOWN, 0); }},
      {"COMBOBOX", CBS_DROPDOWNLIST, CBN_DROPDOWN, [](HWND c) { SendMessage(c, CB_SHOWDROPDOWN, TRUE, 0); }},
      {"COMBOBOX", CBS_DROPDOWNLIST, CBN_SETFOCUS,
       [](HWND c) { SendMessage(c, WM_LBUTTONDOWN, 0, MAKELPARAM(4, 4)); }},
      {"BUTTON", BS_PUSHBUTTON, BN_CLICKED,
       [](HWND c) {
         SendMessage(c, WM_KEYDOWN, VK_SPACE, 0);
         SendMessage(c, WM_KEYUP, VK_SPACE, 0);
       }},
      {"BUTTON", BS_AUTORADIOBUTTON, BN_CLICKED,
       [](HWND c) {
         SendMessage(c, WM_LBUTTONDOWN, 0, MAKELPARAM(4, 4));
         SendMessage(c, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + " on notification " + std::to_string(c.code));
    // Takes the focus back to the parent, so that the new control starts without it and the cases
    // waiting for a focus notification get one.
    SetFocus(parent);
    HWND control = make(c.cls, c.style, 90, 10, 10, 120, 60);
    // Zero marks the classes without items, for which the loop below sends nothing.
    UINT add = std::string(c.cls) == "LISTBOX"    ? LB_ADDSTRING
               : std::string(c.cls) == "COMBOBOX" ? CB_ADDSTRING
                                                  : 0;
    for (const char* item : {"one", "two"})
      if (add) SendMessage(control, add, 0, PtrToLParam(item));
    notes.clear();
    // Armed after creation and filling, so that the control is destroyed by the action under test
    // and not by its setup. It is disarmed right after the action, before the next case creates
    // its control.
    destroyOn = c.code;
    c.act(control);
    destroyOn = -1;
    EXPECT_FALSE(IsWindow(control));
    std::vector<WORD> codes = codesOf(90);
    // Shows that the window went because of the expected notification: it was really sent.
    EXPECT_NE(std::find(codes.begin(), codes.end(), c.code), codes.end());
  }
}

}  // namespace

namespace {

// Shared with ColourProc, which has no other way to reach the test's brush.
HBRUSH YellowBrush;

// WM_CTLCOLOR brings the device context in wParam and the kind of control in the high word of
// lParam. The brush returned fills the background, while SetBkColor covers the cells behind the
// text. The handle is returned in place of a truth value.
BOOL ColourProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CTLCOLOR && HIWORD(DWORD(lParam)) == CTLCOLOR_STATIC) {
    SetBkColor(HDC(wParam), RGB(255, 255, 0));
    return BOOL(YellowBrush.value);
  }
  if (message == WM_COMMAND && wParam == IDCANCEL) EndDialog(dlg, IDCANCEL);
  return message == WM_INITDIALOG;
}

TEST_F(ControlsTest, DialogProcedureColoursItsStaticsThroughCtlColor) {
  addResource("COLOURED", "DLG",
              "size 100 40\nSTATIC 5 \"\" 10 10 40 10 SS_LEFT\nBUTTON 2 \"Cancel\" 50 20 40 14\n");
  YellowBrush = CreateSolidBrush(RGB(255, 255, 0));
  COLORREF inside = 0;
  // Queued before the dialog exists: DialogBox does not return until the dialog ends, so the look
  // has to happen inside its message loop.
  callback([&] {
    HWND dlg = FindWindow("#32770", nullptr);
    HWND label = GetDlgItem(dlg, 5);
    HDC dc = GetDC(label);
    // The label has no text, so a pixel near its corner shows plain background.
    inside = GetPixel(dc, 2, 2);
    ReleaseDC(label, dc);
  });
  // Also queued ahead. It reaches ColourProc as IDCANCEL and ends the dialog; without it DialogBox
  // would keep waiting.
  key(VK_ESCAPE);
  EXPECT_EQ(DialogBox(HINSTANCE(), "COLOURED", parent, ColourProc), IDCANCEL);
  EXPECT_EQ(inside, RGB(255, 255, 0));
  DeleteObject(YellowBrush);
}

TEST_F(ControlsTest, SetFontReachesTheControl) {
  HWND e = make("EDIT", WS_BORDER, 70, 10, 10, 100, 20, "x");
  // An edit that was given no font answers with the system font, not with null.
  EXPECT_EQ(HFONT(WORD(SendMessage(e, WM_GETFONT, 0, 0))), handle_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  HFONT font = handle_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
  SendMessage(e, WM_SETFONT, font.value, TRUE);
  EXPECT_EQ(HFONT(WORD(SendMessage(e, WM_GETFONT, 0, 0))), font);
}

}  // namespace

namespace {

// Leaves colours alone, so the dialog shows its default background.
BOOL CancelProc(HWND dlg, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && wParam == IDCANCEL) EndDialog(dlg, IDCANCEL);
  return message == WM_INITDIALOG;
}

// A group box draws its frame and label only: inside it the dialog's own
// background shows, whether the dialog opened over other pixels or a window
// above it went away.
TEST_F(ControlsTest, InsideAGroupBoxTheDialogsBackgroundShows) {
  addResource("GROUPED", "DLG",
              "size 160 100\nposition 10 10\nBUTTON 5 \"Size\" 10 10 140 60 BS_GROUPBOX\n"
              "BUTTON 2 \"Cancel\" 60 80 40 14\n");
  // Black on the owner where the dialog is going to stand.
  HDC dc = GetDC(parent);
  RECT all{0, 0, 500, 400};
  // Any part of the dialog left unpainted would let this black show through.
  FillRect(dc, &all, handle_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(parent, dc);
  // Reads through the screen's device context, so it gets what is really visible at that point,
  // whichever window drew it.
  auto screenPixel = [](HWND w, int x, int y) {
    POINT p{x, y};
    ClientToScreen(w, &p);
    HDC screen = GetDC(HWND());
    COLORREF c = GetPixel(screen, p.x, p.y);
    ReleaseDC(HWND(), screen);
    return c;
  };
  std::vector<COLORREF> inside, outside;
  auto look = [&] {
    HWND dlg = FindWindow("#32770", nullptr);
    RECT box;
    GetClientRect(GetDlgItem(dlg, 5), &box);
    // Compares the middle of the group box with a corner of the dialog that lies outside it.
    inside.push_back(screenPixel(GetDlgItem(dlg, 5), box.right / 2, box.bottom / 2));
    outside.push_back(screenPixel(dlg, 2, 2));
  };
  // The queue now runs in this order: a look at the fresh dialog, the covering and uncovering, a
  // second look, and Escape to end it.
  callback(look);
  callback([&] {
    // A black popup over the dialog, gone again.
    HWND dlg = FindWindow("#32770", nullptr);
    RECT r;
    GetWindowRect(dlg, &r);
    // The cover has the dialog's exact size, so destroying it exposes the whole dialog, the inside
    // of the group box included.
    HWND cover = CreateWindow("STATIC", "", WS_POPUP | WS_VISIBLE | WS_BORDER | SS_BLACKRECT, r.left, r.top,
                              r.right - r.left, r.bottom - r.top, HWND(), HMENU(), HINSTANCE(), nullptr);
    UpdateWindow(cover);
    DestroyWindow(cover);
  });
  callback(look);
  key(VK_ESCAPE);
  EXPECT_EQ(DialogBox(HINSTANCE(), "GROUPED", parent, CancelProc), IDCANCEL);
  // Both looks must have run before their results are indexed.
  ASSERT_EQ(inside.size(), 2u);
  // Without this, a dialog that had painted nothing would pass, black matching black.
  EXPECT_NE(outside[0], RGB(0, 0, 0));
  for (size_t i = 0; i < inside.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(inside[i], outside[i]);
  }
}

}  // namespace
