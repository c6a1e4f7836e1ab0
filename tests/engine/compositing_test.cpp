// The three drawing methods on memory surfaces: what reaches the window and
// what the buffer keeps.
#include "engine/picture_fixture.h"

namespace {

// Names the drawing function a test case runs, so one test body can cover several of them.
enum class Method { Union, Strips, Direct };

// With `integrate` TRUE the picture is to stay where it is drawn when the next one moves on; with
// FALSE the next draw erases it.
void draw(Method method, HDC dc, int frame, BOOL integrate = FALSE) {
  switch (method) {
    case Method::Union:
      drawBufferedUnion(dc, frame, integrate);
      break;
    case Method::Strips:
      drawBufferedStrips(dc, frame, integrate);
      break;
    case Method::Direct:
      drawDirect(dc, frame, integrate);
      break;
  }
}

struct TransparencyCase {
  const char* name;
  bool transparentBlack;
  Method method;
  Picture frame;
  Picture shown;  // on the window over a green buffer (Direct: over blue)
};

// SetUp paints the window blue and the buffer is made green, so a green pixel on the window must
// have come from the buffer, not from a spot the draw left alone.
class TransparencyTest : public PictureTest, public ::testing::WithParamInterface<TransparencyCase> {};

TEST_P(TransparencyTest, OnlyOpaquePixelsReplaceTheBackground) {
  const auto& c = GetParam();
  makeFrames({c.frame});
  setTransparentBlack(c.transparentBlack);
  // Direct draws straight to the window and gets no buffer here.
  if (c.method != Method::Direct) makeBuffer('G');
  placePicture(2, 1);
  draw(c.method, windowDC_, 0);
  EXPECT_EQ(window(2, 1, 3, 2), c.shown);
  if (c.method != Method::Direct) {
    // The 6 x 4 area takes in the picture at (2, 1) and a margin around it, so a composed picture
    // left in the buffer would show.
    EXPECT_EQ(buffer(0, 0, 6, 4), Picture(4, "GGGGGG")) << "buffer left clean";
  }
}

// In WhiteHoleUnion the second row RWR becomes RGR: the white middle pixel lets the green buffer
// through. The Direct cases keep their white or black, since that method copies transparent pixels
// like the others.
INSTANTIATE_TEST_SUITE_P(
    Compositing, TransparencyTest,
    ::testing::Values(
        TransparencyCase{"AllWhiteUnion", false, Method::Union, {"WWW", "WWW"}, {"GGG", "GGG"}},
        TransparencyCase{"AllWhiteStrips", false, Method::Strips, {"WWW", "WWW"}, {"GGG", "GGG"}},
        TransparencyCase{"AllWhiteDirect", false, Method::Direct, {"WWW", "WWW"}, {"WWW", "WWW"}},
        TransparencyCase{"AllBlackUnion", true, Method::Union, {"KKK", "KKK"}, {"GGG", "GGG"}},
        TransparencyCase{"AllBlackStrips", true, Method::Strips, {"KKK", "KKK"}, {"GGG", "GGG"}},
        TransparencyCase{"AllBlackDirect", true, Method::Direct, {"KKK", "KKK"}, {"KKK", "KKK"}},
        TransparencyCase{"WhiteHoleUnion", false, Method::Union, {"KRK", "RWR"}, {"KRK", "RGR"}},
        TransparencyCase{"WhiteHoleStrips", false, Method::Strips, {"KRK", "RWR"}, {"KRK", "RGR"}},
        TransparencyCase{"BlackHoleUnion", true, Method::Union, {"WRW", "RKR"}, {"WRW", "RGR"}},
        TransparencyCase{"BlackHoleStrips", true, Method::Strips, {"WRW", "RKR"}, {"WRW", "RGR"}}),
    [](const auto& info) { return std::string(info.param.name); });

// On a two-colour display frames, buffer and save-under are monochrome too,
// and both colours may be transparent.
struct MonochromeCase {
  const char* name;
  bool transparentBlack;
  Method method;
  Picture shown;  // the frame below over a background black on the left, white on the right
};

class MonochromeTransparencyTest : public PictureTest, public ::testing::WithParamInterface<MonochromeCase> {
 protected:
  // PictureTest::SetUp asks for this when it resets the display, so the override takes effect
  // before any surface is made.
  int colours() const override { return 2; }

