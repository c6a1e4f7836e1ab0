// Tracking menus: the bar, popups and sub-popups, the system menu and
// TrackPopupMenu, by mouse and by keys, with the classic notifications.
#include <cctype>
#include <optional>

#include "user/menu_internal.h"
#include "user/nonclient_paint.h"

namespace w16::user {

namespace {

// Tracks one menu session at a time. An entry function puts a MenuTracker on its stack, opens or
// highlights the first menu and calls run(), whose modal loop feeds mouse() and key(). Both work
// through selectBar, selectItem, openSubmenu and choose, which change the stack of popups and
// notify the owner. A choice is only recorded, and finish() posts it once the popups are closed.
// Negative bar positions are special: this one is the system box, and -1 means nothing is
// selected.
constexpr int SystemBox = -2;  // the bar position of the system menu

struct OpenPopup {
  HMENU menu;
  HWND window;
  int selected = -1;
};

class MenuTracker;
// Set for the life of a tracker. The entry functions refuse to start while it is set, and the
// popup window procedure finds its menu through it.
MenuTracker* Active = nullptr;

RECT windowRectOf(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

class MenuTracker {
 public:
  MenuTracker(HWND owner, HMENU bar) : owner_(owner), bar_(bar) { Active = this; }
  ~MenuTracker() {
    closeFrom(0);
    Active = nullptr;
  }

  // The pointer goes into popups_, so it is good only until the next popup opens or closes.
  const OpenPopup* popupOf(HWND window) const {
    for (const OpenPopup& p : popups_)
      if (p.window == window) return &p;
    return nullptr;
  }

  void initMenu(HMENU menu) { SendMessage(owner_, WM_INITMENU, menu.value, 0); }

  // Opens a popup below or beside a screen rectangle.
  void open(HMENU menu, POINT at, int indexInParent, bool system) {
    // A dead or null menu opens nothing, so callers look at popups_ afterwards instead of assuming
    // a new level.
    if (!menuFromHandle(menu)) return;
    // Sent before measuring, because the owner may add, remove or grey items in answer and the
    // window must fit the result.
    SendMessage(owner_, WM_INITMENUPOPUP, menu.value, MAKELPARAM(WORD(indexInParent), system ? 1 : 0));
    SIZE size = popupSize(menu);
    // Keeps the popup on the screen. On a 640 pixel wide screen a 150 pixel popup asked for at 600
    // moves to 490. The outer max comes last, so a popup wider than the screen starts at 0.
    at.x = std::max(0, std::min(at.x, GetSystemMetrics(SM_CXSCREEN) - size.cx));
    at.y = std::max(0, std::min(at.y, GetSystemMetrics(SM_CYSCREEN) - size.cy));
    HWND window = CreateWindowEx(0, "#32768", "", WS_POPUP, at.x, at.y, size.cx, size.cy, owner_, HMENU(),
                                 HINSTANCE(), nullptr);
    // Must precede showing the window: UpdateWindow paints at once, and painting looks the window
    // up in popups_.
    popups_.push_back(OpenPopup{menu, window, -1});
    // SWP_NOACTIVATE leaves the activation where it was, so the owner does not look inactive while
    // its menu is open.
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateWindow(window);
  }

  // The level is the number of popups to keep: 0 closes all, 1 leaves the outermost. Each entry
  // leaves the stack before its window is destroyed, so messages sent during destruction no longer
  // find it. A window that has already gone is skipped.
  void closeFrom(std::size_t level) {
    while (popups_.size() > level) {
      HWND w = popups_.back().window;
      popups_.pop_back();
      if (IsWindow(w)) DestroyWindow(w);
    }
  }

  // ---- The bar ----------------------------------------------------------
  std::vector<RECT> barRects() const {
    Window* w = windowFromHandle(owner_);
    if (!w || !bar_) return {};
    NonClientLayout l = nonClientLayout(*w);
    RECT wr = screenWindowRect(*w);
    // The layout is relative to the window's corner; hit testing and popup placement need screen
    // coordinates.
    RECT bar = offsetRect(l.menuBar, wr.left, wr.top);
    return menuBarItemRects(bar_, bar.left, bar.top, bar.right - bar.left);
  }

  RECT systemBoxRect() const {
    Window* w = windowFromHandle(owner_);
    if (!w) return {};
    NonClientLayout l = nonClientLayout(*w);
    RECT wr = screenWindowRect(*w);
    // A minimized window has no box to hit, so the whole icon stands in for it.
    if (w->style & WS_MINIMIZE) return wr;
    return offsetRect(l.sysMenuBox, wr.left, wr.top);
  }

  void drawBar() {
    Window* w = windowFromHandle(owner_);
    if (!w || !bar_ || !isReallyVisible(*w)) return;
    NonClientLayout l = nonClientLayout(*w);
    HDC dc = GetWindowDC(owner_);
    // A window DC has its origin at the window's corner, so the layout rectangle is used unshifted
    // here, unlike in barRects. SystemBox becomes -1, which highlights no bar item.
    drawMenuBarItems(bar_, dc, l.menuBar, barSelected_ >= 0 ? barSelected_ : -1);
    ReleaseDC(owner_, dc);
  }

  // Moves the highlight to a bar position and, if asked, opens its popup. All open popups close
  // first, so a caller that needs to know whether one was open must ask beforehand.
  void selectBar(int index, bool openPopup) {
    closeFrom(0);
    // Repaints the box only when the selection enters or leaves it.
    if ((barSelected_ == SystemBox) != (index == SystemBox)) paintSystemMenuBox(owner_, index == SystemBox);
    barSelected_ = index;
    drawBar();
    if (index == SystemBox) {
      HMENU system = GetSystemMenu(owner_, FALSE);
      RECT box = systemBoxRect();
      menuSelect(system.value, MF_POPUP | MF_SYSMENU, system);
      if (!openPopup) return;
      // An icon's menu opens above it, so that the icon stays in sight.
      Window* w = windowFromHandle(owner_);
      const int height = popupSize(system).cy;
      // With the icon's top at 400 and a menu 160 high, the menu opens at 240. With the top at 100
      // it would start above the screen, so it opens below instead.
      if (w && (w->style & WS_MINIMIZE) && box.top - height >= 0)
        open(system, POINT{box.left, box.top - height}, 0, true);
      else
        open(system, POINT{box.left, box.bottom}, 0, true);
      return;
    }
    Menu* m = menuFromHandle(bar_);
    if (!m || index < 0 || index >= int(m->items.size())) return;
    const MenuItem& item = m->items[std::size_t(index)];
    // WM_MENUSELECT names a popup by its menu handle and a plain item by its command id.
    menuSelect(item.popup ? item.popup.value : WPARAM(item.id), item.flags, bar_);
    // A greyed popup is still highlighted and reported, but does not open.
    if (openPopup && item.popup && !item.greyed()) {
      RECT r = barRects()[std::size_t(index)];
      open(item.popup, POINT{r.left, r.bottom}, index, false);
    }
  }

  // ---- Popups -----------------------------------------------------------
  void menuSelect(WPARAM id, UINT flags, HMENU menu) {
    // The mask drops the caller's MF_SYSMENU; the next line sets it from the menu's own flag, so
    // the bit is right for whichever menu holds the item.
    UINT f = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR);
    if (menuFromHandle(menu) && menuFromHandle(menu)->system) f |= MF_SYSMENU;
    SendMessage(owner_, WM_MENUSELECT, id, MAKELPARAM(WORD(f), menu.value));
  }

  // Deeper popups close even when the item was already selected. Repainting and WM_MENUSELECT
  // happen only on a real change, so moving the mouse within one item does not flood the owner.
  void selectItem(std::size_t level, int index) {
    if (level >= popups_.size()) return;
    closeFrom(level + 1);
    OpenPopup& p = popups_[level];
    if (p.selected == index) return;
    p.selected = index;
    InvalidateRect(p.window, nullptr, FALSE);
    // Paints now, so the highlight is on the screen before the owner handles WM_MENUSELECT.
    UpdateWindow(p.window);
    Menu* m = menuFromHandle(p.menu);
    if (m && index >= 0 && index < int(m->items.size())) {
      const MenuItem& item = m->items[std::size_t(index)];
      menuSelect(item.popup ? item.popup.value : WPARAM(item.id), item.flags, p.menu);
    }
  }

  // Opens the submenu of the selected item at this level, if it has one and is not greyed. The
  // level must exist. Since open() can reallocate popups_, the reference p must not be used after
  // that call.
  void openSubmenu(std::size_t level) {
    OpenPopup& p = popups_[level];
    Menu* m = menuFromHandle(p.menu);
    if (!m || p.selected < 0) return;
    const MenuItem& item = m->items[std::size_t(p.selected)];
    if (!item.popup || item.greyed()) return;
    if (popups_.size() > level + 1 && popups_[level + 1].menu == item.popup) return;
    closeFrom(level + 1);
    RECT wr = windowRectOf(p.window);
    RECT r = popupItemRects(p.menu)[std::size_t(p.selected)];
    // The item rectangle is relative to the popup window and is shifted to the screen. The submenu
    // overlaps its parent by 4 pixels: a right edge at 200 puts it at 196, before open() fits it
    // to the screen.
    open(item.popup, POINT{wr.right - 4, wr.top + r.top}, p.selected, false);
  }

  // Moves the highlight in the deepest popup, wrapping at the ends and passing over separators but
  // not greyed items. At least one popup must be open, because back() on an empty vector is
  // undefined.
  void moveSelection(int step) {
    OpenPopup& p = popups_.back();
    Menu* m = menuFromHandle(p.menu);
    int n = m ? int(m->items.size()) : 0;
    if (n == 0) return;
    // With nothing selected, the start lies just outside the list. For five items, down goes from
    // -1 to 0 and up goes from 5 to 4.
    int at = p.selected < 0 ? (step > 0 ? -1 : n) : p.selected;
    // At most n steps, so a menu made only of separators cannot loop forever.
    for (int tries = 0; tries < n; ++tries) {
      // The remainder of a negative number is negative in C++, hence the second modulo: from 0
      // upwards among five items, -1 becomes 4.
      at = ((at + step) % n + n) % n;
      if (!m->items[std::size_t(at)].separator()) break;
    }
    selectItem(popups_.size() - 1, at);
  }

  // The chosen item ends the tracking with its command; greyed ones do not.
  void choose(HMENU menu, int index) {
    Menu* m = menuFromHandle(menu);
    if (!m || index < 0 || index >= int(m->items.size())) return;
    const MenuItem& item = m->items[std::size_t(index)];
    if (item.separator() || item.greyed()) return;
    // An item with a submenu is no command; the tracking goes on.
    if (item.popup) return;
    // Only recorded here. finish() sends it, as WM_SYSCOMMAND or WM_COMMAND depending on the menu
    // that directly holds the item.
    chosen_ = item.id;
    chosenSystem_ = m->system;
    haveChoice_ = true;
    done_ = true;
  }

  // What Enter or a mnemonic does to the selected item: a submenu opens with its first item
  // selected, anything else is chosen.
  void activate(std::size_t level) {
    OpenPopup& p = popups_[level];
    Menu* m = menuFromHandle(p.menu);
    if (!m || p.selected < 0) return;
    if (m->items[std::size_t(p.selected)].popup) {
      openSubmenu(level);
      // A greyed item opens nothing and leaves the stack as it was, so the selection must not move
      // then.
      if (popups_.size() > level + 1) moveSelection(1);
    } else {
      choose(p.menu, p.selected);
    }
  }

  // ---- Input ------------------------------------------------------------
  struct Hit {
    int level = -1;  // popup level, or -1
    int item = -1;
    int barItem = -100;  // a bar position, SystemBox, or -100 for none
  };

  Hit hitAt(POINT pt) const {
    Hit h;
    // Deepest first, because a submenu lies over the edge of its parent and must win there.
    for (int level = int(popups_.size()) - 1; level >= 0; --level) {
      RECT wr = windowRectOf(popups_[std::size_t(level)].window);
      if (!pointInRect(wr, pt)) continue;
      h.level = level;
      std::vector<RECT> rects = popupItemRects(popups_[std::size_t(level)].menu);
      for (std::size_t i = 0; i < rects.size(); ++i)
        if (pointInRect(offsetRect(rects[i], wr.left, wr.top), pt)) h.item = int(i);
      // A point on a popup's border still belongs to that popup, so the bar underneath is not hit.
      return h;
    }
    std::vector<RECT> rects = barRects();
    for (std::size_t i = 0; i < rects.size(); ++i)
      if (pointInRect(rects[i], pt)) h.barItem = int(i);
    Window* w = windowFromHandle(owner_);
    // The box counts only when a bar or the system menu is being tracked; a free popup has
    // neither, so a press on the box is a press outside.
    if (h.barItem == -100 && w && (w->style & WS_SYSMENU) && (trackingSystem_ || bar_) &&
        pointInRect(systemBoxRect(), pt))
      h.barItem = SystemBox;
    return h;
  }

  void mouse(const MSG& msg) {
    Hit h = hitAt(msg.pt);
    // The second press of a quick pair arrives as a double click, so double clicks count as
    // presses too.
    bool down = msg.message == WM_LBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN ||
                msg.message == WM_RBUTTONDOWN || msg.message == WM_NCRBUTTONDOWN ||
                msg.message == WM_LBUTTONDBLCLK || msg.message == WM_NCLBUTTONDBLCLK;
    bool up = msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP || msg.message == WM_RBUTTONUP ||
              msg.message == WM_NCRBUTTONUP;
    if (h.level >= 0) {
      if (h.item >= 0) {
        selectItem(std::size_t(h.level), h.item);
        openSubmenu(std::size_t(h.level));
        // Releasing on a separator, a greyed item or a submenu is refused by choose(), so the menu
        // stays open. The level is still valid, as only deeper popups have been closed.
        if (up) choose(popups_[std::size_t(h.level)].menu, h.item);
      }
      return;
    }
    const bool doubleClick = msg.message == WM_NCLBUTTONDBLCLK || msg.message == WM_LBUTTONDBLCLK;
    if (doubleClick && h.barItem == SystemBox && barSelected_ == SystemBox) {
      // The second click of a double click on the box or the icon: the menu
      // its first click opened goes, and the window gets the double click
      // (which closes it, or restores an icon).
      done_ = true;
      Window* w = windowFromHandle(owner_);
      // Kept for finish(), which posts it once the menu is gone. On an icon the hit code is the
      // caption, otherwise the system box.
      replay_ = MSG{owner_,
                    WM_NCLBUTTONDBLCLK,
                    WPARAM(w && (w->style & WS_MINIMIZE) ? HTCAPTION : HTSYSMENU),
                    MAKELPARAM(WORD(msg.pt.x), WORD(msg.pt.y)),
                    msg.time,
                    msg.pt};
      return;
    }
    if (h.barItem != -100) {
      // Pressing the open bar item again closes the menu. Until the button that opened it is
      // released over the bar or outside, justOpened_ prevents this.
      if (down && h.barItem == barSelected_ && !popups_.empty() && !justOpened_) {
        done_ = true;
        return;
      }
      // Plain movement switches bar items only while a popup is open; otherwise a press is needed.
      if (h.barItem != barSelected_ && (down || !popups_.empty())) selectBar(h.barItem, true);
      // A bar item without a popup is a command in itself and is chosen on release.
      if (up && bar_ && h.barItem >= 0 && popups_.empty()) choose(bar_, h.barItem);
      if (up) justOpened_ = false;
      return;
    }
    // A press outside every popup and bar item leaves the menu without a choice.
    if (down) done_ = true;
    if (up) justOpened_ = false;
  }

  // Looks for the character in the deepest popup, or in the bar when none is open, and takes the
  // first match. True means a match was found, even a greyed one that does nothing; false makes
  // run() beep.
  bool mnemonic(char c) {
    // The cast matters: toupper is undefined for negative values, which a signed char gives for
    // characters above 127.
    char want = char(std::toupper(static_cast<unsigned char>(c)));
    HMENU menu = popups_.empty() ? bar_ : popups_.back().menu;
    Menu* m = menuFromHandle(menu);
    if (!m) return false;
    for (std::size_t i = 0; i < m->items.size(); ++i) {
      if (mnemonicOf(m->items[i].text) != want) continue;
      if (popups_.empty()) {
        selectBar(int(i), true);
        if (!m->items[i].popup) choose(bar_, int(i));
        if (!popups_.empty()) moveSelection(1);
      } else {
        selectItem(popups_.size() - 1, int(i));
        activate(popups_.size() - 1);
      }
      return true;
    }
    return false;
  }

  // Walks the bar as a ring in which the system box, if the window has one, sits between the last
  // item and the first. With three items, left from 0 goes to the box and left again to 2; without
  // a box, 0 goes straight to 2.
  void moveBar(int step) {
    if (!bar_) return;
    Menu* m = menuFromHandle(bar_);
    int n = m ? int(m->items.size()) : 0;
    if (n == 0) return;
    // Read before selectBar closes the popups, so a neighbour opens only if a popup was open.
    bool wasOpen = !popups_.empty();
    bool system = windowFromHandle(owner_) && (windowFromHandle(owner_)->style & WS_SYSMENU);
    int at = barSelected_;
    if (at == SystemBox)
      at = step > 0 ? 0 : n - 1;
    else if (system && ((at == 0 && step < 0) || (at == n - 1 && step > 0)))
      at = SystemBox;
    else
      at = ((at + step) % n + n) % n;
    selectBar(at, wasOpen);
    if (wasOpen && !popups_.empty()) moveSelection(1);
  }

  void key(const MSG& msg) {
    switch (msg.wParam) {
      case VK_ESCAPE:
        // Escape backs out one popup at a time. The last one under a bar item closes to leave the
        // item highlighted, while the system menu and a free popup end the tracking.
        if (popups_.size() > 1 || (popups_.size() == 1 && bar_ && barSelected_ != SystemBox && !popupOnly_))
          closeFrom(popups_.size() - 1);
        else
          done_ = true;
        return;
      case VK_MENU:
      case VK_F10:
        done_ = true;
        return;
      case VK_LEFT:
        if (popups_.size() > 1)
          closeFrom(popups_.size() - 1);
        else if (!popupOnly_)
          moveBar(-1);
        return;
      case VK_RIGHT: {
        if (!popups_.empty()) {
          std::size_t level = popups_.size() - 1;
          OpenPopup& p = popups_[level];
          Menu* m = menuFromHandle(p.menu);
          // An item with a submenu takes the key even when greyed; any other item lets it move
          // along the bar.
          if (m && p.selected >= 0 && m->items[std::size_t(p.selected)].popup) {
            activate(level);
            return;
          }
        }
        if (!popupOnly_) moveBar(1);
        return;
      }
      case VK_UP:
      case VK_DOWN:
        if (!popups_.empty()) {
          moveSelection(msg.wParam == VK_DOWN ? 1 : -1);
        } else if (barSelected_ != -1) {
          selectBar(barSelected_, true);
          if (!popups_.empty()) moveSelection(1);
        }
        return;
      case VK_RETURN:
        if (!popups_.empty()) {
          activate(popups_.size() - 1);
        } else if (bar_ && barSelected_ >= 0) {
          selectBar(barSelected_, true);
          // Still no popup after trying to open one means a plain command, or a greyed item that
          // choose() refuses.
          if (popups_.empty())
            choose(bar_, barSelected_);
          else
            moveSelection(1);
        }
        return;
      default:
        return;
    }
  }

  // Runs until an item is chosen or the menu is left.
  void run() {
    // The owner may be destroyed by its own handling of a notification, so its disappearance ends
    // the loop too.
    runModalLoop(
        [this] { return done_ || !IsWindow(owner_); },
        [this](MSG& msg) {
          UINT m = msg.message;
          if ((m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK)) {
            mouse(msg);
            return true;
          }
          if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN) {
            key(msg);
            // Produces the character message that mnemonic() works from. Once the menu is done it
            // is skipped, or the character would be left in the queue for the owner.
            if (!done_) TranslateMessage(&msg);
            return true;
          }
          if (m == WM_CHAR || m == WM_SYSCHAR) {
            // Enter, Escape, Tab and space give characters up to the space; these are dropped
            // without a beep.
            if (msg.wParam > ' ' && !mnemonic(char(msg.wParam))) MessageBeep(0);
            return true;
          }
          // Key releases are swallowed, and everything else, such as painting, is left to the
          // loop.
          return m == WM_KEYUP || m == WM_SYSKEYUP;
        });
    finish();
  }

