// The text tool: what "Insert Text" and its options offer, and the text it
// leaves drawn into the frame, checked pixel by pixel.
#include <cstring>
#include <set>

#include "text_fixture.h"

// ---- The frame number in a line ----

struct FormatCase {
  const char* line;
  int number;
  // Its length is also the expected return value, which leaves out the terminating zero.
  const char* expected;
};

TEST(TextLineFormat, OnlyTheFirstNumberFormBecomesTheNumber) {
  const FormatCase cases[] = {
      {"Frame %d", 4, "Frame 4"},
      {"%s %n %x", 4, "%s %n %x"},   // other conversions read nothing
      {"%d and %d", 7, "7 and %d"},  // one number only
      {"[%03d]", 5, "[005]"},
      {"[%-4d]", 5, "[5   ]"},
      {"[%4d]", 12, "[  12]"},
      {"[%.3ld]", 9, "[009]"},
      {"100%", 1, "100%"},
      {"50% off %d", 3, "50% off 3"},
      {"%%d %d", 2, "%d 2"},
      {"%5s%d", 8, "%5s8"},
      {"%", 0, "%"},
      {"%-", 0, "%-"},
      {"%123d", 1, "%123d"},  // a width past two digits is no number form
  };
  for (const FormatCase& c : cases) {
    char out[TextLineBufferSize];
    const int n = formatTextLine(c.line, int(std::strlen(c.line)), c.number, out, int(sizeof out));
    EXPECT_STREQ(out, c.expected) << c.line;
    EXPECT_EQ(n, int(std::strlen(c.expected))) << c.line;
  }
}

TEST(TextLineFormat, NeverWritesPastTheBuffer) {
  // 64 characters whose number form alone would make 99.
  std::string line = "%99d" + std::string(60, 'x');
  // Eight bytes more than the function is told of, all filled with '#', so that a write past the
  // stated size shows up.
  char out[TextLineBufferSize + 8];
  std::memset(out, '#', sizeof out);
  // Unlimited, the result would have 99 + 60 = 159 characters. It is cut to the buffer size less
  // one, which falls within the padding before the 3.
  const int n = formatTextLine(line.data(), int(line.size()), 3, out, TextLineBufferSize);
  EXPECT_EQ(n, TextLineBufferSize - 1);
  EXPECT_EQ(out[TextLineBufferSize - 1], '\0');
  EXPECT_EQ(out[TextLineBufferSize], '#');
  EXPECT_EQ(out[TextLineBufferSize - 2], ' ');  // still the padding of the number
  // The line's length is respected: nothing after it is read.
  const char unterminated[4] = {'%', 'd', '%', 'd'};
  EXPECT_EQ(formatTextLine(unterminated, 2, 6, out, TextLineBufferSize), 1);
  EXPECT_STREQ(out, "6");
}

// ---- The size table of one face ----

namespace {
// Plays the part of the system's font enumeration: FSIZE is called once per font with the table as
// its data, until it returns 0.
SizeTable enumerateSizes(std::vector<std::pair<int, int>> fonts) {  // (type, height)
  SizeTable table;
  // FSIZE enters only what a font offers, so all other slots need the "not offered" mark
  // beforehand.
  table.fill(SizeNotOffered);
  for (auto [type, height] : fonts) {
    LOGFONT lf;
    lf.lfHeight = height;
    // A marker value that must turn up in table[0]. The pitch and family set below must turn up in
    // the slot of each offered size.
    lf.lfCharSet = 77;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
    TEXTMETRIC tm;
    tm.tmHeight = height;
    if (FSIZE(&lf, &tm, type, PtrToLParam(&table)) == 0) break;
  }
  return table;
}
std::set<int> offered(const SizeTable& table) {
  std::set<int> sizes;
  // Starts at 1 because slot 0 holds the character set and not a size.
  for (int s = 1; s < SizeTableLength; ++s) {
    if (table[std::size_t(s)] == SizeNotOffered) continue;
    EXPECT_EQ(table[std::size_t(s)], VARIABLE_PITCH | FF_ROMAN) << s;
    sizes.insert(s);
  }
  return sizes;
}
// Even sizes from 8 to 32, then every fourth up to 64, with 15 and the font's own height added. A
// reported 13 is an extra entry; 16 is in the list anyway.
std::set<int> scalableSizes(int reported) {
  std::set<int> s{15, reported};
  for (int k = 8; k <= 32; k += 2) s.insert(k);
  for (int k = 36; k <= 64; k += 4) s.insert(k);
  return s;
}
}  // namespace