  // Kept apart from the TEST_P because a derived fixture does not inherit its base's tests; each
  // fixture has a TEST_P of its own that calls this.
  void checkOnlyOpaquePixelsReplaceTheBackground() {
    const auto& c = GetParam();
    makeFrames({{"WKWK", "KWKW"}});
    setTransparentBlack(c.transparentBlack);
    makeBuffer('K');
    // Runs of four columns, so the picture at x = 2 covers columns 2 to 5, which are KKWW: both
    // background colours lie under it.
    const Picture background(WindowHeight, "KKKKWWWWKKKKWWWWKKKKWWWW");
    paint(BufferDC, 0, 0, background);
    placePicture(2, 1);
    draw(c.method, windowDC_, 0);
    // BlackUnion, first row WKWK over KKWW: the whites stay, the black at column 3 shows
    // background K and the one at column 5 shows W, which gives WKWW.
    EXPECT_EQ(window(2, 1, 4, 2), c.shown);
    EXPECT_EQ(buffer(0, 0, 24, 4), Picture(background.begin(), background.begin() + 4))
        << "buffer left clean";
  }
};

TEST_P(MonochromeTransparencyTest, OnlyOpaquePixelsReplaceTheBackground) {
  checkOnlyOpaquePixelsReplaceTheBackground();
}

// Shared by both fixtures, so the two-colour and the 16-colour display must give the same
// pictures.
const auto MonochromeCases =
    ::testing::Values(MonochromeCase{"BlackUnion", true, Method::Union, {"WKWW", "KWWW"}},
                      MonochromeCase{"BlackStrips", true, Method::Strips, {"WKWW", "KWWW"}},
                      MonochromeCase{"WhiteUnion", false, Method::Union, {"KKWK", "KKKW"}},
                      MonochromeCase{"WhiteStrips", false, Method::Strips, {"KKWK", "KKKW"}});
INSTANTIATE_TEST_SUITE_P(Compositing, MonochromeTransparencyTest, MonochromeCases,
                         [](const auto& info) { return std::string(info.param.name); });

// The editor's two-colour frames on a 16-colour display are monochrome
// bitmaps as well (made compatible with a monochrome placeholder).
class MonochromeFramesOnSixteenColoursTest : public MonochromeTransparencyTest {
 protected:
  int colours() const override { return 16; }
  void SetUp() override {
    // Must come first: it creates FrameDC and the placeholder that is replaced here.
    MonochromeTransparencyTest::SetUp();
    HBITMAP old = FramePlaceholder;
    // CreateCompatibleBitmap follows the bitmap selected in the DC. With a one-bit placeholder in
    // FrameDC, the frames that makeFrames creates later are monochrome.
    FramePlaceholder = CreateBitmap(8, 8, 1, 1, nullptr, 0);
    SelectObject(FrameDC, FramePlaceholder);
    // Deleted only now, because a bitmap still selected into a DC cannot be deleted.
    DeleteObject(old);
  }
};

TEST_P(MonochromeFramesOnSixteenColoursTest, OnlyOpaquePixelsReplaceTheBackground) {
  checkOnlyOpaquePixelsReplaceTheBackground();
}

INSTANTIATE_TEST_SUITE_P(Compositing, MonochromeFramesOnSixteenColoursTest, MonochromeCases,
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureTest, UnionErasesTheOldPlaceAndShowsTheNewInOneCopy) {
  makeFrames({{"RR", "RR"}});
  setTransparentBlack(false);
  makeBuffer('G');
  placePicture(2, 2);
  drawBufferedUnion(windowDC_, 0, FALSE);
  PosX = 3;
  PosY = 3;
  drawBufferedUnion(windowDC_, 0, FALSE);
  // The old place covers columns and rows 2 to 3, the new one 3 to 4. Pixel (4, 2) lies in neither
  // and still turns green, since the whole 3 x 3 rectangle around both is copied from the buffer.
  EXPECT_EQ(window(1, 1, 5, 5), (Picture{"BBBBB", "BGGGB", "BGRRB", "BGRRB", "BBBBB"}));
  EXPECT_EQ(DrawnX, 3);
  EXPECT_EQ(DrawnY, 3);
}

TEST_F(PictureTest, FrameOffsetsMoveThePictureNotItsPosition) {
  makeFrames({{"RR", "RR"}});
  FrameRecords[0].offsetX = 3;
  FrameRecords[0].offsetY = -1;
  makeBuffer('G');
  placePicture(2, 2);
  drawBufferedUnion(windowDC_, 0, FALSE);
  EXPECT_EQ(window(5, 1, 2, 2), (Picture{"RR", "RR"}));
  // The drawn place includes the offsets, 2 + 3 = 5 and 2 - 1 = 1, so that the next draw erases
  // the pixels really covered. PosX keeps the bare position.
  EXPECT_EQ(DrawnX, 5);
  EXPECT_EQ(DrawnY, 1);
  EXPECT_EQ(PosX, 2);
}

TEST_F(PictureTest, IntegratedUnionStaysInTheBufferAfterThePictureMovesOn) {
  makeFrames({{"RR", "RR"}});
  makeBuffer('G');
  placePicture(0, 0);
  drawBufferedUnion(windowDC_, 0, TRUE);
  PosX = 10;
  drawBufferedUnion(windowDC_, 0, FALSE);
  EXPECT_EQ(window(0, 0, 2, 2), (Picture{"RR", "RR"})) << "the old picture is not erased";
  EXPECT_EQ(buffer(0, 0, 2, 2), (Picture{"RR", "RR"})) << "so a repaint shows it again";
  // The second draw was not integrated, so its picture reaches the window while the buffer under
  // it stays green.
  EXPECT_EQ(buffer(10, 0, 2, 2), (Picture{"GG", "GG"}));
  EXPECT_EQ(window(10, 0, 2, 2), (Picture{"RR", "RR"}));
}

struct StripsMoveCase {
  const char* name;
  POINT from, to;
  Picture shown;  // the window at (5, 5), 7 x 5: green where the buffer was restored
};

class StripsMoveTest : public PictureTest, public ::testing::WithParamInterface<StripsMoveCase> {};

// In DownRight the old picture covers columns 5 to 8 and rows 5 to 7, the new one starts at (8,
// 7). Rows 5 and 6 turn green over four columns, row 7 over three. The corners that neither
// picture touched stay blue, where the union would have copied them too.
TEST_P(StripsMoveTest, TheBandsTheOldPlaceLeavesAreRestoredFromTheBuffer) {
  const auto& c = GetParam();
  makeFrames({{"RRRR", "RRRR", "RRRR"}});
  makeBuffer('G');
  placePicture(c.from.x, c.from.y);
  drawBufferedStrips(windowDC_, 0, FALSE);
  PosX = i16(c.to.x);
  PosY = i16(c.to.y);
  drawBufferedStrips(windowDC_, 0, FALSE);
  EXPECT_EQ(window(5, 5, 7, 5), c.shown);
  EXPECT_EQ(buffer(5, 5, 7, 5), Picture(5, "GGGGGGG")) << "strips leave the buffer alone";
}

INSTANTIATE_TEST_SUITE_P(
    Compositing, StripsMoveTest,
    ::testing::Values(
        // By (3, 2): a band 2 high above, one 3 wide to the left.
        StripsMoveCase{"DownRight", {5, 5}, {8, 7}, {"GGGGBBB", "GGGGBBB", "GGGRRRR", "BBBRRRR", "BBBRRRR"}},
        StripsMoveCase{"UpLeft", {8, 7}, {5, 5}, {"RRRRBBB", "RRRRBBB", "RRRRGGG", "BBBGGGG", "BBBGGGG"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureTest, IntegratedStripsPutTheComposedPictureIntoTheBuffer) {
  makeFrames({{"RW", "WR"}});
  setTransparentBlack(false);
  makeBuffer('G');
  placePicture(30, 3);  // far outside: strips are what the window uses there
  drawBufferedStrips(windowDC_, 0, FALSE);
  PosX = 3;
  drawBufferedStrips(windowDC_, 0, TRUE);
  // The white pixels arrive as green: the buffer receives the picture already composed with its
  // background, not the raw frame.
  EXPECT_EQ(buffer(3, 3, 2, 2), (Picture{"RG", "GR"}));
}

TEST_F(PictureTest, PicturesPartlyOutsideTheWindowAreCutAtItsEdge) {
  makeFrames({{"RRRR", "RRRR"}});
  makeBuffer('G');
  // Columns -2 to 1 and rows 15 to 16: only two pixels of the first row are inside the window.
  placePicture(-2, WindowHeight - 1);
  drawBufferedUnion(windowDC_, 0, FALSE);
  EXPECT_EQ(window(0, WindowHeight - 1, 3, 1), (Picture{"RRB"}));
  // At (23, -1) only the leftmost pixel of the picture's second row is visible, in the window's
  // top right corner.
  PosX = i16(WindowWidth - 1);
  PosY = -1;
  drawBufferedStrips(windowDC_, 0, FALSE);
  // The third pixel was blue after the first draw and lies beside the old picture, so on a long
  // move the restored band reaches past the picture's edge.
  EXPECT_EQ(window(0, WindowHeight - 1, 3, 1), (Picture{"GGG"}));
  EXPECT_EQ(window(WindowWidth - 2, 0, 2, 1), (Picture{"BR"}));
  EXPECT_EQ(buffer(0, 0, WindowWidth, 1), Picture(1, std::string(WindowWidth, 'G')));
}

TEST_F(PictureTest, DirectDrawsAgainWithoutErasingWhenThePictureStandsStill) {
  makeFrames({{"RR", "RR"}, {"YW", "WY"}});
  placePicture(2, 2);
  drawDirect(windowDC_, 0, FALSE);
  drawDirect(windowDC_, 1, FALSE);
  // White from frame 1 covers the red of frame 0. If Direct skipped transparent pixels, red would
  // remain there.
  EXPECT_EQ(window(1, 1, 4, 4), (Picture{"BBBB", "BYWB", "BWYB", "BBBB"}));
}

struct DirectEraseCase {
  const char* name;
  bool transparentBlack;
  Picture left;  // what the picture leaves behind, brush yellow over a blue window
};

class DirectEraseTest : public PictureTest, public ::testing::WithParamInterface<DirectEraseCase> {};

TEST_P(DirectEraseTest, TheAreaLeftBehind) {
  const auto& c = GetParam();
  makeFrames({{"RR", "RR"}});
  setTransparentBlack(c.transparentBlack);
  // The engine reads this brush from a global, so the test clears it again at the end; a deleted
  // handle left there would reach later tests.
  BackgroundBrush = CreateSolidBrush(letterColour('Y'));
  placePicture(2, 2);
  // Has to run after placePicture and before the first draw: the copy must hold the blue window at
  // the picture's place, not the picture itself.
  saveBackgroundUnder(windowDC_);
  drawDirect(windowDC_, 0, FALSE);
  PosX = 3;
  PosY = 3;
  drawDirect(windowDC_, 0, FALSE);
  // Moving from (2, 2) to (3, 3) uncovers (2, 2), (3, 2) and (2, 3). These turn yellow or go back
  // to blue; (4, 2) and (2, 4) were never covered and stay blue in both cases.
  EXPECT_EQ(window(2, 2, 3, 3), c.left);
  DeleteObject(BackgroundBrush);
  BackgroundBrush = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Compositing, DirectEraseTest,
                         ::testing::Values(
                             // Black transparent: the bands get the background colour.
                             DirectEraseCase{"BlackFillsWithTheBrush", true, {"YYB", "YRR", "BRR"}},
                             // White transparent: the saved copy comes back.
                             DirectEraseCase{"WhiteRestoresTheSavedCopy", false, {"BBB", "BRR", "BRR"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureTest, DirectLeavesAnIntegratedPictureAndTheRepaintFormForgetsIt) {
  makeFrames({{"RR", "RR"}});
  placePicture(2, 2);
  drawDirect(windowDC_, 0, TRUE);
  // The flag tells the next draw to leave the old place alone, and that draw, not integrated
  // itself, resets it.
  EXPECT_TRUE(PrevIntegrated);
  PosX = 8;
  drawDirect(windowDC_, 0, FALSE);
  EXPECT_EQ(window(2, 2, 2, 2), (Picture{"RR", "RR"}));
  EXPECT_FALSE(PrevIntegrated);

  drawDirect(windowDC_, 0, TRUE, TRUE);
  EXPECT_FALSE(PrevIntegrated) << "the repaint form never integrates";
}

TEST_F(PictureTest, AFrameOutsideTheStoreDrawsNothing) {
  makeFrames({{"RR", "RR"}});
  makeBuffer('G');
  placePicture(2, 2);
  for (Method method : {Method::Union, Method::Strips, Method::Direct}) {
    // One frame is stored, so 0 is the only valid index; 1 is the first past the end and -1 lies
    // below the start.
    for (int frame : {1, -1, 255}) {
      PosX = 6;
      draw(method, windowDC_, frame);
      // PosX has moved to 6 but the drawn place stays at 2: a refused draw must not claim to have
      // moved the picture, or the next erase would miss it.
      EXPECT_EQ(DrawnX, 2);
      EXPECT_EQ(window(0, 0, WindowWidth, 1), Picture(1, std::string(WindowWidth, 'B')));
      EXPECT_EQ(window(6, 2, 2, 2), (Picture{"BB", "BB"}));
    }
  }
}

}  // namespace

namespace {

// The save-under shows which method drew: the union leaves the background
// under the picture there, the strips the composed picture.
struct ChoiceCase {
  int x, y;
  // Counted from the picture's corner, not the window's: x = -15 with probe 19 is window column 4.
  int probeX, probeY;  // a pixel of the picture inside the window
  bool unionMethod;
};

class MethodChoiceTest : public PictureTest, public ::testing::WithParamInterface<ChoiceCase> {};

// The union is used while at least five columns and five rows of the picture are visible. At x =
// -15 columns 0 to 4 remain and at x = 19 columns 19 to 23; one step further leaves four and the
// strips take over. Vertically the limits are -15 and 11, since 16 - 11 = 5.
TEST_P(MethodChoiceTest, TheMarginDecidesBetweenUnionAndStrips) {
  const auto& c = GetParam();
  makeFrames({Picture(20, std::string(20, 'R'))});
  makeBuffer('G');
  placePicture(c.x, c.y);
  drawShownFrame(windowDC_, FALSE);
  EXPECT_EQ(picture(SaveUnderDC, c.probeX, c.probeY, 1, 1), (Picture{c.unionMethod ? "G" : "R"}));
  // Whichever method was chosen, the window must show the picture at the probe.
  EXPECT_EQ(window(c.x + c.probeX, c.y + c.probeY, 1, 1), (Picture{"R"}));
}

// Window 24 x 16, frame 20 x 20.
INSTANTIATE_TEST_SUITE_P(Compositing, MethodChoiceTest,
                         ::testing::Values(ChoiceCase{-15, 0, 19, 0, true}, ChoiceCase{-16, 0, 19, 0, false},
                                           ChoiceCase{19, 0, 0, 0, true}, ChoiceCase{20, 0, 0, 0, false},
                                           ChoiceCase{0, -15, 0, 19, true}, ChoiceCase{0, -16, 0, 19, false},
                                           ChoiceCase{0, 11, 0, 0, true}, ChoiceCase{0, 12, 0, 0, false}));

}  // namespace
