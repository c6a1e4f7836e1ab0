// The About box's ball and star, tick by tick, checked on the screen.
#include "about_fixture.h"

namespace {
class AboutAtDepth : public AboutTest, public ::testing::WithParamInterface<int> {
 protected:
  int colours() const override { return GetParam(); }
};
}  // namespace

TEST_F(AboutTest, OpensAtThePictureSizeWithTheCleanPicture) {
  open();
  RECT client;
  GetClientRect(dialog, &client);
  EXPECT_NEAR(client.right, AboutWidth, 5);
  EXPECT_NEAR(client.bottom, AboutHeight, 5);
  EXPECT_NE(AboutTimer, 0u);
  EXPECT_EQ(wrongInBallColumn(BallPathEnd + 1), 0);
  EXPECT_EQ(shown(300, 200), pictureAt(300, 200));
}

TEST_P(AboutAtDepth, BallFollowsItsPathAndComesToRest) {
  open();
  for (int step = 0; BallPath[step] != BallPathEnd; ++step) {
    tick();
    ASSERT_EQ(PreviousBallY, BallPath[step]);
    ASSERT_EQ(wrongInBallColumn(BallPath[step]), 0) << "tick " << step << " at y " << BallPath[step];
    if (step == 14 && colours() == 256) w16::automation::saveScreenshot("about_mid_animation.png");
  }
  EXPECT_EQ(BallStep, 34);
  // After the end mark the ball stays where it rests.
  for (int i = 0; i < 5; ++i) tick();
  EXPECT_EQ(BallStep, 34);
  EXPECT_EQ(wrongInBallColumn(BallRestY), 0);
}

// The ball's mask and the star's white come out right whatever the display holds.
INSTANTIATE_TEST_SUITE_P(Displays, AboutAtDepth, ::testing::Values(256, 16, 2));

TEST_F(AboutTest, FirstTicksShowTheBallOnlyPartlyInside) {
  open();
  tick();  // y -20: only the bottom row lies inside
  EXPECT_EQ(wrongInBallColumn(-20), 0);
  EXPECT_NE(shown(BallX + 11, 0), pictureAt(BallX + 11, 0));
  EXPECT_EQ(shown(BallX + 11, 1), pictureAt(BallX + 11, 1));
}

TEST_F(AboutTest, StarGrowsShrinksAndMovesOn) {
  open();
  // The first draw may name the place chosen last; the next one differs.
  tick();
  if (StarFrame == -1) tick();
  ASSERT_EQ(StarFrame, 0);
  const POINT place = StarPlace;
  const int centreX = place.x + 7, centreY = place.y + 6;
  std::vector<int> frames;
  for (int i = 0; i < 9; ++i) {
    frames.push_back(StarFrame);
    tick();
    EXPECT_EQ(shown(centreX, centreY), RGB(255, 255, 255)) << "frame " << frames.back();
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 3, 2, 1, 0}));
  EXPECT_EQ(StarFrame, -1);
  // The widest frame reaches the corners' diagonals; the smallest does not.
  tick();  // removes the star
  EXPECT_EQ(shown(centreX, centreY), pictureAt(centreX, centreY));
  EXPECT_TRUE(StarFrame == 0 || StarFrame == -1);
}

TEST_F(AboutTest, RepeatedStarPlaceDoesNothingForOneTick) {
  open();
  // The generator's next draw names the place chosen last.
  Srand(4242);
  const int repeated = int(long(Rand()) * StarPlaceCount / 32768);
  const int next = int(long(Rand()) * StarPlaceCount / 32768);
  ASSERT_NE(repeated, next);
  Srand(4242);
  LastStarIndex = repeated;
  StarPlace = StarPlaces[repeated];
  tick();
  EXPECT_EQ(StarFrame, -1);
  EXPECT_EQ(LastStarIndex, repeated);
  tick();
  EXPECT_EQ(StarFrame, 0);
  EXPECT_EQ(LastStarIndex, next);
  EXPECT_EQ(StarPlace.x, StarPlaces[next].x);
  EXPECT_EQ(StarPlace.y, StarPlaces[next].y);
}

TEST_F(AboutTest, UncoveringTheBoxLetsTheBallDropAgain) {
  open();
  for (int i = 0; i < 12; ++i) tick();
  ASSERT_EQ(BallStep, 12);
  RECT box;
  GetWindowRect(dialog, &box);
  HWND cover = CreateWindow("STATIC", "", WS_POPUP | WS_VISIBLE, box.left, box.top, 200, 200, HWND(), HMENU(),
                            HINSTANCE(), nullptr);
  w16::automation::runUntilIdle();
  DestroyWindow(cover);
  w16::automation::runUntilIdle();
  EXPECT_EQ(BallStep, 0);
  EXPECT_EQ(PreviousBallY, -20);
  EXPECT_EQ(StarFrame, -1);
  // The repaint showed the clean picture: the ball is gone from where it was.
  EXPECT_EQ(wrongInBallColumn(BallPathEnd + 1), 0);
  tick();
  EXPECT_EQ(wrongInBallColumn(-20), 0);
}

// At every depth the falling ball stands out from what lies behind it: at
// least half of its pixels differ from the picture there, at every step.
TEST_P(AboutAtDepth, TheBallReadsAgainstThePictureAtEveryStep) {
  open();
  int opaque = 0;
  for (int y = 0; y < BallHeight; ++y)
    for (int x = 0; x < BallWidth; ++x) opaque += GetPixel(ballDC, x, y) != RGB(255, 255, 255);
  for (int step = 0; BallPath[step] != BallPathEnd; ++step) {
    tick();
    const int top = BallPath[step];
    int inside = 0, standingOut = 0;
    for (int y = std::max(0, top); y < std::min(AboutHeight, top + BallHeight); ++y)
      for (int x = BallX; x < BallX + BallWidth; ++x) {
        if (GetPixel(ballDC, x - BallX, y - top) == RGB(255, 255, 255) || inStar(x, y)) continue;
        ++inside;
        standingOut += shown(x, y) != pictureAt(x, y);
      }
    if (inside < opaque / 2) continue;  // mostly outside the box yet
    EXPECT_GE(standingOut * 2, inside) << "step " << step << " at y " << top;
  }
}