TEST(TextSizeTable, ScalableAndRasterFacesOfferTheirSizes) {
  std::set<int> evenFrom4;
  for (int s = 4; s <= 64; s += 2) evenFrom4.insert(s);
  // The multiples of 2 give the even sizes, without 2 itself. 33 comes in alone, since its double,
  // 66, is past the limit of 64.
  evenFrom4.insert(33);
  struct Case {
    const char* name;
    // Type and height in the order they are enumerated. The order matters for scalable fonts,
    // where the first ends the enumeration, while raster fonts add up: 10 and 14 give the
    // multiples of both up to 64.
    std::vector<std::pair<int, int>> fonts;
    std::set<int> expected;
  } cases[] = {
      {"TrueType 13",
       {{TRUETYPE_FONTTYPE, 13}, {TRUETYPE_FONTTYPE, 40}},
       scalableSizes(13)},  // stops after one
      {"vector 16", {{0, 16}}, scalableSizes(16)},
      {"TrueType too tall", {{TRUETYPE_FONTTYPE, 90}}, scalableSizes(8)},
      {"raster 9", {{RASTER_FONTTYPE, 9}}, {9, 18, 27, 36, 45, 54, 63}},
      {"raster 10 and 14",
       {{RASTER_FONTTYPE, 10}, {RASTER_FONTTYPE, 14}},
       {10, 14, 20, 28, 30, 40, 42, 50, 56, 60}},
      // Sizes below 3 are never offered, their multiples are; a height of 0 offers nothing.
      {"raster 2, 0 and 33", {{RASTER_FONTTYPE, 2}, {RASTER_FONTTYPE, 0}, {RASTER_FONTTYPE, 33}}, evenFrom4},
  };
  for (const Case& c : cases) {
    const SizeTable table = enumerateSizes(c.fonts);
    EXPECT_EQ(table[0], 77) << c.name;
    EXPECT_EQ(offered(table), c.expected) << c.name;
  }
}

// ---- The dialog ----

TEST_F(TextTest, FaceListHoldsEveryFaceAndTheSizeListFollowsTheFace) {
  std::vector<std::string> faces, scalable, raster;
  std::string startFace, startSize;
  clickText({10, 10}, [&](HWND dialog) {
    faces = items(dialog, textids::Faces);
    startFace = selected(dialog, textids::Faces);
    startSize = selected(dialog, textids::Sizes);
    // choose sends its messages directly, so the size list has already been rebuilt when the next
    // line reads it.
    choose(dialog, textids::Faces, "DejaVu Sans");
    scalable = items(dialog, textids::Sizes);
    choose(dialog, textids::Faces, "Helvetica");
    raster = items(dialog, textids::Sizes);
    w16::automation::key(VK_ESCAPE);
  });
  // Only these faces are required; others that are installed may be in the list too.
  for (const char* face : {"System", "DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono", "Helvetica", "Times"})
    EXPECT_NE(std::find(faces.begin(), faces.end(), face), faces.end()) << face;
  EXPECT_TRUE(std::is_sorted(faces.begin(), faces.end()));
  // Without an earlier text the system font is preselected.
  EXPECT_EQ(startFace, "System");
  EXPECT_EQ(startSize, "16");
  EXPECT_EQ(scalable,
            (std::vector<std::string>{"8",  "10", "12", "14", "15", "16", "18", "20", "22", "24", "26",
                                      "28", "30", "32", "36", "40", "44", "48", "52", "56", "60", "64"}));
  // The 75 dpi strikes' cells 10, 12, 14, 16, 21, 27 and their multiples.
  EXPECT_EQ(raster,
            (std::vector<std::string>{"10", "12", "14", "16", "20", "21", "24", "27", "28", "30", "32",
                                      "36", "40", "42", "48", "50", "54", "56", "60", "63", "64"}));
}

