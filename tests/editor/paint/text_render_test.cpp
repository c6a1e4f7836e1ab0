// Text drawn into the frame: the frame number, the alignments, the line
// steps, the spacing and the colour, each compared pixel for pixel with the
// same text drawn straight into a bitmap.
#include <set>
#include <string>

#include "text_fixture.h"

namespace {

// One expected line with its left edge, already worked out from the alignment. Its row follows
// from its place in the list.
struct Placed {
  int x;
  std::string text;
};

}  // namespace

class TextRender : public TextTest {
 protected:
  // Five white frames with the last one current.
  void openFiveFrames() {
    // Frame 0 comes from the fixture, so only 1 to 4 are created here.
    for (int i = 1; i < 5; ++i) {
      FrameBitmaps[std::size_t(i)] = CreateCompatibleBitmap(FrameDC, FrameWidth, FrameHeight);
      FrameRecords[std::size_t(i)].frameSaved = 1;
    }
    FrameCount = 5;
    // Has to be set before whiten, which paints the current frame only. The value 4 is also the
    // number that "%d" turns into in the tests.
    CurrentFrame = 4;
    whiten();
    refreshAfterEdit(1);
    w16::automation::runUntilIdle();
  }
  // Leaves the current frame's bitmap selected in FrameDC. The brush is handed to FillRect and
  // never selected, so it can be deleted right away.
  void whiten() {
    SelectObject(FrameDC, FrameBitmaps[std::size_t(CurrentFrame)]);
    HBRUSH brush = CreateSolidBrush(PALETTEINDEX(White));
    RECT all{0, 0, FrameWidth, FrameHeight};
    FillRect(FrameDC, &all, brush);
    DeleteObject(brush);
  }
  // Palette indices row by row, pixel (x, y) at y * FrameWidth + x. drawnDirectly uses the same
  // order, so the two vectors can be compared as they are.
  std::vector<int> current() {
    SelectObject(FrameDC, FrameBitmaps[std::size_t(CurrentFrame)]);
    std::vector<int> all;
    for (int y = 0; y < FrameHeight; ++y)
      for (int x = 0; x < FrameWidth; ++x) all.push_back(indexOf(GetPixel(FrameDC, x, y)));
    return all;
  }
  // Lines drawn top-left aligned at their own x, one line step apart.
  std::vector<int> expected(int y, UINT vertical, const std::vector<Placed>& lines) {
    std::vector<int> result;
    std::vector<int> frame(std::size_t(FrameWidth * FrameHeight), White);
    const int step = lineStep();
    for (std::size_t k = 0; k < lines.size(); ++k) {
      // Each line is drawn alone on its own white bitmap, at row y + k * step: from row 20 with a
      // step of 16, the lines go to 20, 36 and 52. The step passed on has no effect with a single
      // line.
      const std::vector<int> one =
          drawnDirectly({lines[k].x, y + int(k) * step}, TA_LEFT | vertical, {lines[k].text}, step);
      // Only the ink is taken over, so a line whose cell overlaps an earlier one does not wipe it
      // out, just as with transparent drawing.
      for (std::size_t i = 0; i < one.size(); ++i)
        if (one[i] != White) frame[i] = one[i];
    }
    return frame;
  }
  // OPTION on its own, `steps` run in it.
  static void runOptions(std::function<void(HWND)> steps) {
    // The steps go first because DialogBox does not return until the dialog is closed.
    inDialog(steps);
    DialogBox(EditorInstance, "OPTION", MainWindow, OPTION);
  }
  // The width includes the character spacing set in FrameDC, so this has to be called after the
  // text was inserted, when the DC holds the spacing in use.
  int extent(const std::string& text) {
    SelectObject(FrameDC, TextFont);
    return LOWORD(GetTextExtent(FrameDC, text.data(), int(text.size())));
  }
  // Returns the number of pixels that are not white and sets the first and last row holding one.
  // In a frame 160 wide, position 4810 is in row 30. Without ink, `top` is FrameHeight and
  // `bottom` is -1, an empty range.
  int inkRows(const std::vector<int>& pixels, int& top, int& bottom) {
    top = FrameHeight, bottom = -1;
    int count = 0;
    for (int i = 0; i < int(pixels.size()); ++i)
      if (pixels[std::size_t(i)] != White) {
        top = std::min(top, i / FrameWidth);
        bottom = std::max(bottom, i / FrameWidth);
        ++count;
      }
    return count;
  }
};

