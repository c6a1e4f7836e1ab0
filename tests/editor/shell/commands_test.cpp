// Commands carried out by the shell itself: Undo and Clear Frame on a real
// frame, Window's fresh header, and the two forms of the About box.
#include <cstring>

#include "about/about.h"
#include "editor/animation/animation.h"
#include "editor/editor_fixture.h"

namespace {

class CommandsTest : public EditorTest {
 protected:
  // One 8 x 8 frame painted red, as the frame store holds it.
  void makeFrame() {
    HDC display = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    FrameBitmaps[0] = CreateCompatibleBitmap(display, 8, 8);
    UndoBitmap = CreateCompatibleBitmap(display, 8, 8);
    DeleteDC(display);
    FrameWidth = FrameHeight = 8;
    FrameCount = 1;
    CurrentFrame = 0;
    FrameRecords[0].frameSaved = 1;
    SelectObject(FrameDC, FrameBitmaps[0]);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT all{0, 0, 8, 8};
    FillRect(FrameDC, &all, red);
    DeleteObject(red);
    ViewsShown = 1;
    refreshMenus(0);
  }
  COLORREF framePixel(int x, int y) {
    SelectObject(FrameDC, FrameBitmaps[0]);
    return GetPixel(FrameDC, x, y);
  }
};

TEST_F(CommandsTest, ClearFrameFillsWithTheTransparentColourAndUndoBringsItBack) {
  makeFrame();
  TransparentColour = RGB(255, 255, 255);
  command(IDM_CLEARFRAME);
  EXPECT_EQ(framePixel(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(framePixel(7, 7), RGB(255, 255, 255));
  EXPECT_FALSE(greyed(IDM_UNDO));
  EXPECT_EQ(FrameRecords[0].frameSaved, 0);  // the file still holds the red frame
  // Saved in between: the file now holds the cleared frame, so the undone
  // one differs from it again.
  FrameRecords[0].frameSaved = 1;
  command(IDM_UNDO);
  EXPECT_EQ(framePixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(framePixel(7, 7), RGB(255, 0, 0));
  EXPECT_TRUE(greyed(IDM_UNDO));
  EXPECT_EQ(FrameRecords[0].frameSaved, 0);
}

TEST_F(CommandsTest, WindowStartsAnUndefinedSequenceFromDefaultsAndOkDefinesIt) {
  makeFrame();
  Sequence.sequenceDefined = 0;
  Sequence.startX = 5;
  Sequence.cycleDelay = 9;
  std::strcpy(Sequence.title, "OLD");
  w16::automation::callback([] {
    HWND dialog = FindWindow("#32770", nullptr);
    ASSERT_TRUE(dialog);
    SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  command(IDM_WINDOW);
  EXPECT_EQ(Sequence.sequenceDefined, 0);
  EXPECT_EQ(Sequence.startX, 200);
  EXPECT_EQ(Sequence.startY, 100);
  EXPECT_EQ(Sequence.cycleDelay, 1);
  EXPECT_EQ(Sequence.title[0], '\0');
  EXPECT_TRUE(greyed(IDM_RUN));

  w16::automation::callback([] { SendMessage(FindWindow("#32770", nullptr), WM_COMMAND, IDOK, 0); });
  command(IDM_WINDOW);
  EXPECT_EQ(Sequence.sequenceDefined, 1);
  EXPECT_FALSE(greyed(IDM_RUN));
  EXPECT_FALSE(greyed(IDM_SEQUENCEANIMATION));
  // A defined sequence keeps its settings.
  Sequence.startX = 7;
  w16::automation::callback([] { SendMessage(FindWindow("#32770", nullptr), WM_COMMAND, IDCANCEL, 0); });
  command(IDM_WINDOW);
  EXPECT_EQ(Sequence.startX, 7);
}

TEST_F(CommandsTest, AboutShowsTheFullBoxAndTheStartUpFormClosesItself) {
  struct Case {
    WORD command;
    bool startupForm;
  } cases[] = {{IDM_ABOUT, false}, {IDM_STARTUPABOUT, true}};
  for (const Case& c : cases) {
    DragBlocked = 0;
    bool shown = false, startup = !c.startupForm, blocked = false;
    w16::automation::callback([&] {
      HWND box = FindWindow("#32770", nullptr);
      shown = box && IsWindowVisible(box);
      startup = AboutStartup;
      blocked = DragBlocked;
      if (!c.startupForm) SendMessage(box, WM_LBUTTONDOWN, 0, 0);
    });
    const DWORD before = w16::automation::now();
    command(c.command);
    EXPECT_TRUE(shown);
    EXPECT_EQ(bool(startup), c.startupForm);
    EXPECT_TRUE(blocked);
    EXPECT_EQ(DialogParameter, 0);
    if (c.startupForm) {
      EXPECT_GE(w16::automation::now() - before, 28u * 55u);  // its 29 ticks
    }
  }
}

}  // namespace
