// Where file names start, and frame names from patterns.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "seqfile/frame_file_layout.h"
#include "seqfile/seqfile.h"

namespace {

// Runs tables of cases through the functions that split a path, fill a frame number into a pattern
// and work out the layout of a frame file. All of it is text and arithmetic; no file is opened.
TEST(FileNameStart, AfterTheLastBackslashOrColon) {
  struct Case {
    const char* path;
    int start;
  } cases[] = {
      {"C:\\ANIM\\FRAME1.BMP", 8},
      {"FRAME1.BMP", 0},
      {"C:FRAME1.BMP", 2},
      {"C:\\ANIM\\", 3},  // the final '\' is not looked at
      {"", 0},
      {"\\", 0},
      {"A:\\B", 3},
  };
  for (const Case& c : cases) EXPECT_EQ(fileNameStart(c.path), c.start) << c.path;
}

TEST(ResolveFramePath, ExpandsTheFirstNumberPatternAndUppercasesThePattern) {
  struct Case {
    const char* pattern;
    int index;
    const char* expanded;
    const char* patternAfter;
  } cases[] = {
      {"FRAME%D.BMP", 12, "FRAME12.BMP", "FRAME%D.BMP"},
      {"frame%d.bmp", 3, "frame3.bmp", "FRAME%D.BMP"},
      {"C:\\A\\F%D.BMP", 0, "C:\\A\\F0.BMP", "C:\\A\\F%D.BMP"},
      {"PLAIN.BMP", 7, "PLAIN.BMP", "PLAIN.BMP"},
      // Any other '%' is a plain character: never a format.
      {"F%s%n%D.BMP", 5, "F%s%n5.BMP", "F%S%N%D.BMP"},
      {"100%%%D.BMP", 1, "100%%1.BMP", "100%%%D.BMP"},
      {"A%DB%D.BMP", 9, "A9B%D.BMP", "A%DB%D.BMP"},
      {"END%", 2, "END%", "END%"},
  };
  for (const Case& c : cases) {
    char pattern[64];
    // The pattern is copied into an array because resolveFramePath puts it in capitals in place,
    // and a string literal must not be written to.
    std::strcpy(pattern, c.pattern);
    // A starting text that no case expects, so a call that leaves the buffer alone fails.
    char out[64] = "unchanged";
    resolveFramePath(out, sizeof out, pattern, c.index);
    EXPECT_STREQ(out, c.expanded) << c.pattern;
    EXPECT_STREQ(pattern, c.patternAfter) << c.pattern;
  }
}

TEST(ResolveFramePath, ANameTooLongForTheBufferBecomesEmpty) {
  char pattern[64];
  std::string name = std::string(57, 'A') + "%D.BMP";  // 63 characters
  std::strcpy(pattern, name.c_str());
  char out[64];
  // 57 letters and "100.BMP" make 64 characters, which leaves no room for the closing zero in 64
  // bytes. With index 10 the name has 63 and just fits.
  resolveFramePath(out, sizeof out, pattern, 100);  // 64 characters expanded
  EXPECT_STREQ(out, "");
  resolveFramePath(out, sizeof out, pattern, 10);
  EXPECT_EQ(std::string(out), std::string(57, 'A') + "10.BMP");
}

TEST(FrameFileLayout, RowLengthPixelOffsetAndFileSize) {
  struct Case {
    int colourMode, width, height;
    int bits;
    long rowLength, pixelOffset, fileSize;
  } cases[] = {
      {256, 30, 10, 8, 32, 1078, 1398},
      {256, 36, 10, 8, 40, 1078, 1478},  // 40 against the system's 36: a zero tail
      {16, 100, 50, 4, 52, 118, 2718},
      {2, 1, 1, 1, 4, 62, 66},
      {2, 100, 3, 1, 16, 62, 62 + 48},
      {256, 1024, 580, 8, 1024, 1078, 1078 + 1024 * 580},
  };
  for (const Case& c : cases) {
    // For 16 colours at 100 x 50, 50 bytes of pixels are padded to a row of 52; the pixels start
    // at 14 + 40 + 16 x 4 = 118, and 50 rows bring the file to 2718.
    FrameFileLayout l = frameFileLayout(c.colourMode, c.width, c.height);
    EXPECT_EQ(l.bitsPixel, c.bits);
    EXPECT_EQ(l.rowLength, c.rowLength) << c.width;
    EXPECT_EQ(l.pixelOffset, c.pixelOffset) << c.width;
    EXPECT_EQ(l.fileSize, c.fileSize) << c.width;
  }
}

}  // namespace
