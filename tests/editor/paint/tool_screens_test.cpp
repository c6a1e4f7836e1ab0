// A frame drawn with every tool at zoom 4, and the colour dialogs on a 256-
// and a 16-colour screen. With VELUMO_SHOT_DIR set, each screen is saved
// there as PNG for looking at.
#include <cstdlib>
#include <string>

#include "tool_fixture.h"

namespace {

void shot(const char* name) {
  // An unset variable and an empty one both end the function here, so a plain run goes through the
  // same steps and writes no picture. A failed save fails the test but lets it go on.
  const char* dir = std::getenv("VELUMO_SHOT_DIR");
  if (!dir || !*dir) return;
  EXPECT_TRUE(w16::automation::saveScreenshot(std::string(dir) + "/" + name + ".png")) << name;
}

// Opens a colour dialog, saves the screen while it shows, and closes it.
void dialogShot(const char* templateName, const char* name, int captionFlag) {
  // The callback is queued before the dialog opens, because the call that opens it returns only
  // once the dialog is closed; the Escape key sent after the picture is what closes it.
  w16::automation::callback([name] {
    shot(name);
    w16::automation::key(VK_ESCAPE);
  });
  runColourDialog(MainWindow, templateName, captionFlag);
}

}  // namespace

class EveryTool : public ToolTest {
 protected:
  int frameWidth() const override { return 60; }
  int frameHeight() const override { return 60; }
};

TEST_F(EveryTool, FrameDrawnWithEachToolAtZoom4) {
  ZoomIndex = 1;
  buttonClick(ZoomButtonId);
  w16::automation::runUntilIdle();
  ASSERT_EQ(Zoom, 4);

  DrawTool = ToolPoint;
  for (int x = 2; x < 12; x += 3) click(x, 2);
  useColours(12, Inside);
  drag(ToolLine, {2, 6}, {25, 14});
  FillShapes = 1;
  useColours(Ink, 14);
  drag(ToolRectangle, {30, 2}, {45, 14});
  useColours(1, 11);
  EllipseCenterOnPoint = 1;
  drag(ToolEllipse, {12, 30}, {21, 38});
  useColours(5, 13);
  // The drag lays the first edge, the click at (46, 44) adds the third vertex, and the click on
  // (34, 24) closes the triangle, which is filled because FillShapes is still 1.
  drag(ToolPolygon, {34, 24}, {56, 30});
  click(46, 44);
  click(34, 24);
  FillShapes = 0;
  useColours(Ink, Inside);
  drag(ToolRectangle, {4, 44}, {24, 56});
  useColours(9, Inside);
  DrawTool = ToolFill;
  click(10, 50);
  useColours(2, Inside);
  SpraySize = 2;
  DrawTool = ToolSpray;
  press(40, 50);
  w16::automation::runFor(1500);
  release(40, 50);
  // Selecting the area comes last, so the canvas is still in AreaSelected when the state is
  // checked and the picture taken.
  drag(ToolArea, {28, 40}, {58, 58});
  w16::automation::runUntilIdle();

  EXPECT_EQ(pixel(2, 2), Ink);
  EXPECT_EQ(pixel(25, 14), 12);
  EXPECT_EQ(pixel(37, 8), 14);
  EXPECT_EQ(pixel(16, 34), 11);
  EXPECT_EQ(pixel(45, 30), 13);
  EXPECT_EQ(pixel(10, 50), 9);
  EXPECT_FALSE(pixelsOf(2).empty());
  EXPECT_EQ(CanvasState, AreaSelected);
  shot("tools_zoom4");
}

TEST_F(ToolTest, ColourDialogsAt256Colours) {
  setPixel(3, 3, 100);
  dialogShot("FARB256", "farb256_256", 1);
  DialogParameter = PaletteEditMode;
  dialogShot("PALETTE", "palette_256", 0);
  DialogParameter = 0;
  ColourMode = 16;
  dialogShot("FARB16", "farb16_256", 0);
  ColourMode = 256;
}

class SixteenColourScreen : public ToolTest {
 protected:
  int colours() const override { return 16; }
};

TEST_F(SixteenColourScreen, ColourDialogsAt16Colours) {
  ASSERT_EQ(ColourMode, 16);
  dialogShot("FARB16", "farb16_16", 0);
  // The 256-colour dialogs are shown on the 16-colour screen by switching the mode by hand; the
  // palette is rebuilt after each switch, here and on the way back.
  ColourMode = 256;
  buildPalette();
  dialogShot("FARB256", "farb256_16", 0);
  DialogParameter = PaletteEditMode;
  dialogShot("PALETTE", "palette_16", 0);
  DialogParameter = 0;
  ColourMode = 16;
  buildPalette();
}

class TwoColourScreen : public ToolTest {
 protected:
  int colours() const override { return 2; }
};

TEST_F(TwoColourScreen, ColourDialogAt2Colours) {
  ASSERT_EQ(ColourMode, 2);
  dialogShot("FARB16", "farb16_2", 1);
}
