// The main window as created: caption, children in their places, the menu
// in its no-frame state.
#include "editor/editor_fixture.h"

namespace {

class MainWindowTest : public EditorTest {};

RECT placeOf(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  POINT topLeft{r.left, r.top};
  ScreenToClient(MainWindow, &topLeft);
  return RECT{topLeft.x, topLeft.y, topLeft.x + (r.right - r.left), topLeft.y + (r.bottom - r.top)};
}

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