  // Restores the screen first, then tells the owner. The selection is reset before drawBar, which
  // would otherwise paint the old highlight again.
  void finish() {
    closeFrom(0);
    if (barSelected_ == SystemBox) paintSystemMenuBox(owner_, false);
    barSelected_ = -1;
    drawBar();
    if (IsWindow(owner_)) {
      // Flags of 0xFFFF with a null menu are the standard sign that the menu has closed.
      SendMessage(owner_, WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0));
      // Posted, not sent, so the command is handled after the tracker has gone and can itself open
      // another menu.
      if (haveChoice_) PostMessage(owner_, chosenSystem_ ? WM_SYSCOMMAND : WM_COMMAND, WPARAM(chosen_), 0);
      if (replay_) PostMessage(replay_->hwnd, replay_->message, replay_->wParam, replay_->lParam);
    }
  }

  bool chose() const { return haveChoice_; }
  void setPopupOnly() { popupOnly_ = true; }
  void setTrackingSystem() { trackingSystem_ = true; }
  void setJustOpened() { justOpened_ = true; }
  void selectFirstInPopup() {
    if (!popups_.empty()) moveSelection(1);
  }

 private:
  HWND owner_;
  // Null for a free popup or a window without a menu bar.
  HMENU bar_;
  int barSelected_ = -1;
  // Outermost first; each later entry is a submenu of the one before it.
  std::vector<OpenPopup> popups_;
  bool done_ = false;
  bool haveChoice_ = false;
  UINT chosen_ = 0;
  bool chosenSystem_ = false;
  bool popupOnly_ = false;
  bool trackingSystem_ = false;
  // The press that opened the menu has not been released yet.
  bool justOpened_ = false;
  std::optional<MSG> replay_;  // a double click that ended the menu, for the window
};

