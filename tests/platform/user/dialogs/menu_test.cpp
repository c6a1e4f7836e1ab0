// Menus: the bar, popups and keys; greying, checking and enabling; the
// system menu; accelerators and the greyed-popup rule.
#include "dialog_fixture.h"

namespace {

using namespace w16::automation;

// A raw string, so \b and \t reach the menu resource as a backslash and a letter. The tests count
// positions from it: File is 0, Edit 1 and Help 2 on the bar, and Scroll is position 2 inside
// Edit.
const char* Bar = R"(
popup "&File"
  item "&New..." 101
  separator
  item "&Quit" 109
end
popup "&Edit"
  item "&Undo\bALT+ESC" 111 grayed
  item "&Paste\bSHIFT+INS" 114
  popup "&Scroll"
    item "&up\tCTRL+UP" 145
    item "&down\tCTRL+DOWN" 146
  end
end
item "\b&Help" 185
)";

// The ids repeat ids in Bar, which ties each key to a menu item whose grey state can then block
// it. Here \n is a true line break, one accelerator to a line.
const char* Keys = "ctrl+UP 145\nshift+INSERT 114\nalt+ESCAPE 111\nF1 185\n";

// Commands and menu messages go to separate lists, so their order relative to each other is not
// kept.
struct Seen {
  std::vector<std::pair<UINT, WPARAM>> commands;  // message, id
  std::vector<UINT> order;                        // menu messages in order
  std::vector<std::pair<WPARAM, LPARAM>> selects;
};
// A window procedure gets no fixture pointer, so it reaches the current test's record through this
// global. While it is null, messages pass by unrecorded.
Seen* Recording = nullptr;

