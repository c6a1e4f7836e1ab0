// Uncovering repaints only what was covered; DCs clip to what is visible.
#include "gdi/gdi_internal.h"
#include "user_fixture.h"

namespace {

class Painting : public UserTest {};

TEST_F(Painting, MovingAWindowAwayRepaintsOnlyTheUncoveredPart) {
  HWND below = createLogged(WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
  HWND above = createLogged(WS_POPUP | WS_VISIBLE, 150, 120, 100, 100);
  w16::automation::runUntilIdle();
  RECT update;
  EXPECT_FALSE(GetUpdateRect(below, &update, FALSE));
  clearLog();
  MoveWindow(above, 400, 400, 100, 100, TRUE);
  ASSERT_TRUE(GetUpdateRect(below, &update, FALSE));
  EXPECT_EQ((std::vector<int>{update.left, update.top, update.right, update.bottom}),
            (std::vector<int>{150, 120, 200, 200}));
  RECT painted{};
  handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> LRESULT {
    if (m != WM_PAINT || h != below) return kDefault;
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    painted = ps.rcPaint;
    EndPaint(h, &ps);
    return 0;
  };
  w16::automation::runUntilIdle();
  EXPECT_EQ((std::vector<int>{painted.left, painted.top, painted.right, painted.bottom}),
            (std::vector<int>{150, 120, 200, 200}));
  EXPECT_EQ(logged(WM_PAINT).size(), 2u);  // the window below, and the moved one
}

TEST_F(Painting, DrawingIsClippedToTheVisiblePart) {
  HWND below = createLogged(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  createLogged(WS_POPUP | WS_VISIBLE, 50, 0, 100, 100);
  w16::automation::runUntilIdle();
  HDC dc = GetDC(below);
  RECT all{0, 0, 100, 100};
  FillRect(dc, &all, handle_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(below, dc);
  const auto& screen = w16::gdi::screen();
  EXPECT_EQ(screen.row(10)[10], 0);    // black where the window shows
  EXPECT_EQ(screen.row(10)[60], 255);  // the white window above is untouched
}

TEST_F(Painting, InvalidateAndValidateTrackTheUpdateRegion) {
  HWND w = createLogged(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  w16::automation::runUntilIdle();
  RECT r{10, 10, 20, 20};
  InvalidateRect(w, &r, TRUE);
  RECT update;
  EXPECT_TRUE(GetUpdateRect(w, &update, FALSE));
  ValidateRect(w, nullptr);
  EXPECT_FALSE(GetUpdateRect(w, &update, FALSE));
}

TEST_F(Painting, AProcedureThatNeverPaintsDoesNotGetWmPaintForEver) {
  HWND w = createLogged(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  handler = [](HWND, UINT m, WPARAM, LPARAM) -> LRESULT { return m == WM_PAINT ? 0 : kDefault; };
  w16::automation::runUntilIdle();
  EXPECT_EQ(logged(WM_PAINT).size(), 1u);
  RECT update;
  EXPECT_FALSE(GetUpdateRect(w, &update, FALSE));
}

TEST_F(Painting, OwnDcKeepsItsAttributesAndFollowsTheWindow) {
  WNDCLASS wc;
  wc.style = CS_OWNDC;
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "Own";
  ASSERT_TRUE(RegisterClass(&wc));
  HWND w =
      CreateWindow("Own", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, HWND(), HMENU(), HINSTANCE(), nullptr);
  HDC dc = GetDC(w);
  SetTextColor(dc, RGB(255, 0, 0));
  ReleaseDC(w, dc);
  EXPECT_EQ(GetDC(w), dc);
  EXPECT_EQ(GetTextColor(dc), RGB(255, 0, 0));
  MoveWindow(w, 100, 100, 50, 50, TRUE);
  RECT r{0, 0, 1, 1};
  FillRect(dc, &r, handle_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(w16::gdi::screen().row(100)[100], 0);
}

// A window that changes size draws its frame and scroll bars where they now
// stand, also where its old client area was, also after a window that
// covered part of it went away.
TEST_F(Painting, ResizingRedrawsTheScrollBarAtItsNewPlace) {
  HWND parent = createLogged(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 400, 300);
  HWND view = createLogged(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_HSCROLL, 20, 20, 300, 200, parent);
  SetScrollRange(view, SB_HORZ, 0, 100, TRUE);
  w16::automation::runUntilIdle();
  auto barRow = [&] {
    RECT wr;
    GetWindowRect(view, &wr);
    return wr.bottom - 1 - GetSystemMetrics(SM_CYHSCROLL) / 2;
  };
  HDC dc = GetDC(view);
  RECT all{0, 0, 300, 200};
  FillRect(dc, &all, handle_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(view, dc);
  for (bool covered : {false, true}) {
    SCOPED_TRACE(covered ? "covered while it shrank" : "in the open");
    HWND cover = covered ? createLogged(WS_POPUP | WS_VISIBLE, 100, 100, 300, 200) : HWND();
    w16::automation::runUntilIdle();
    RECT wr;
    GetWindowRect(view, &wr);
    MoveWindow(view, 20, 20, 300, wr.bottom - wr.top - 40, TRUE);
    if (cover) DestroyWindow(cover);
    w16::automation::runUntilIdle();
    const BYTE* row = w16::gdi::screen().row(barRow());
    int black = 0;
    for (int x = 120; x < 280; ++x) black += row[x] == 0;
    EXPECT_EQ(black, 0);  // the trough, none of the old black client
  }
}

}  // namespace

namespace {

TEST_F(Painting, OwnDcHeldAcrossGetDcFollowsWhatCoversIt) {
  // GetDC hands an own DC back as the last screen refresh placed it; a
  // window shown over it, moved off and a paint in between must all count.
  WNDCLASS wc;
  wc.style = CS_OWNDC;
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (handler)
      if (const LRESULT r = handler(h, m, wp, lp); r != kDefault) return r;
    return DefWindowProc(h, m, wp, lp);
  };
  wc.lpszClassName = "OwnCovered";
  ASSERT_TRUE(RegisterClass(&wc));
  HWND w = CreateWindow("OwnCovered", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, HWND(), HMENU(), HINSTANCE(),
                        nullptr);
  w16::automation::runUntilIdle();
  const auto& screen = w16::gdi::screen();
  const RECT all{0, 0, 100, 100};
  auto paintAll = [&](int stock) {
    HDC dc = GetDC(w);
    FillRect(dc, &all, handle_cast<HBRUSH>(GetStockObject(stock)));
    ReleaseDC(w, dc);
  };
  paintAll(BLACK_BRUSH);
  HWND above = createLogged(WS_POPUP | WS_VISIBLE, 50, 0, 100, 100);
  w16::automation::runUntilIdle();
  paintAll(GRAY_BRUSH);
  const BYTE grey = screen.row(10)[10];
  EXPECT_NE(grey, 0);
  EXPECT_EQ(screen.row(10)[60], 255);  // the window above stays white
  MoveWindow(above, 400, 400, 100, 100, TRUE);
  w16::automation::runUntilIdle();  // the uncovered part's paint
  paintAll(BLACK_BRUSH);
  EXPECT_EQ(screen.row(10)[60], 0);
  // A paint clips to its update region; the next GetDC draws everywhere again.
  RECT part{0, 0, 10, 10};
  InvalidateRect(w, &part, FALSE);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(w, &ps);
  FillRect(dc, &all, handle_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  EndPaint(w, &ps);
  EXPECT_EQ(screen.row(5)[5], grey);
  EXPECT_EQ(screen.row(50)[50], 0);
  paintAll(GRAY_BRUSH);
  EXPECT_EQ(screen.row(50)[50], grey);
  // Drawing while the window is destroyed (hidden, the screen not yet
  // refreshed) leaves the screen alone.
  BYTE duringDestroy = 0;
  handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> LRESULT {
    if (h == w && m == WM_DESTROY) {
      paintAll(BLACK_BRUSH);
      duringDestroy = screen.row(50)[50];
    }
    return kDefault;
  };
  DestroyWindow(w);
  EXPECT_EQ(duringDestroy, grey);
}

}  // namespace

namespace {

// A parent that does not clip its children erases under them too; the
// children's one-pixel frames must still show once everything has painted,
// however the parent came to paint there.
TEST_F(Painting, BorderedChildrenKeepTheirFramesWhenTheParentPaintsUnderThem) {
  struct Case {
    const char* name;
    std::function<void(HWND parent)> exposeParent;
  };
  const Case cases[] = {
      {"shown with the parent", [](HWND) {}},
      {"uncovered by a popup going away",
       [](HWND) {
         HWND cover = CreateWindow("Logger", "", WS_POPUP | WS_VISIBLE, 30, 30, 200, 100, HWND(), HMENU(),
                                   HINSTANCE(WORD(1)), nullptr);
         w16::automation::runUntilIdle();
         DestroyWindow(cover);
       }},
      {"invalidated whole", [](HWND parent) { InvalidateRect(parent, nullptr, TRUE); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND parent = createLogged(WS_POPUP | WS_VISIBLE, 0, 0, 300, 200);
    HWND edit = createLogged(WS_CHILD | WS_VISIBLE | WS_BORDER, 40, 40, 100, 20, parent);
    HWND list = createLogged(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, 160, 40, 100, 80, parent);
    w16::automation::runUntilIdle();
    c.exposeParent(parent);
    w16::automation::runUntilIdle();
    const auto& screen = w16::gdi::screen();
    for (HWND child : {edit, list}) {
      RECT r;
      GetWindowRect(child, &r);
      const int midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
      EXPECT_EQ(screen.row(r.top)[midX], 0) << "top";
      EXPECT_EQ(screen.row(r.bottom - 1)[midX], 0) << "bottom";
      EXPECT_EQ(screen.row(midY)[r.left], 0) << "left";
      EXPECT_EQ(screen.row(midY)[r.right - 1], 0) << "right";
    }
    DestroyWindow(parent);
    w16::automation::runUntilIdle();
  }
}

}  // namespace