LRESULT PopupMenuWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      // Without a matching tracker nothing is drawn, but BeginPaint and EndPaint still validate
      // the window, or WM_PAINT would keep coming.
      if (Active)
        if (const OpenPopup* p = Active->popupOf(hwnd)) drawPopup(p->menu, dc, p->selected);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEACTIVATE:
      // A click on a popup must not take the activation from the owner.
      return MA_NOACTIVATE;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

std::shared_ptr<WindowClass> popupMenuClass() {
  static std::shared_ptr<WindowClass> cls = [] {
    auto c = std::make_shared<WindowClass>();
    c->name = "#32768";
    c->proc = PopupMenuWindowProc;
    c->style = CS_SAVEBITS | CS_GLOBALCLASS;
    c->cursor = LoadCursor(HINSTANCE(), IDC_ARROW);
    return c;
  }();
  return cls;
}

// A negative openItem, as from the keyboard, highlights the first item without opening it;
// otherwise that item's popup opens. The owner gets WM_INITMENU before anything is selected or
// opened, so it can still update the bar.
void trackMenuBar(HWND owner, int openItem, bool byMouse) {
  if (Active) return;
  HMENU bar = GetMenu(owner);
  if (!bar) return;
  MenuTracker tracker(owner, bar);
  tracker.initMenu(bar);
  tracker.selectBar(openItem < 0 ? 0 : openItem, openItem >= 0);
  if (byMouse) tracker.setJustOpened();
  if (!byMouse && openItem >= 0) tracker.selectFirstInPopup();
  tracker.run();
}

