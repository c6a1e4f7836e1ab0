// The system menu as the classic desktop has it: its items, the box shown
// inverted while it is open, an icon's menu at once and above the icon, and
// the Task List behind "Switch To..." and Ctrl+Esc.
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "gdi/gdi_internal.h"

namespace {

using namespace w16::automation;

class SystemMenu : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hIcon = LoadIcon(HINSTANCE(), IDI_APPLICATION);
    wc.hbrBackground = HBRUSH(WORD(COLOR_WINDOW + 1));
    wc.lpszClassName = "Plain";
    RegisterClass(&wc);
  }
  static HWND make(const char* title, DWORD style, int x, int y, int w = 300, int h = 200,
                   HWND parent = HWND()) {
    HWND hwnd =
        CreateWindow("Plain", title, style | WS_VISIBLE, x, y, w, h, parent, HMENU(), HINSTANCE(), nullptr);
    UpdateWindow(hwnd);
    return hwnd;
  }
  // Each item as its text ("-" for a separator), "(grey)" after a greyed one.
  static std::vector<std::string> items(HMENU menu) {
    std::vector<std::string> list;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      UINT state = GetMenuState(menu, UINT(i), MF_BYPOSITION);
      if (state & MF_SEPARATOR) {
        list.push_back("-");
        continue;
      }
      char text[64] = {};
      GetMenuString(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
      list.push_back(std::string(text) + (state & MF_GRAYED ? " (grey)" : ""));
    }
    return list;
  }
  static BYTE pixel(int x, int y) { return w16::gdi::screen().row(y)[x]; }
  // The open popup menu's window, if any.
  static HWND popupMenu() {
    HWND found;
    EnumWindows(
        [](HWND h, LPARAM found) {
          char name[16] = {};
          GetClassName(h, name, sizeof name);
          if (std::string(name) == "#32768" && IsWindowVisible(h)) *LParamToPtr<HWND>(found) = h;
          return TRUE;
        },
        PtrToLParam(&found));
    return found;
  }
};

TEST_F(SystemMenu, TopLevelAndDocumentWindowsHaveTheClassicItems) {
  HWND top = make("Top", WS_OVERLAPPEDWINDOW, 40, 40);
  EXPECT_EQ(items(GetSystemMenu(top, FALSE)),
            (std::vector<std::string>{"&Restore (grey)", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "-",
                                      "&Close\tAlt+F4", "-", "S&witch To...\tCtrl+Esc"}));
  HWND child = make("Document", WS_CHILD | WS_OVERLAPPEDWINDOW, 10, 10, 120, 80, top);
  EXPECT_EQ(items(GetSystemMenu(child, FALSE)),
            (std::vector<std::string>{"&Restore (grey)", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "-",
                                      "&Close\tCtrl+F4", "-", "Nex&t Window\tCtrl+F6", "&Previous Window"}));
  // Greying items a top-level window does not have is harmless.
  EXPECT_EQ(EnableMenuItem(GetSystemMenu(top, FALSE), SC_NEXTWINDOW, MF_BYCOMMAND | MF_GRAYED), UINT(-1));
  EXPECT_EQ(GetMenuItemCount(GetSystemMenu(top, FALSE)), 9);
}

TEST_F(SystemMenu, ADestroyedWindowsCopyGoesWithIt) {
  // More windows than there are menu handles, one after another, as a player
  // that runs from sequence to sequence makes them: each one's copy must go
  // with it, or the menus run out (and the next one crashed).
  for (int i = 0; i < 5000; ++i) {
    HWND hwnd = CreateWindow("Plain", "Passing", WS_OVERLAPPEDWINDOW, 0, 0, 100, 80, HWND(), HMENU(), HINSTANCE(),
                             nullptr);
    ASSERT_TRUE(GetSystemMenu(hwnd, FALSE)) << "window " << i;
    DestroyWindow(hwnd);
  }
  HWND last = make("Last", WS_POPUP | WS_CAPTION | WS_SYSMENU, 40, 40);
  EXPECT_EQ(items(GetSystemMenu(last, FALSE)),
            (std::vector<std::string>{"&Restore (grey)", "&Move", "&Size (grey)", "Mi&nimize (grey)",
                                      "Ma&ximize (grey)", "-", "&Close\tAlt+F4", "-", "S&witch To...\tCtrl+Esc"}));
}

