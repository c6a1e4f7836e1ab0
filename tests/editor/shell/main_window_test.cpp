// The main window as created: caption, children in their places, the menu
// in its no-frame state.
#include <vector>

#include "editor/editor_fixture.h"

namespace {

class MainWindowTest : public EditorTest {};

TEST_F(MainWindowTest, ChildrenStandInTheirPlacesAndOnlyButtonsAndColourBarShow) {
  char caption[32];
  GetWindowText(MainWindow, caption, sizeof caption);
  EXPECT_STREQ(caption, "Velumo ONE");
  const int bar = GetSystemMetrics(SM_CYHSCROLL), vbar = GetSystemMetrics(SM_CXVSCROLL);
  struct Case {
    HWND window;
    RECT place;
    bool visible;
  } cases[] = {
      {ZoomButton, {5, 6, 95, 35}, true},
      {PreviousButton, {105, 6, 135, 35}, true},
      {NextButton, {135, 6, 165, 35}, true},
      {ToolButton, {175, 6, 445, 35}, true},
      {ActualView, {352, 72, 352 + 280, 72 + bar + 32}, false},
      {CanvasHScroll, {80, 48, 80 + 256, 48 + bar}, false},
      {CanvasVScroll, {56, 72, 56 + vbar, 72 + 280}, false},
      {StatusLine, {80, 280 + 78, 80 + 256, 280 + 78 + 26}, false},
      {ColourBar, {4, 50, 52, 50 + 16 * 16 + 25}, true},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(IsWindow(c.window));
    const RECT r = placeOf(c.window);
    EXPECT_EQ(r.left, c.place.left);
    EXPECT_EQ(r.top, c.place.top);
    EXPECT_EQ(r.right, c.place.right);
    EXPECT_EQ(r.bottom, c.place.bottom);
    EXPECT_EQ(bool(IsWindowVisible(c.window)), c.visible);
  }
  // The canvas sizes itself to the frame; only its corner is the main window's.
  EXPECT_EQ(placeOf(CanvasWindow).left, 80);
  EXPECT_EQ(placeOf(CanvasWindow).top, 72);
  EXPECT_FALSE(IsWindowVisible(CanvasWindow));
  EXPECT_EQ(GetDlgCtrlID(StatusLine), StatusLineId);
  EXPECT_EQ(GetDlgCtrlID(ToolButton), ToolButtonId);
}

}  // namespace

namespace {

class MainWindowInput : public EditorTest {
 protected:
  // The canvas shown at 96 x 64 (12 x 8 cells at zoom 8) over nothing to paint.
  void showCanvas() {
    CanvasWidth = 96;
    CanvasHeight = 64;
    MoveWindow(CanvasWindow, CanvasX, CanvasY, CanvasWidth, CanvasHeight, FALSE);
    ShowWindow(CanvasWindow, SW_SHOWNA);
    ValidateRect(CanvasWindow, nullptr);
  }
  POINT cursorInCanvas() {
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(CanvasWindow, &p);
    return p;
  }
  void placeCursor(int x, int y) {
    POINT p{x, y};
    ClientToScreen(CanvasWindow, &p);
    SetCursorPos(p.x, p.y);
  }
  void press(WPARAM key) { SendMessage(MainWindow, WM_KEYDOWN, key, 1); }
};

TEST_F(MainWindowInput, ArrowKeysMoveTheCursorByOneCellAndStopAtTheEdges) {
  showCanvas();
  struct Case {
    POINT from;
    WPARAM key;
    POINT to;
  } cases[] = {
      {{20, 20}, VK_RIGHT, {28, 20}},  // next cell, centred
      {{20, 20}, VK_LEFT, {12, 20}},  {{20, 20}, VK_DOWN, {20, 28}},
      {{20, 20}, VK_UP, {20, 12}},    {{5, 5}, VK_LEFT, {4, 4}},       // at the left edge: stays in its cell
      {{5, 5}, VK_UP, {4, 4}},        {{93, 30}, VK_RIGHT, {92, 28}},  // the last cell stays
      {{30, 61}, VK_DOWN, {28, 60}},  {{20, 20}, 'A', {20, 20}},       // other keys: nothing
  };
  for (const Case& c : cases) {
    placeCursor(c.from.x, c.from.y);
    press(c.key);
    const POINT p = cursorInCanvas();
    EXPECT_EQ(p.x, c.to.x) << c.from.x << "," << c.from.y << " key " << c.key;
    EXPECT_EQ(p.y, c.to.y) << c.from.x << "," << c.from.y << " key " << c.key;
  }
  // Outside the canvas the keys do nothing.
  SetCursorPos(600, 600);
  press(VK_LEFT);
  POINT p;
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 600);
}