TEST_F(TextRender, ShortLinesGetTheFrameNumberLongLinesAndOtherFormsStayAsTyped) {
  openFiveFrames();
  // 70 characters in all: too long for the number to be filled in, so the "%d" is expected to
  // stay.
  const std::string seventy = "%d" + std::string(68, 'i');
  struct Case {
    std::string typed, shown;
  } cases[] = {{"Frame %d", "Frame 4"}, {"%s %n %x", "%s %n %x"}, {seventy, seventy}, {"%d %d", "4 %d"}};
  for (const Case& c : cases) {
    insertText({4, 20}, c.typed.c_str());
    const std::vector<int> drawn = current();
    EXPECT_EQ(drawn, expected(20, TA_TOP, {{4, c.shown}})) << c.typed;
    // Drawing must mark the frame as changed. The flag is put back to 1 at the end of each round,
    // or a 0 left over from the round before would satisfy this check.
    EXPECT_EQ(FrameRecords[4].frameSaved, 0);
    // Undo takes the text away again.
    undo();
    EXPECT_EQ(current(), std::vector<int>(drawn.size(), White)) << c.typed;
    FrameRecords[4].frameSaved = 1;
  }
  // The placeholder really changed something: "Frame %d" is not what was drawn.
  insertText({4, 20}, "Frame %d");
  EXPECT_NE(current(), expected(20, TA_TOP, {{4, "Frame %d"}}));
}

TEST_F(TextRender, LinesStepByTheHeightOfXFromTheClickedRowInEachAlignment) {
  struct Case {
    const char* name;
    // alignX is 0 for left, 1 for centre and 2 for right; alignY is 0 for top, 1 for baseline and
    // 2 for bottom.
    int alignX, alignY, spacing;
  } cases[] = {
      {"left top", 0, 0, 0},      {"right top", 2, 0, 0},    {"centre baseline", 1, 1, 0},
      {"left bottom", 0, 2, 0},   {"right bottom", 2, 2, 0}, {"left top spaced", 0, 0, 3},
      {"right spaced", 2, 0, -1},
  };
  const std::vector<std::string> lines{"Tag", "a longer one", "Xy"};
  // Left-aligned lines may run past the right edge from here. The reference bitmap has the frame's
  // size and cuts them off at the same column.
  const POINT at{120, 50};
  for (const Case& c : cases) {
    whiten();
    TextAlignX = c.alignX;
    TextAlignY = c.alignY;
    CharSpacing = c.spacing;
    insertText(at, "Tag\r\na longer one\r\nXy", "DejaVu Sans", "14");
    std::vector<Placed> placed;
    for (const std::string& line : lines) {
      // Measured after insertText, so that the font and the spacing are those of the text just
      // drawn.
      const int w = extent(line);
      placed.push_back({c.alignX == 0 ? at.x : c.alignX == 1 ? at.x - w / 2 : at.x - w, line});
    }
    static constexpr UINT Vertical[3] = {TA_TOP, TA_BASELINE, TA_BOTTOM};
    // The horizontal alignment is already contained in the x values, so only the vertical one is
    // passed on.
    EXPECT_EQ(current(), expected(at.y, Vertical[c.alignY], placed)) << c.name;
    EXPECT_EQ(GetTextCharacterExtra(FrameDC), c.spacing) << c.name;
  }
}

TEST_F(TextRender, BottomAlignedLinesSitAboveTheClickedRowAndEachNextOneLower) {
  TextAlignY = 2;
  insertText({10, 30}, "X");
  int top = 0, bottom = 0;
  const std::vector<int> one = current();
  ASSERT_GT(inkRows(one, top, bottom), 0);
  EXPECT_LT(bottom, 30);  // the first line's cell ends on the clicked row
  // With a step of 16 the ink must start below row 13, which keeps the whole line within one cell
  // height above the clicked row.
  EXPECT_GT(top, 30 - lineStep() - 1);

  undo();
  insertText({10, 30}, "X\r\nX\r\nX");
  const int step = lineStep();
  const std::vector<int> three = current();
  int top3 = 0, bottom3 = 0;
  inkRows(three, top3, bottom3);
  EXPECT_EQ(top3, top);
  // More lines do not push the first one up: it stays where the single X was, and the last ends
  // two steps lower.
  EXPECT_EQ(bottom3, bottom + 2 * step);
  // Each X is the first one moved down by one and two steps.
  for (int k = 0; k < 3; ++k)
    for (int y = top; y <= bottom; ++y)
      for (int x = 0; x < FrameWidth; ++x)
        EXPECT_EQ(three[std::size_t((y + k * step) * FrameWidth + x)], one[std::size_t(y * FrameWidth + x)])
            << k << " " << x << "," << y;
}