TEST_F(TextTest, TheLastTextsFaceAndHeightArePreselected) {
  struct Case {
    const char* face;
    int height;
    // A height that is not in the list falls back to the next smaller size, so 13 selects "12".
    // One below the whole list, like 6, selects the smallest, "8".
    const char* expectedSize;
  } cases[] = {{"DejaVu Sans", 13, "12"}, {"DejaVu Sans", 6, "8"}, {"Helvetica", 14, "14"}};
  for (const Case& c : cases) {
    // TextFont owns its font, so the old one is deleted before the handle is overwritten. The last
    // one is left to TearDown.
    deleteTextFont();
    TextFont = CreateFont(c.height, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, c.face);
    SelectObject(FrameDC, TextFont);
    // Scalable fonts round small cells: 6 measures 5, still below every size offered.
    const int measured = HIWORD(GetTextExtent(FrameDC, "X", 1));
    if (c.height >= 8)
      ASSERT_EQ(measured, c.height) << c.face;
    else
      ASSERT_LT(measured, 8) << c.face;
    std::string face, size;
    clickText({10, 10}, [&](HWND dialog) {
      face = selected(dialog, textids::Faces);
      size = selected(dialog, textids::Sizes);
      w16::automation::key(VK_ESCAPE);
    });
    EXPECT_EQ(face, c.face);
    EXPECT_EQ(size, c.expectedSize) << c.face << " " << c.height;
  }
}

TEST_F(TextTest, EnterAcceptsOnlyFromTheTextAndCtrlEnterStartsALine) {
  // Both start as false, so a callback that never runs fails the test as well.
  bool openAfterSizeEnter = false, openAfterCtrlEnter = false;
  std::string typed;
  clickText({10, 10}, [&](HWND dialog) {
    SetFocus(GetDlgItem(dialog, textids::Sizes));
    w16::automation::key(VK_RETURN);
    inDialog([&, dialog](HWND) {
      // The handle was captured while the dialog was open. Had Enter closed it, the handle would
      // no longer name a window.
      openAfterSizeEnter = IsWindow(dialog) && IsWindowVisible(dialog);
      SetFocus(GetDlgItem(dialog, textids::Field));
      w16::automation::type("ab");
      w16::automation::key(VK_RETURN, w16::automation::Ctrl);
      w16::automation::type("c");
      // Typing goes through the input queue, so the field is read in a later step, when all the
      // keys have arrived.
      inDialog([&, dialog](HWND) {
        openAfterCtrlEnter = IsWindow(dialog);
        char text[32] = "";
        GetDlgItemText(dialog, textids::Field, text, sizeof text);
        typed = text;
        w16::automation::key(VK_RETURN);
      });
    });
  });
  EXPECT_TRUE(openAfterSizeEnter);
  EXPECT_TRUE(openAfterCtrlEnter);
  EXPECT_EQ(typed, "ab\r\nc");
  EXPECT_TRUE(TextFont);  // accepted
  EXPECT_FALSE(pixelsOf(Ink).empty());
}

TEST_F(TextTest, TheFontFollowsFaceSizeAndTheThreeBoxes) {
  clickText({10, 10}, [](HWND dialog) {
    choose(dialog, textids::Faces, "DejaVu Serif");
    choose(dialog, textids::Sizes, "20");
    // Each click toggles its box: italic goes on, off and on again, while bold and underline are
    // clicked once.
    for (int box : {textids::Bold, textids::Italic, textids::Underline, textids::Italic, textids::Italic})
      clickItem(dialog, box);
    inDialog([](HWND dialog) {
      SetDlgItemText(dialog, textids::Field, "Ab");
      // Accepts with the button, where the other tests press Enter in the text field.
      clickItem(dialog, textids::Accept);
    });
  });
  ASSERT_TRUE(TextFont);
  LOGFONT lf;
  ASSERT_GT(GetObject(TextFont, sizeof lf, &lf), 0);
  EXPECT_STREQ(lf.lfFaceName, "DejaVu Serif");
  EXPECT_EQ(lf.lfHeight, 20);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfItalic, 1);  // clicked three times
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_EQ(lf.lfStrikeOut, 0);
  // The character set and the pitch and family are the two things FSIZE records for a face, and
  // the font made from the dialog has to carry them.
  EXPECT_EQ(lf.lfCharSet, ANSI_CHARSET);
  EXPECT_EQ(lf.lfPitchAndFamily, VARIABLE_PITCH | FF_ROMAN);
  EXPECT_EQ(HIWORD(GetTextExtent(FrameDC, "X", 1)), 20);  // stays selected in the frame's DC
}
