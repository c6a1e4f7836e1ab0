// Text in three faces at two sizes, in a 256- and a 16-colour frame. With
// VELUMO_SHOT_DIR set, the screen is saved there as PNG for looking at.
#include <cstdlib>
#include <set>
#include <string>

#include "text_fixture.h"

namespace {

struct Sample {
  const char* face;
  const char* size;
  int colour;
};

constexpr Sample Samples[] = {
    {"DejaVu Sans", "14", 4}, {"DejaVu Serif", "14", 1},  {"Helvetica", "14", 2},
    {"DejaVu Sans", "24", 5}, {"DejaVu Serif", "24", 12}, {"Helvetica", "24", 9},
};

}  // namespace

class TextScreens : public TextTest, public ::testing::WithParamInterface<int> {
 protected:
  int colours() const override { return GetParam(); }
  int frameWidth() const override { return 200; }
  int frameHeight() const override { return 120; }
};

TEST_P(TextScreens, ThreeFacesAtTwoSizesUseOnlyTheChosenIndices) {
  ASSERT_EQ(ColourMode, GetParam());
  int y = 2;
  for (const Sample& s : Samples) {
    useColours(s.colour, Inside);
    const std::string text = std::string(s.face) + " " + s.size + " %d";
    insertText({4, y}, text.c_str(), s.face, s.size);
    y += lineStep() + 2;
  }
  std::set<int> allowed{White};
  for (const Sample& s : Samples) allowed.insert(s.colour);
  const std::vector<int> pixels = framePixels();
  const std::set<int> seen(pixels.begin(), pixels.end());
  EXPECT_EQ(seen, allowed);  // every sample drew, and in its index only

  const char* dir = std::getenv("VELUMO_SHOT_DIR");
  if (dir && *dir) {
    const std::string name = std::string(dir) + "/text_" + std::to_string(GetParam()) + "_colours.png";
    EXPECT_TRUE(w16::automation::saveScreenshot(name));
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, TextScreens, ::testing::Values(256, 16),
                         [](const auto& info) { return "Colours" + std::to_string(info.param); });