TEST_F(TextRender, EmptyLinesTakeAStepAndAnEmptyTextDrawsNothing) {
  insertText({10, 2}, "A\r\n\r\nB");
  // The empty entry adds no ink but still counts as a line: with a step of 16, "B" is at row 2 + 2
  // * 16 = 34.
  EXPECT_EQ(current(), expected(2, TA_TOP, {{10, "A"}, {10, ""}, {10, "B"}}));

  undo();
  // Set to 1 so that a text without characters can be seen to leave the frame unmarked.
  FrameRecords[0].frameSaved = 1;
  insertText({10, 2}, "", "Helvetica", "21");
  EXPECT_EQ(current(), std::vector<int>(std::size_t(FrameWidth * FrameHeight), White));
  EXPECT_EQ(FrameRecords[0].frameSaved, 1);
  // The new font is kept for the next text.
  char face[LF_FACESIZE] = "";
  GetTextFace(FrameDC, sizeof face, face);
  EXPECT_STREQ(face, "Helvetica");
  EXPECT_EQ(lineStep(), 21);
}

TEST_F(TextRender, CancelDrawsNothingAndKeepsTheFont) {
  // A first text is needed so that there is a font and a drawing for Cancel to preserve.
  insertText({10, 2}, "first", "Times", "14");
  const HFONT font = TextFont;
  const std::vector<int> before = current();
  FrameRecords[0].frameSaved = 1;
  clickText({10, 40}, [](HWND dialog) {
    choose(dialog, textids::Faces, "DejaVu Serif");
    SetDlgItemText(dialog, textids::Field, "second");
    w16::automation::key(VK_ESCAPE);
  });
  EXPECT_EQ(current(), before);
  EXPECT_EQ(TextFont, font);
  EXPECT_EQ(FrameRecords[0].frameSaved, 1);
}

// ---- Options ----

TEST_F(TextRender, OptionsChangeOnlyOnOkAndShowTheSettings) {
  // None of the three is at its default of 0, so the dialog has to show the real settings to pass.
  TextAlignX = 1;
  TextAlignY = 2;
  CharSpacing = -2;
  bool centreChecked = false, bottomChecked = false;
  char spacing[16] = "";
  runOptions([&](HWND dialog) {
    // The radio buttons have consecutive ids in the order of the setting's values, so Left + 1 is
    // centre and Top + 2 is bottom.
    centreChecked = IsDlgButtonChecked(dialog, textids::Left + 1);
    bottomChecked = IsDlgButtonChecked(dialog, textids::Top + 2);
    GetDlgItemText(dialog, textids::Spacing, spacing, sizeof spacing);
    clickItem(dialog, textids::Left + 2);
    clickItem(dialog, textids::Top);
    // The clicks above are only queued, so a further step is needed to act after both buttons have
    // changed.
    inDialog([](HWND dialog) {
      SetDlgItemText(dialog, textids::Spacing, "5");
      w16::automation::key(VK_ESCAPE);
    });
  });
  EXPECT_TRUE(centreChecked);
  EXPECT_TRUE(bottomChecked);
  EXPECT_STREQ(spacing, "-2");
  EXPECT_EQ(TextAlignX, 1);
  EXPECT_EQ(TextAlignY, 2);
  EXPECT_EQ(CharSpacing, -2);

  struct Typed {
    const char* text;
    int spacing;
  } typed[] = {{"-3", -3}, {"7", 7}, {"abc", 0}, {"", 0}};
  // "abc" follows 7, so its 0 shows that text without a number resets the spacing and does not
  // keep the old one.
  for (const Typed& t : typed) {
    runOptions([&](HWND dialog) {
      clickItem(dialog, textids::Left + 2);
      clickItem(dialog, textids::Top + 1);
      inDialog([&](HWND dialog) {
        EXPECT_FALSE(IsDlgButtonChecked(dialog, textids::Left + 1));  // one per group
        SetDlgItemText(dialog, textids::Spacing, t.text);
        clickItem(dialog, IDOK);
      });
    });
    EXPECT_EQ(TextAlignX, 2);
    EXPECT_EQ(TextAlignY, 1);
    EXPECT_EQ(CharSpacing, t.spacing) << t.text;
  }
}