void trackSystemMenu(HWND owner, POINT, bool byMouse) {
  if (Active) return;
  Window* w = windowFromHandle(owner);
  if (!w || !(w->style & WS_SYSMENU)) return;
  // The bar is passed along so that Left and Right can move from the system menu into it; it may
  // be null.
  MenuTracker tracker(owner, GetMenu(owner));
  tracker.setTrackingSystem();
  tracker.initMenu(GetSystemMenu(owner, FALSE));
  tracker.selectBar(SystemBox, true);
  // Opened by a press still held (on the box), or by a click already over
  // (on an icon): only a held press may release over the menu.
  if (!byMouse)
    tracker.selectFirstInPopup();
  else if (GetAsyncKeyState(VK_LBUTTON) < 0)
    tracker.setJustOpened();
  tracker.run();
}

// Returns whether tracking took place, not whether an item was chosen; the choice reaches the
// owner as a posted message.
bool trackPopup(HMENU menu, HWND owner, POINT screenPoint, bool byMouse) {
  if (Active || !menuFromHandle(menu) || !IsWindow(owner)) return false;
  MenuTracker tracker(owner, HMENU());
  tracker.setPopupOnly();
  tracker.initMenu(menu);
  tracker.open(menu, screenPoint, 0, false);
  if (byMouse) tracker.setJustOpened();
  tracker.run();
  return true;
}

}  // namespace w16::user

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  SIZE size = w16::user::popupSize(menu);
  // For a popup 120 wide at x = 300, right alignment gives 180 and centring gives 240.
  if (flags & TPM_RIGHTALIGN) x -= size.cx;
  if (flags & TPM_CENTERALIGN) x -= size.cx / 2;
  // A held button sets the sign bit of its state, so the combined value is negative if either
  // button is down.
  bool byMouse = (GetAsyncKeyState(VK_LBUTTON) | GetAsyncKeyState(VK_RBUTTON)) < 0;
  return w16::user::trackPopup(menu, owner, POINT{x, y}, byMouse) ? TRUE : FALSE;
}