LRESULT MenuOwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (Recording) {
    switch (message) {
      case WM_COMMAND:
      case WM_SYSCOMMAND:
        // System commands from 0xF000 up, such as SC_KEYMENU, are left out so that opening a menu
        // adds no entry; SC_CLOSE is the exception. An item added by a program passes: 169 is
        // 0x00A9, far below that range.
        if (message == WM_COMMAND || (wParam & 0xF000) != 0xF000 || wParam == SC_CLOSE)
          Recording->commands.push_back({message, wParam});
        // Returning here keeps DefWindowProc from closing the window, so a test can see the
        // command and still use the window.
        if (message == WM_SYSCOMMAND && wParam == SC_CLOSE) return 0;
        break;
      case WM_INITMENU:
      case WM_INITMENUPOPUP:
        Recording->order.push_back(message);
        break;
      case WM_MENUSELECT:
        Recording->order.push_back(message);
        Recording->selects.push_back({wParam, lParam});
        break;
      default:
        break;
    }
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class MenuTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    addResource("TESTMENU", "MNU", Bar);
    addResource("TESTKEYS", "ACC", Keys);
    WNDCLASS wc{};
    wc.lpfnWndProc = MenuOwnerProc;
    wc.lpszClassName = "MenuOwner";
    wc.lpszMenuName = "TESTMENU";
    wc.hbrBackground = HBRUSH(WORD(COLOR_WINDOW + 1));
    RegisterClass(&wc);
    window = CreateWindow("MenuOwner", "Menus", WS_OVERLAPPEDWINDOW, 40, 40, 480, 320, HWND(), HMENU(),
                          HINSTANCE(), nullptr);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    menu = GetMenu(window);
    // Set last, so creating and showing the window leaves the record empty.
    Recording = &seen;
  }
  void TearDown() override {
    // Cleared before the base class tears down, so later messages cannot reach a record that is
    // about to go.
    Recording = nullptr;
    DialogTest::TearDown();
  }

  // The screen point of a bar item's middle.
  POINT barItem(int index) {
    RECT wr;
    GetWindowRect(window, &wr);
    RECT client;
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    // The bar lies directly above the client area, so half a bar height up from the client's top
    // is its middle line.
    int y = origin.y - GetSystemMetrics(SM_CYMENU) / 2;
    char text[64];
    int x = wr.left + GetSystemMetrics(SM_CXFRAME);
    for (int i = 0; i < index; ++i) {
      GetMenuString(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
      // An item is as wide as its text plus 16. If the frame ends at x 44 and File is 24 wide,
      // Edit starts at 84; with Edit 26 wide, its middle is 84 + 42 / 2 = 105.
      x += textWidth(text) + 16;
    }
    GetMenuString(menu, UINT(index), text, sizeof text, MF_BYPOSITION);
    return POINT{x + (textWidth(text) + 16) / 2, y};
  }
  // Measures the label without its & marks, which take no width on the screen: "&File" counts as
  // "File". The low word of GetTextExtent is the width, the high word the height.
  static int textWidth(const char* text) {
    std::string shown;
    for (const char* p = text; *p; ++p)
      if (*p != '&') shown += *p;
    HDC dc = GetDC(HWND());
    int w = LOWORD(GetTextExtent(dc, shown.c_str(), int(shown.size())));
    ReleaseDC(HWND(), dc);
    return w;
  }

  // Presses and translates a key through the accelerator table.
  void accelerate(int vk, int modifiers) {
    HACCEL table = LoadAccelerators(HINSTANCE(), "TESTKEYS");
    ASSERT_TRUE(table);
    key(vk, modifiers);
    MSG msg;
    // pending() is asked first because GetMessage waits on an empty queue. A message that
    // TranslateAccelerator takes is not dispatched as well, or the key would act twice.
    while (pending() && GetMessage(&msg, HWND(), 0, 0))
      if (!TranslateAccelerator(window, table, &msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
    runUntilIdle();
  }

  HWND window;
  HMENU menu;
  Seen seen;
};

TEST_F(MenuTest, LoadedFromTheClassWithPopupsAndSubPopups) {
  ASSERT_TRUE(menu);
  EXPECT_EQ(GetMenuItemCount(menu), 3);
  HMENU edit = GetSubMenu(menu, 1);
  ASSERT_TRUE(edit);
  EXPECT_EQ(GetMenuItemID(edit, 0), 111u);
  EXPECT_EQ(GetMenuItemID(edit, 2), UINT(-1));  // a sub-popup
  EXPECT_EQ(GetMenuItemID(GetSubMenu(edit, 2), 1), 146u);
  EXPECT_EQ(GetMenuState(edit, 111, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  EXPECT_EQ(GetMenuState(GetSubMenu(menu, 0), 1, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
}

TEST_F(MenuTest, GreyCheckAndEnableByCommandAndByPosition) {
  HMENU file = GetSubMenu(menu, 0);
  // EnableMenuItem returns the state before the call, hence enabled here and greyed from the call
  // through File below. The search by id goes from the bar down into its popups.
  EXPECT_EQ(EnableMenuItem(menu, 101, MF_BYCOMMAND | MF_GRAYED), int(MF_ENABLED));
  EXPECT_EQ(GetMenuState(menu, 101, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  EXPECT_EQ(EnableMenuItem(file, 0, MF_BYPOSITION | MF_ENABLED), int(MF_GRAYED));
  EXPECT_EQ(CheckMenuItem(menu, 146, MF_BYCOMMAND | MF_CHECKED),
            int(MF_UNCHECKED));  // found inside the sub-popup
  EXPECT_EQ(GetMenuState(menu, 146, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  EXPECT_EQ(CheckMenuItem(menu, 999, MF_BYCOMMAND | MF_CHECKED), -1);
  EXPECT_EQ(EnableMenuItem(menu, 1, MF_BYPOSITION | MF_GRAYED), int(MF_ENABLED));  // the Edit popup itself
  EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION) & (MF_GRAYED | MF_POPUP), MF_GRAYED | MF_POPUP);
  AppendMenu(file, MF_STRING, 120, "&Extra");
  InsertMenu(file, 0, MF_BYPOSITION | MF_STRING, 119, "&First");
  // File now runs First, New, separator, Quit, Extra. Changing item 120 in place keeps it last, so
  // the item at 5 - 1 has id 121.
  ModifyMenu(file, 120, MF_BYCOMMAND | MF_STRING, 121, "&Changed");
  char text[32];
  GetMenuString(file, 0, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "&First");
  EXPECT_EQ(GetMenuItemID(file, GetMenuItemCount(file) - 1), 121u);
  DrawMenuBar(window);
}

TEST_F(MenuTest, AGreyedPopupSwallowsItsAccelerators) {
  accelerate(VK_UP, Ctrl);
  EXPECT_EQ(seen.commands, (std::vector<std::pair<UINT, WPARAM>>{{WM_COMMAND, 145}}));
  seen.commands.clear();
  accelerate(VK_ESCAPE, Alt);  // Undo is greyed
  EXPECT_TRUE(seen.commands.empty());
  // This greys Edit itself, not the items in it. Ctrl+Up worked above through an enabled item two
  // levels down and must now be dropped.
  EnableMenuItem(menu, 1, MF_BYPOSITION | MF_GRAYED);
  accelerate(VK_UP, Ctrl);
  accelerate(VK_INSERT, Shift);
  EXPECT_TRUE(seen.commands.empty());
  accelerate(VK_F1, None);  // Help is not in the greyed popup
  EXPECT_EQ(seen.commands, (std::vector<std::pair<UINT, WPARAM>>{{WM_COMMAND, 185}}));
  // Opening the menu was announced, so the program could update it first.
  EXPECT_NE(std::find(seen.order.begin(), seen.order.end(), WM_INITMENU), seen.order.end());
}

TEST_F(MenuTest, MouseOpensAPopupAndChoosesAnItem) {
  POINT file = barItem(0);
  click(file.x, file.y);
  // Queued behind the click, so it runs inside the open menu's own loop, where the second click
  // has to land.
  callback([&] {
    RECT wr;
    GetWindowRect(window, &wr);
    // the popup hangs below the bar item; its third item (after a separator) is Quit
    int itemHeight = 0;
    HDC dc = GetDC(HWND());
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    ReleaseDC(HWND(), dc);
    itemHeight = tm.tmHeight + 4;
    // Down from the bar's middle: half a bar, 1 for the border, the New item, 8 for the separator
    // and half of Quit. With a bar of 18 and a text height of 16 that is 9 + 1 + 20 + 8 + 10 = 48.
    POINT quit{file.x, file.y + GetSystemMetrics(SM_CYMENU) / 2 + 1 + itemHeight + 8 + itemHeight / 2};
    click(quit.x, quit.y);
  });
  runUntilIdle();
  EXPECT_EQ(seen.commands, (std::vector<std::pair<UINT, WPARAM>>{{WM_COMMAND, 109}}));
  ASSERT_GE(seen.order.size(), 3u);
  EXPECT_EQ(seen.order[0], WM_INITMENU);
  EXPECT_EQ(seen.order[1], WM_MENUSELECT);
  EXPECT_EQ(seen.order[2], WM_INITMENUPOPUP);
  // Flags of 0xFFFF with a zero menu handle are how WM_MENUSELECT announces that the menu has
  // closed.
  EXPECT_EQ(seen.selects.back(), (std::pair<WPARAM, LPARAM>{0, MAKELPARAM(0xFFFF, 0)}));
}

TEST_F(MenuTest, KeysWalkTheBarPopupsAndSubPopups) {
  key('E', Alt);  // opens Edit with Undo selected
  key(VK_DOWN);   // Paste
  key(VK_DOWN);   // Scroll
  key(VK_RIGHT);  // into the sub-popup: up
  key(VK_DOWN);   // down
  key(VK_RETURN);
  runUntilIdle();
  EXPECT_EQ(seen.commands, (std::vector<std::pair<UINT, WPARAM>>{{WM_COMMAND, 146}}));
  seen.commands.clear();
  // With no letter in between, Alt selects the bar but opens no popup, so two steps right go from
  // File over Edit to Help.
  keyDown(VK_MENU);
  keyUp(VK_MENU);  // the bar: File selected
  key(VK_RIGHT);
  key(VK_RIGHT);  // the Help item at the right end
  key(VK_RETURN);
  runUntilIdle();
  EXPECT_EQ(seen.commands, (std::vector<std::pair<UINT, WPARAM>>{{WM_COMMAND, 185}}));
  seen.commands.clear();
  key('F', Alt);
  key(VK_ESCAPE);  // closes the popup, the bar stays
  key(VK_ESCAPE);  // leaves the menu
  runUntilIdle();
  EXPECT_TRUE(seen.commands.empty());
  EXPECT_EQ(seen.selects.back(), (std::pair<WPARAM, LPARAM>{0, MAKELPARAM(0xFFFF, 0)}));
}

TEST_F(MenuTest, EveryLetterIsAMnemonic) {
  AppendMenu(menu, MF_STRING, 107, "&Save");
  // Lower-case s is 0x73, the same number as VK_F4. A typed character must be told from a key
  // code, or Alt+S would be taken for Alt+F4.
  key('S', Alt);  // its character code is also a function key's
  runUntilIdle();
  EXPECT_EQ(seen.commands, (std::vector<std::pair<UINT, WPARAM>>{{WM_COMMAND, 107}}));
  seen.commands.clear();
  key(VK_F4, Alt);  // that key closes, and chooses no item
  runUntilIdle();
  EXPECT_EQ(seen.commands, (std::vector<std::pair<UINT, WPARAM>>{{WM_SYSCOMMAND, SC_CLOSE}}));
}

TEST_F(MenuTest, GreyedItemsAndPopupsCannotBeChosen) {
  EnableMenuItem(menu, 0, MF_BYPOSITION | MF_GRAYED);
  key('F', Alt);  // the greyed File popup does not open
  key(VK_RETURN);
  key(VK_ESCAPE);
  key('E', Alt);
  key(VK_RETURN);  // Undo is greyed: nothing
  key(VK_ESCAPE);
  key(VK_ESCAPE);
  runUntilIdle();
  EXPECT_TRUE(seen.commands.empty());
}

TEST_F(MenuTest, SystemMenuHasTheStandardItems) {
  HMENU system = GetSystemMenu(window, FALSE);
  ASSERT_TRUE(system);
  std::vector<UINT> ids;
  for (int i = 0; i < GetMenuItemCount(system); ++i)
    if (!(GetMenuState(system, UINT(i), MF_BYPOSITION) & MF_SEPARATOR))
      ids.push_back(GetMenuItemID(system, i));
  EXPECT_EQ(ids, (std::vector<UINT>{SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE,
                                    SC_TASKLIST}));
  EXPECT_EQ(GetMenuState(system, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  AppendMenu(system, MF_STRING, 169, "Run Animation...");
  key(VK_SPACE, Alt);  // opens the system menu
  key(VK_UP);          // wraps to the last item
  key(VK_RETURN);
  runUntilIdle();
  EXPECT_EQ(seen.commands, (std::vector<std::pair<UINT, WPARAM>>{{WM_SYSCOMMAND, 169}}));
  // TRUE puts the standard menu back and returns null, so the handle has to be fetched again.
  EXPECT_EQ(GetSystemMenu(window, TRUE), HMENU());
  EXPECT_NE(GetSystemMenu(window, FALSE), HMENU());
}

TEST_F(MenuTest, AClickOnAnIconOpensItsSystemMenu) {
  ShowWindow(window, SW_MINIMIZE);
  RECT icon;
  GetWindowRect(window, &icon);
  // Drops what minimizing may have recorded, so that the front entry belongs to the click.
  seen.order.clear();
  click((icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2);
  // The menu is open at once: Escape leaves it.
  key(VK_ESCAPE);
  runUntilIdle();
  ASSERT_FALSE(seen.selects.empty());
  EXPECT_EQ(seen.order.front(), WM_INITMENU);
  EXPECT_EQ(HIWORD(DWORD(seen.selects.front().second)), GetSystemMenu(window, FALSE).value);
  EXPECT_TRUE(seen.commands.empty());
}

TEST_F(MenuTest, AltAfterAMnemonicInADialogOpensNoMenu) {
  addResource("MNEMO", "DLG",
              "size 100 40\nBUTTON 7 \"&Go\" 5 5 40 14 WS_TABSTOP\nBUTTON 2 \"Cancel\" 50 5 40 14\n");
  DialogScript::handler = [](HWND dlg, UINT message, WPARAM wParam, LPARAM) -> BOOL {
    if (message == WM_COMMAND && (wParam == 7 || wParam == IDCANCEL)) EndDialog(dlg, wParam);
    return message == WM_INITDIALOG;
  };
  key(VK_TAB);
  key('G', Alt);
  EXPECT_EQ(DialogBox(HINSTANCE(), "MNEMO", window, DialogScript::CALLBACK_PROC), 7);
  runUntilIdle();
}

TEST_F(MenuTest, TrackPopupMenuSendsTheChosenCommand) {
  HMENU popup = CreatePopupMenu();
  AppendMenu(popup, MF_STRING, 501, "&One");
  AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
  AppendMenu(popup, MF_STRING, 502, "&Two");
  // Queued first because TrackPopupMenu does not return until the menu closes. Its result tells
  // success, not the choice, which arrives as WM_COMMAND.
  key(VK_DOWN);
  key(VK_DOWN);  // skips the separator
  key(VK_RETURN);
  EXPECT_TRUE(TrackPopupMenu(popup, TPM_LEFTALIGN, 100, 100, 0, window, nullptr));
  runUntilIdle();
  EXPECT_EQ(seen.commands, (std::vector<std::pair<UINT, WPARAM>>{{WM_COMMAND, 502}}));
  EXPECT_TRUE(DestroyMenu(popup));
  EXPECT_FALSE(DestroyMenu(popup));
}

}  // namespace