TEST_F(SystemMenu, TheBoxIsInvertedWhileItsMenuIsOpen) {
  HWND w = make("Boxed", WS_OVERLAPPEDWINDOW, 100, 100);
  runUntilIdle();
  RECT wr;
  GetWindowRect(w, &wr);
  const int f = GetSystemMetrics(SM_CXFRAME), box = GetSystemMetrics(SM_CXSIZE);
  // A point of the box's face and one of its bar.
  const POINT face{wr.left + f + 1, wr.top + f + 1}, bar{wr.left + f + box / 2, wr.top + f + box / 2 - 1};
  const BYTE faceBefore = pixel(face.x, face.y), barBefore = pixel(bar.x, bar.y);
  BYTE faceOpen = faceBefore, barOpen = barBefore;
  key(VK_SPACE, Alt);
  callback([&] {
    faceOpen = pixel(face.x, face.y);
    barOpen = pixel(bar.x, bar.y);
    key(VK_ESCAPE);
  });
  runUntilIdle();
  const BYTE mask = BYTE((1 << w16::gdi::screen().bitsPixel) - 1);
  EXPECT_EQ(faceOpen, BYTE(~faceBefore & mask));
  EXPECT_EQ(barOpen, BYTE(~barBefore & mask));
  EXPECT_EQ(pixel(face.x, face.y), faceBefore);
  EXPECT_EQ(pixel(bar.x, bar.y), barBefore);
}

TEST_F(SystemMenu, ADoubleClickOnTheBoxClosesTheWindow) {
  HWND w = make("Closing", WS_OVERLAPPEDWINDOW, 100, 100);
  runUntilIdle();
  RECT wr;
  GetWindowRect(w, &wr);
  const int f = GetSystemMetrics(SM_CXFRAME);
  doubleClick(wr.left + f + 5, wr.top + f + 5);  // the first click opens the menu, the second closes all
  runUntilIdle();
  EXPECT_FALSE(IsWindow(w));
  EXPECT_FALSE(popupMenu());
}

