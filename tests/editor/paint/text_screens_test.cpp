// Text in three faces at two sizes, in a 256- and a 16-colour frame. With
// VELUMO_SHOT_DIR set, the screen is saved there as PNG for looking at.
#include <cstdlib>
#include <set>
#include <string>

#include "text_fixture.h"

namespace {

void shot(const std::string& name) {
  const char* dir = std::getenv("VELUMO_SHOT_DIR");
  // With the variable unset or empty nothing is saved and nothing can fail. Once it is set, a
  // failed save fails the test.
  if (!dir || !*dir) return;
  EXPECT_TRUE(w16::automation::saveScreenshot(std::string(dir) + "/" + name + ".png")) << name;
}

struct Sample {
  const char* face;
  const char* size;
  int colour;
};

// Each sample has its own index, so one that draws nothing is missed in the final set. All are
// below 16, which lets the same list serve both colour modes.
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
    // Measured after the insert, when TextFont is the sample's font. Steps of 14 put the first
    // three lines at rows 2, 18 and 34.
    y += lineStep() + 2;
  }
  std::set<int> allowed{White};
  for (const Sample& s : Samples) allowed.insert(s.colour);
  const std::vector<int> pixels = framePixels();
  const std::set<int> seen(pixels.begin(), pixels.end());
  EXPECT_EQ(seen, allowed);  // every sample drew, and in its index only

  shot("text_" + std::to_string(GetParam()) + "_colours");
}

INSTANTIATE_TEST_SUITE_P(Modes, TextScreens, ::testing::Values(256, 16),
                         [](const auto& info) { return "Colours" + std::to_string(info.param); });

TEST_F(TextTest, TheTextFieldShowsTheChosenFont) {
  std::string fieldFace;
  clickText({10, 10}, [&](HWND dialog) {
    choose(dialog, textids::Faces, "DejaVu Serif");
    choose(dialog, textids::Sizes, "24");
    clickItem(dialog, textids::Bold);
    // The click on the box is only queued; this step runs once the field has its new font.
    inDialog([&, dialog](HWND) {
      SetDlgItemText(dialog, textids::Field, "Bold serif\r\nsecond line");
      HWND field = GetDlgItem(dialog, textids::Field);
      HDC dc = GetDC(field);
      // A DC from GetDC does not carry the control's font. It is asked for with WM_GETFONT and
      // selected, so that GetTextFace names the face in use.
      SelectObject(dc, HFONT(WORD(SendMessage(field, WM_GETFONT, 0, 0))));
      char face[LF_FACESIZE] = "";
      GetTextFace(dc, sizeof face, face);
      fieldFace = face;
      ReleaseDC(field, dc);
      shot("text_dialog");
      clickItem(dialog, textids::Options);
      inDialog([](HWND) {
        shot("text_options");
        w16::automation::key(VK_ESCAPE);
        // The first Escape closed the options, this one closes "Insert Text" itself.
        inDialog([](HWND) { w16::automation::key(VK_ESCAPE); });
      });
    });
  });
  EXPECT_EQ(fieldFace, "DejaVu Serif");
  EXPECT_FALSE(TextFont);  // cancelled
}