TEST_F(MainWindowInput, ScrollBarsMoveTheCanvasByTheirTable) {
  ScrollMaxX = 40;
  struct Case {
    int from;
    WPARAM code;
    WORD thumb;
    int to;
  } cases[] = {
      {0, SB_LINEUP, 0, 0},         {5, SB_LINEUP, 0, 4},    {40, SB_LINEDOWN, 0, 40},
      {39, SB_LINEDOWN, 0, 40},     {10, SB_PAGEUP, 0, 0},   {30, SB_PAGEUP, 0, 14},
      {30, SB_PAGEDOWN, 0, 40},     {3, SB_PAGEDOWN, 0, 19}, {3, SB_THUMBTRACK, 25, 25},
      {3, SB_THUMBPOSITION, 25, 3}, {17, SB_TOP, 0, 0},      {17, SB_BOTTOM, 0, 40},
      {17, SB_ENDSCROLL, 0, 17},
  };
  SetScrollRange(CanvasHScroll, SB_CTL, 0, ScrollMaxX, FALSE);
  for (const Case& c : cases) {
    ScrollX = c.from;
    SendMessage(MainWindow, WM_HSCROLL, c.code, MAKELPARAM(c.thumb, CanvasHScroll.value));
    EXPECT_EQ(ScrollX, c.to) << c.from << " code " << c.code;
    EXPECT_EQ(GetScrollPos(CanvasHScroll, SB_CTL), c.to);
  }
  ScrollMaxY = 8;
  ScrollY = 2;
  SendMessage(MainWindow, WM_VSCROLL, SB_PAGEDOWN, MAKELPARAM(0, CanvasVScroll.value));
  EXPECT_EQ(ScrollY, 8);
  EXPECT_EQ(ScrollX, 17);
  ScrollX = ScrollY = ScrollMaxX = ScrollMaxY = 0;
}

TEST_F(MainWindowInput, ANewPaletteIsRealisedForTheCanvas) {
  ColourMode = 256;
  buildPalette();
  EXPECT_EQ(SendMessage(MainWindow, WM_QUERYNEWPALETTE, 0, 0), 1);
}