TEST_F(TextRender, TextColourComesFromTheColourDialogAndCancelKeepsIt) {
  useColours(Ink, Inside);
  int chosenInDialog = -1;
  // Options... inside Insert Text, Color... inside the options.
  clickText({10, 10}, [&](HWND text) {
    EXPECT_EQ(TextColour, Ink);  // taken from the drawing colour at the click
    clickItem(text, textids::Options);
    // `text` is a parameter of the enclosing callback, which has returned by the time this one
    // runs, so it is captured by value. The test's own locals live until clickText returns and can
    // be captured by reference.
    inDialog([&, text](HWND options) {
      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(options, textids::Colour)));
      clickItem(options, textids::Colour);
      inDialog([&, options, text](HWND) {
        chosenInDialog = CurrentColour;  // the grid starts on the text colour
        w16::automation::key(VK_ESCAPE);
        inDialog([&, options, text](HWND) {
          EXPECT_EQ(TextColour, Ink);  // Cancel keeps it
          clickItem(options, textids::Colour);
          inDialog([&, text](HWND) {
            // The grid's cell 100 (256 colours: 32 to a row).
            HWND grid = GetDlgItem(GetActiveWindow(), 381);
            RECT r;
            GetClientRect(grid, &r);
            // Cell 100 is in column 4 and row 3; the point is two pixels in from its corner.
            POINT p{(100 % 32) * (r.right / 32) + 2, (100 / 32) * (r.bottom / 8) + 2};
            ClientToScreen(grid, &p);
            w16::automation::click(p.x, p.y);
            inDialog([&, text](HWND) {
              w16::automation::key(VK_RETURN);
              inDialog([&, text](HWND) {
                EXPECT_EQ(TextColour, 100);  // at once, before the options' OK
                // This cancels the options, yet the colour stays 100 to the end: it is not among
                // the settings that Cancel gives up.
                w16::automation::key(VK_ESCAPE);
                inDialog([&, text](HWND) { fillIn(text, "Hue", nullptr, nullptr); });
              });
            });
          });
        });
      });
    });
  });
  EXPECT_EQ(chosenInDialog, Ink);
  EXPECT_EQ(CurrentColour, Ink);  // the drawing colour is back
  EXPECT_EQ(TextColour, 100);
  // Solid in the chosen index: every pixel is white or index 100.
  const std::vector<int> drawn = current();
  // Equality works both ways: a blended edge pixel would add an index, and text that was not drawn
  // would leave 100 out.
  const std::set<int> seen(drawn.begin(), drawn.end());
  EXPECT_EQ(seen, (std::set<int>{White, 100}));
}

// A two-colour editor: black (0) and white (1).
class TwoColourText : public TextRender {
 protected:
  int colours() const override { return 2; }
};

TEST_F(TwoColourText, ColourButtonIsDisabledAndTheTextIsBlackOnWhite) {
  ASSERT_EQ(ColourMode, 2);
  SelectObject(FrameDC, FrameBitmaps[0]);
  // The frame starts all white, so index 0 can only come from the text.
  PatBlt(FrameDC, 0, 0, FrameWidth, FrameHeight, WHITENESS);
  useColours(0, 1);
  // Starts as true, so the false expected later must have been read from the button.
  bool enabled = true;
  clickText({4, 4}, [&](HWND text) {
    clickItem(text, textids::Options);
    inDialog([&, text](HWND options) {
      enabled = IsWindowEnabled(GetDlgItem(options, textids::Colour));
      clickItem(options, textids::Colour);  // a disabled button does nothing
      inDialog([text](HWND) {
        // Closes the options. Had the click opened a colour dialog, the key would have gone there
        // instead.
        w16::automation::key(VK_ESCAPE);
        inDialog([text](HWND) { fillIn(text, "Two colours %d", "Times", "14"); });
      });
    });
  });
  EXPECT_FALSE(enabled);
  EXPECT_EQ(TextColour, 0);
  const std::vector<int> drawn = current();
  EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()), (std::set<int>{0, 1}));
}