TEST_F(SystemMenu, AClickOnAnIconOpensItsMenuAtOnceAboveIt) {
  HWND w = make("Iconic", WS_OVERLAPPEDWINDOW, 100, 100);
  ShowWindow(w, SW_MINIMIZE);
  runUntilIdle();
  RECT icon;
  GetWindowRect(w, &icon);
  RECT menu{};
  bool open = false;
  const DWORD clicked = now();
  DWORD openedAfter = 0;
  click((icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2);
  callback([&] {
    HWND popup = popupMenu();
    open = bool(popup);
    openedAfter = now() - clicked;
    if (popup) GetWindowRect(popup, &menu);
    key(VK_ESCAPE);
  });
  runUntilIdle();
  ASSERT_TRUE(open);
  EXPECT_LT(openedAfter, GetDoubleClickTime());
  EXPECT_LE(menu.bottom, icon.top);  // the icon stays in sight
  EXPECT_TRUE(IsIconic(w));

  doubleClick((icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2);
  runUntilIdle();
  EXPECT_FALSE(IsIconic(w));
  EXPECT_FALSE(popupMenu());
}

TEST_F(SystemMenu, SwitchToAndCtrlEscOpenTheTaskList) {
  HWND first = make("First", WS_OVERLAPPEDWINDOW, 40, 40);
  HWND second = make("Second", WS_OVERLAPPEDWINDOW, 200, 200);
  ShowWindow(first, SW_MINIMIZE);
  runUntilIdle();
  ASSERT_EQ(GetActiveWindow(), second);
  std::vector<std::string> names;
  std::string caption;
  auto readList = [&] {
    HWND dialog = GetActiveWindow();
    char text[64] = {};
    GetWindowText(dialog, text, sizeof text);
    caption = text;
    HWND list = GetDlgItem(dialog, 100);
    names.clear();
    for (int i = 0; i < int(SendMessage(list, LB_GETCOUNT, 0, 0)); ++i) {
      SendMessage(list, LB_GETTEXT, WPARAM(i), PtrToLParam(text));
      names.push_back(text);
    }
  };
  // From the menu: Alt+Space, W; then the icon's window chosen and switched to.
  key(VK_SPACE, Alt);
  key('W');
  callback([&] {
    readList();
    key(VK_DOWN);
    key(VK_RETURN);
  });
  runUntilIdle();
  EXPECT_EQ(caption, "Task List");
  EXPECT_EQ(names, (std::vector<std::string>{"Second", "First"}));
  EXPECT_EQ(GetActiveWindow(), first);
  EXPECT_FALSE(IsIconic(first));

  // Ctrl+Esc, then Tile: the two side by side; Escape would have left them.
  key(VK_ESCAPE, Ctrl);
  callback([&] {
    readList();
    clickOn(GetDlgItem(GetActiveWindow(), 103));
  });
  runUntilIdle();
  EXPECT_EQ(names, (std::vector<std::string>{"First", "Second"}));
  RECT a, b;
  GetWindowRect(first, &a);
  GetWindowRect(second, &b);
  EXPECT_TRUE(a.right <= b.left || b.right <= a.left)
      << a.left << " " << a.right << " " << b.left << " " << b.right;
}

TEST_F(SystemMenu, TaskListEndsTasksCascadesAndArrangesIcons) {
  HWND a = make("A", WS_OVERLAPPEDWINDOW, 300, 300);
  HWND b = make("B", WS_OVERLAPPEDWINDOW, 320, 320);
  HWND c = make("C", WS_OVERLAPPEDWINDOW, 340, 340);
  ShowWindow(c, SW_MINIMIZE);
  SetWindowPos(c, HWND(), 500, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);  // an icon dragged away
  runUntilIdle();
  auto press = [](int id) {
    key(VK_ESCAPE, Ctrl);
    callback([id] { clickOn(GetDlgItem(GetActiveWindow(), id)); });
    runUntilIdle();
  };
  press(104);  // Arrange Icons: back on the row at the bottom
  RECT icon;
  GetWindowRect(c, &icon);
  EXPECT_GT(icon.top, GetSystemMetrics(SM_CYSCREEN) - GetSystemMetrics(SM_CYICONSPACING) - 20);
  EXPECT_LT(icon.left, GetSystemMetrics(SM_CXICONSPACING));

  press(102);  // Cascade: each a caption lower and to the right, the front one last
  RECT ra, rb;
  GetWindowRect(a, &ra);
  GetWindowRect(b, &rb);
  EXPECT_EQ(ra.top - rb.top, ra.left - rb.left);
  EXPECT_NE(ra.top, rb.top);

  // End Task on A, chosen by its name.
  key(VK_ESCAPE, Ctrl);
  callback([] {
    HWND list = GetDlgItem(GetActiveWindow(), 100);
    char text[16] = {};
    for (int i = 0; i < int(SendMessage(list, LB_GETCOUNT, 0, 0)); ++i) {
      SendMessage(list, LB_GETTEXT, WPARAM(i), PtrToLParam(text));
      if (std::string(text) == "A") SendMessage(list, LB_SETCURSEL, WPARAM(i), 0);
    }
    clickOn(GetDlgItem(GetActiveWindow(), 101));
  });
  runUntilIdle();
  EXPECT_FALSE(IsWindow(a));
  EXPECT_TRUE(IsWindow(b));
}

}  // namespace
