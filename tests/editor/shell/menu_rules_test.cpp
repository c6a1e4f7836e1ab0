// Which commands reach their handlers in which state: the frame-open rule,
// the frame-count and animation rules, the options' check marks, the tool
// buttons and frame stepping, the help file, menu opening.
#include <filesystem>
#include <fstream>

#include "editor/editor_fixture.h"

namespace {

class MenuRulesTest : public EditorTest {
 protected:
  // The state with frames, without making any: the views stay hidden so
  // nothing paints a frame that is not there.
  void pretendFrames(int count) {
    FrameCount = count;
    ViewsShown = 1;
    refreshMenus(0);
  }
  void TearDown() override {
    FrameCount = 0;
    CurrentFrame = 0;
    EditorTest::TearDown();
  }
};

TEST_F(MenuRulesTest, NoFrameOpenGreysAllButFileAndHelp) {
  for (int position = EditPopup; position <= InfoPopup; ++position)
    EXPECT_TRUE(popupGreyed(position)) << position;
  EXPECT_FALSE(popupGreyed(FilePopup));
  for (WORD id : {IDM_ADDFRAME, IDM_SAVEAS, IDM_SAVEALL, IDM_SAVESEQUENCE}) EXPECT_TRUE(greyed(id)) << id;
  for (WORD id : {IDM_NEW, IDM_OPENFRAME, IDM_OPENSEQUENCE, IDM_QUIT, IDM_HELP})
    EXPECT_FALSE(greyed(id)) << id;
  // The options as they start.
  EXPECT_TRUE(checked(IDM_CENTERPOINT));
  EXPECT_FALSE(checked(IDM_CENTERGRID));
  EXPECT_TRUE(checked(IDM_SPRAYMEDIUM));
  EXPECT_FALSE(checked(IDM_SPRAYSMALL));
  EXPECT_TRUE(checked(IDM_GRID));
  EXPECT_TRUE(GetMenuState(GetSystemMenu(MainWindow, FALSE), IDM_RUN, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(MenuRulesTest, AcceleratorsOfGreyedItemsAndToolButtonsDoNothingWithoutAFrame) {
  w16::automation::key(VK_INSERT, w16::automation::Alt);  // Insert Frame lies in a greyed popup
  w16::automation::key('G', w16::automation::Ctrl);       // Grid too
  pump();
  EXPECT_EQ(FrameCount, 0);
  EXPECT_TRUE(GridOn);
  // A click on the zoom button's first cell and on the tool button's line.
  RECT zoom, tools;
  GetWindowRect(ZoomButton, &zoom);
  GetWindowRect(ToolButton, &tools);
  w16::automation::click(zoom.left + 10, zoom.top + 10);
  w16::automation::click(tools.left + 40, tools.top + 10);
  pump();
  EXPECT_EQ(ZoomIndex, 2);
  EXPECT_EQ(Zoom, 8);
  EXPECT_EQ(DrawTool, ToolPoint);
  // With a frame the same key reaches its command.
  pretendFrames(1);
  w16::automation::key('G', w16::automation::Ctrl);
  pump();
  EXPECT_FALSE(GridOn);
}

TEST_F(MenuRulesTest, FrameCountAndSequenceRules) {
  pretendFrames(1);
  EXPECT_FALSE(popupGreyed(SequencePopup));
  for (WORD id : {IDM_REMOVEFRAME, IDM_SWAPFRAME, IDM_MOVEFRAME}) EXPECT_TRUE(greyed(id)) << id;
  for (WORD id : {IDM_UNDO, IDM_CUT, IDM_COPY}) EXPECT_TRUE(greyed(id)) << id;
  refreshFrameItems(2);
  for (WORD id : {IDM_REMOVEFRAME, IDM_SWAPFRAME, IDM_MOVEFRAME}) EXPECT_FALSE(greyed(id)) << id;

  for (WORD id : {IDM_SEQUENCEANIMATION, IDM_DEFINECYCLE, IDM_OFFSETS, IDM_SAVESEQUENCE, IDM_RUN})
    EXPECT_TRUE(greyed(id)) << id;
  Sequence.sequenceDefined = 1;
  refreshAnimationItems();
  for (WORD id : {IDM_SEQUENCEANIMATION, IDM_DEFINECYCLE, IDM_OFFSETS, IDM_SAVESEQUENCE, IDM_RUN})
    EXPECT_FALSE(greyed(id)) << id;
  EXPECT_FALSE(GetMenuState(GetSystemMenu(MainWindow, FALSE), IDM_RUN, MF_BYCOMMAND) & MF_GRAYED);
  // Hiding the views forgets the animation.
  showViews(0);
  EXPECT_EQ(Sequence.sequenceDefined, 0);
  EXPECT_TRUE(greyed(IDM_RUN));
  EXPECT_TRUE(popupGreyed(EditPopup));
}

TEST_F(MenuRulesTest, OptionsCheckExactlyTheirChoice) {
  pretendFrames(1);
  command(IDM_CENTERGRID);
  EXPECT_EQ(EllipseCenterOnPoint, 0);
  EXPECT_TRUE(checked(IDM_CENTERGRID));
  EXPECT_FALSE(checked(IDM_CENTERPOINT));
  command(IDM_SPRAYLARGE);
  EXPECT_EQ(SpraySize, 2);
  EXPECT_TRUE(checked(IDM_SPRAYLARGE));
  EXPECT_FALSE(checked(IDM_SPRAYMEDIUM));
  EXPECT_FALSE(checked(IDM_SPRAYSMALL));
  command(IDM_FILLSHAPES);
  EXPECT_EQ(FillShapes, 1);
  EXPECT_TRUE(checked(IDM_FILLSHAPES));
  command(IDM_PASTETRANSPARENT);
  command(IDM_PASTETRANSPARENT);
  EXPECT_EQ(PasteTransparent, 0);
  EXPECT_FALSE(checked(IDM_PASTETRANSPARENT));
  // Grid: the check, the dot size and a forced rebuild.
  RenderedX = 3;
  command(IDM_GRID);
  EXPECT_EQ(GridOn, 0);
  EXPECT_FALSE(checked(IDM_GRID));
  EXPECT_EQ(DotSize, 8);
  EXPECT_EQ(GridBrush, WhiteBrush);
  EXPECT_EQ(RenderedX, -1);
  command(IDM_GRID);
  EXPECT_EQ(DotSize, 7);
  EXPECT_EQ(GridBrush, GridBrush8);
}

TEST_F(MenuRulesTest, SelectedAreaChecksOnlyWithASelection) {
  pretendFrames(1);
  command(IDM_SELECTEDAREA);
  EXPECT_FALSE(checked(IDM_SELECTEDAREA));
  CanvasState = AreaSelected;
  command(IDM_SELECTEDAREA);
  EXPECT_TRUE(checked(IDM_SELECTEDAREA));
  command(IDM_SELECTEDAREA);
  EXPECT_FALSE(checked(IDM_SELECTEDAREA));
  CanvasState = Idle;
}

TEST_F(MenuRulesTest, SteppingWrapsBothWaysAndGreysUndo) {
  pretendFrames(3);
  EnableMenuItem(menu(), IDM_UNDO, MF_ENABLED);
  struct Step {
    WORD button;
    int shown;
  } steps[] = {
      {NextButtonId, 1}, {NextButtonId, 2}, {NextButtonId, 0}, {PreviousButtonId, 2}, {PreviousButtonId, 1}};
  for (const Step& s : steps) {
    buttonClick(s.button);
    EXPECT_EQ(CurrentFrame, s.shown);
  }
  EXPECT_TRUE(greyed(IDM_UNDO));
  // Other notifications of a button are not commands.
  SendMessage(MainWindow, WM_COMMAND, NextButtonId, MAKELPARAM(0, 5));
  EXPECT_EQ(CurrentFrame, 1);
}

TEST_F(MenuRulesTest, ZoomButtonTakesTheChosenCell) {
  pretendFrames(1);
  struct Case {
    int index, zoom, dotSize;
  } cases[] = {{0, 2, 2}, {1, 4, 3}, {2, 8, 7}};
  for (const Case& c : cases) {
    ZoomIndex = c.index;
    buttonClick(ZoomButtonId);
    EXPECT_EQ(Zoom, c.zoom);
    EXPECT_EQ(DotSize, c.dotSize);
  }
  Zoom = 8;
  ZoomIndex = 2;
}

TEST_F(MenuRulesTest, ToolButtonPressChoosesTheCellUnderTheMouse) {
  pretendFrames(1);
  RECT tools;
  GetWindowRect(ToolButton, &tools);
  // The fourth cell: the ellipse; a release then makes it the tool to return to.
  w16::automation::click(tools.left + 3 * 30 + 12, tools.top + 12);
  pump();
  EXPECT_EQ(DrawTool, ToolEllipse);
  EXPECT_EQ(PreviousTool, ToolEllipse);
  EXPECT_TRUE(greyed(IDM_CUT));
  // Leaving the area tool with a selection drops it.
  DrawTool = ToolArea;
  CanvasState = AreaSelected;
  w16::automation::click(tools.left + 12, tools.top + 12);
  pump();
  EXPECT_EQ(DrawTool, ToolPoint);
  EXPECT_EQ(CanvasState, Idle);
}

TEST_F(MenuRulesTest, EditPaletteOnlyIn256Colours) {
  pretendFrames(1);
  struct Case {
    int mode;
    bool palette, replaceColour;
  } cases[] = {{2, false, false}, {16, false, true}, {256, true, true}};
  for (const Case& c : cases) {
    ColourMode = c.mode;
    refreshMenus(0);
    EXPECT_EQ(!greyed(IDM_EDITPALETTE), c.palette) << c.mode;
    buildPalette();  // each new palette applies the rule of its colour mode
    EXPECT_EQ(!greyed(IDM_EDITPALETTE), c.palette) << c.mode;
    EXPECT_EQ(!greyed(IDM_REPLACECOLOUR), c.replaceColour) << c.mode;
  }
}

class SixteenColourMenus : public MenuRulesTest {
 protected:
  int colours() const override { return 16; }
};

TEST_F(SixteenColourMenus, EditPaletteGreyedOnASixteenColourDisplay) {
  EXPECT_EQ(ColourMode, 16);
  EXPECT_EQ(ColourBarCells, 16);
  pretendFrames(1);
  EXPECT_TRUE(greyed(IDM_EDITPALETTE));
}

class TwoColourMenus : public MenuRulesTest {
 protected:
  int colours() const override { return 2; }
};

TEST_F(TwoColourMenus, TwoColourDisplayHasTwoColourCells) {
  EXPECT_EQ(ColourMode, 2);
  EXPECT_EQ(ColourBarCells, 2);
  RECT bar;
  GetWindowRect(ColourBar, &bar);
  EXPECT_EQ(bar.bottom - bar.top, 16 * 2 + 25);
  pretendFrames(1);
  EXPECT_TRUE(greyed(IDM_EDITPALETTE));
}

TEST_F(TwoColourMenus, GreyedMenuBarItemsStayReadable) {
  // With no frame open only File and Help are enabled; the greyed titles
  // between them must still show ink on a screen without grey.
  POINT client{0, 0};
  ClientToScreen(MainWindow, &client);
  RECT window;
  GetWindowRect(MainWindow, &window);
  HDC screen = GetDC(HWND());
  int ink = 0, paper = 0;
  for (int y = client.y - 18; y < client.y - 2; ++y)
    for (int x = window.left + 45; x < window.left + 400; ++x) {
      const COLORREF c = GetPixel(screen, x, y);
      ink += c == RGB(0, 0, 0);
      paper += c == RGB(255, 255, 255);
    }
  ReleaseDC(HWND(), screen);
  EXPECT_GT(ink, 60);  // "Edit", "Options", ... in a half-tone
  EXPECT_GT(paper, ink);
}

TEST_F(TwoColourMenus, DisabledDialogChoicesStayReadable) {
  // New Frame disables "16 Colors" and "256 Colors" on two colours; their
  // labels must still show ink, as the enabled "2 Colors" does.
  int ink[3] = {};
  w16::automation::callback([&ink] {
    HWND dialog = FindWindow("#32770", nullptr);
    ASSERT_TRUE(dialog);
    for (int i = 0; i < 3; ++i) {
      HWND radio = GetDlgItem(dialog, 222 + i);
      RECT r;
      GetClientRect(radio, &r);
      HDC dc = GetDC(radio);
      for (int y = 0; y < r.bottom; ++y)
        for (int x = 16; x < r.right; ++x) ink[i] += GetPixel(dc, x, y) == RGB(0, 0, 0);
      ReleaseDC(radio, dc);
    }
    SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  command(IDM_NEW);
  EXPECT_GT(ink[0], 20);
  EXPECT_GT(ink[1], ink[0] / 4);  // a half-tone of the label
  EXPECT_LT(ink[1], ink[0]);
  EXPECT_GT(ink[2], ink[0] / 4);
}

TEST_F(MenuRulesTest, OpeningAMenuCancelsAPendingSwapAndGreysCutWithoutSelection) {
  pretendFrames(2);
  PendingFrameMove = 66;
  EnableMenuItem(menu(), IDM_CUT, MF_ENABLED);
  CheckMenuItem(menu(), IDM_SELECTEDAREA, MF_CHECKED);
  // Alt opens the menu bar by keyboard; Escape closes it again.
  w16::automation::key('F', w16::automation::Alt);
  w16::automation::key(VK_ESCAPE);
  w16::automation::key(VK_ESCAPE);
  pump();
  EXPECT_EQ(PendingFrameMove, 0);
  EXPECT_TRUE(greyed(IDM_CUT));
  EXPECT_FALSE(checked(IDM_SELECTEDAREA));
  // Paste follows the clipboard, which other programs share.
  OpenClipboard(MainWindow);
  const bool bitmap = IsClipboardFormatAvailable(CF_BITMAP);
  CloseClipboard();
  EXPECT_EQ(greyed(IDM_PASTE), !bitmap);
}

TEST(HelpPath, EverythingFromTheFirstDotBecomesHlp) {
  struct Case {
    const char* program;
    const char* help;
  } cases[] = {
      {"C:\\VELUMO\\VELUMO.EXE", "C:\\VELUMO\\VELUMO.HLP"},
      {"C:\\V.1\\VELUMO.EXE", "C:\\V.HLP"},
      {"C:\\VELUMO\\VELUMO", "C:\\VELUMO\\VELUMO.HLP"},
      {"", ".HLP"},
  };
  for (const Case& c : cases) {
    char help[64] = "x";
    helpFilePath(c.program, help, sizeof help);
    EXPECT_STREQ(help, c.help) << c.program;
  }
  char small[8] = "x";
  helpFilePath("C:\\VELUMO.EXE", small, sizeof small);  // does not fit: nothing
  EXPECT_STREQ(small, "");
}

TEST_F(MenuRulesTest, F1OpensTheHelpFileNamedAfterTheProgram) {
  char program[64];
  ASSERT_GT(GetModuleFileName(EditorInstance, program, sizeof program), 0);
  char help[64];
  helpFilePath(program, help, sizeof help);
  const std::filesystem::path host = std::filesystem::canonical("/proc/self/exe");
  std::string name = host.stem().string();
  const std::filesystem::path helpHost = host.parent_path() / (name + ".HLP");
  std::ofstream(helpHost) << "# Help\nAbout the editor.\n";
  w16::automation::key(VK_F1);
  pump();
  HWND window = FindWindow("W16Help", nullptr);
  std::filesystem::remove(helpHost);
  ASSERT_TRUE(window);
  char title[96];
  GetWindowText(window, title, sizeof title);
  EXPECT_EQ(std::string(title), "Help - " + std::string(help));
  DestroyWindow(window);
}

}  // namespace