TEST_F(MainWindowInput, TheSystemMenuRestoresAndMaximisesByKeyboard) {
  struct Step {
    char letter;  // the item chosen after Alt+Space
    bool zoomedAfter;
  };
  for (Step step : {Step{'X', true}, Step{'R', false}, Step{'X', true}, Step{'R', false}}) {
    w16::automation::key(VK_SPACE, w16::automation::Alt);
    w16::automation::key(step.letter);
    pump();
    ASSERT_EQ(bool(IsZoomed(MainWindow)), step.zoomedAfter) << "after " << step.letter;
    const bool zoomed = step.zoomedAfter;
    HMENU system = GetSystemMenu(MainWindow, FALSE);  // as the next opening sees it
    EXPECT_EQ(bool(GetMenuState(system, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED), !zoomed);
    EXPECT_EQ(bool(GetMenuState(system, SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED), zoomed);
    EXPECT_EQ(bool(GetMenuState(system, SC_MOVE, MF_BYCOMMAND) & MF_GRAYED), zoomed);
    EXPECT_FALSE(GetMenuState(system, IDM_RUN, MF_BYCOMMAND) == UINT(-1));  // the editor's own item stays
  }
}

TEST_F(MainWindowInput, CloseGoesThroughQuit) {
  SendMessage(MainWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(IsWindow(MainWindow));  // posted, not yet carried out
  pump();
  EXPECT_FALSE(MainWindow);
}

}  // namespace

namespace {

class MainWindowPaint : public EditorTest {};

// What the screen shows of a window's whole rectangle.
std::vector<COLORREF> screenOf(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  HDC screen = GetDC(HWND());
  std::vector<COLORREF> pixels;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) pixels.push_back(GetPixel(screen, x, y));
  ReleaseDC(HWND(), screen);
  return pixels;
}

TEST_F(MainWindowPaint, AViewShownWhereADialogClosedKeepsItsScrollBars) {
  // The dialog leaves the main window to repaint under it; the view shows
  // up there before that repaint runs, as after Open Sequence.
  w16::automation::callback([] { SendMessage(FindWindow("#32770", nullptr), WM_COMMAND, IDCANCEL, 0); });
  runFileDialog(MainWindow, FileOpenMode, "Open Sequence", ".ANS");
  ShowWindow(ActualView, SW_SHOWNA);
  pump();
  const auto shown = screenOf(ActualView);
  SetWindowPos(ActualView, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  InvalidateRect(ActualView, nullptr, TRUE);
  pump();
  EXPECT_EQ(shown, screenOf(ActualView));
}

TEST_F(MainWindowPaint, AViewReachingBelowTheClientLeavesTheFrameBorderDrawn) {
  // A tall frame's view reaches past the bottom of the client area, over the
  // main window's border.
  RECT window, view;
  GetWindowRect(MainWindow, &window);
  GetWindowRect(ActualView, &view);
  SetWindowPos(ActualView, nullptr, 0, 0, view.right - view.left, window.bottom - view.top + 40,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(ActualView, SW_SHOWNA);
  pump();
  HWND cover =
      CreateWindow("STATIC", "", WS_POPUP | WS_VISIBLE | SS_BLACKRECT, window.left, window.bottom - 20,
                   window.right - window.left, 20, MainWindow, nullptr, EditorInstance, nullptr);
  ASSERT_TRUE(cover);
  UpdateWindow(cover);
  DestroyWindow(cover);
  pump();
  // Every row of the bottom border looks the same under the view as left of it.
  HDC screen = GetDC(HWND());
  const int underView = (view.left + view.right) / 2;
  for (int y = window.bottom - 4; y < window.bottom; ++y)
    EXPECT_EQ(GetPixel(screen, underView, y), GetPixel(screen, window.left + 40, y)) << "row " << y;
  ReleaseDC(HWND(), screen);
}

}  // namespace

namespace {

class ToolButtonFaces : public EditorTest {
 protected:
  // Whether the button's cell shows the same cell of the face bitmap.
  static bool cellShows(HWND button, int cell, const char* face) {
    HBITMAP bitmap = LoadBitmap(EditorInstance, face);
    HDC memory = CreateCompatibleDC(HDC());
    HGDIOBJ kept = SelectObject(memory, bitmap);
    HDC dc = GetDC(button);
    bool same = true;
    for (int y = 0; y < ButtonHeight && same; ++y)
      for (int x = cell * ButtonCellWidth; x < (cell + 1) * ButtonCellWidth && same; ++x)
        same = GetPixel(dc, x, y) == GetPixel(memory, x, y);
    ReleaseDC(button, dc);
    SelectObject(memory, kept);
    DeleteDC(memory);
    return same;
  }
};

TEST_F(ToolButtonFaces, TheChosenCellIsPressedAndTheOthersReleased) {
  EXPECT_TRUE(cellShows(ZoomButton, 2, "BPR1"));  // x8
  EXPECT_TRUE(cellShows(ZoomButton, 0, "BRE1"));
  EXPECT_TRUE(cellShows(ToolButton, ToolPoint, "BPR4"));
  EXPECT_TRUE(cellShows(ToolButton, ToolSpray, "BRE4"));
  EXPECT_TRUE(cellShows(PreviousButton, 0, "BRE2"));
  EXPECT_TRUE(cellShows(NextButton, 0, "BRE3"));
  // With a frame a press moves the pressed face at once.
  FrameCount = 1;
  ViewsShown = 1;
  RECT tools;
  GetWindowRect(ToolButton, &tools);
  w16::automation::click(tools.left + ToolSpray * ButtonCellWidth + 10, tools.top + 10);
  pump();
  EXPECT_EQ(DrawTool, ToolSpray);
  EXPECT_TRUE(cellShows(ToolButton, ToolSpray, "BPR4"));
  EXPECT_TRUE(cellShows(ToolButton, ToolPoint, "BRE4"));
  FrameCount = 0;
}

}  // namespace
