// Frame files as the writer lays them out, and read back unchanged.
#include "bmp_builder.h"
#include "seqfile_fixture.h"

namespace {

using FrameWriter = EditorSeqfileTest;

// Each case loads a bitmap, writes it back, checks the header field by field, then reloads the
// written file and compares pixels.
TEST_F(FrameWriter, FileHeaderSizesAndPixelsRoundTrip) {
  struct Case {
    int mode, width, height;
    // The offset is 14 + 40 bytes of headers plus 4 per colour: 54 + 1024 = 1078. Rows pad to 4
    // bytes, so width 30 takes 32 * 10 = 320 and the file 1398. Width 36 needs only 360, yet 1478
    // leaves 40 more, which zeroTail covers.
    DWORD fileSize, pixelOffset;
    int bits;
    std::size_t zeroTail;  // bytes after the system's rows
  } cases[] = {
      {256, 30, 10, 1398, 1078, 8, 0},
      {256, 36, 10, 1478, 1078, 8, 40},
      {16, 100, 50, 2718, 118, 4, 0},
      {2, 13, 5, 82, 62, 1, 0},
  };
  for (const Case& c : cases) {
    restartProgram(SeqfileProgram::Editor, 256);
    // Restarting empties ProgramHooks, so both hooks are set again for each case.
    ProgramHooks.paletteMade = realizePaletteOnScreen;
    std::vector<int> savedFrames;
    ProgramHooks.frameSavedChanged = [&](int frame) { savedFrames.push_back(frame); };
    BmpSpec spec;
    spec.width = c.width, spec.height = c.height, spec.bitsPixel = c.bits;
    if (c.bits == 1) spec.colours = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
    // RGBQUAD puts blue first, so {0, 0, 128, 0} is dark red. Only eight colours are given, hence
    // the modulus of 8 below.
    if (c.bits == 4)
      spec.colours =
          std::vector<RGBQUAD>{{0, 0, 0, 0},   {0, 0, 128, 0},   {0, 128, 0, 0},   {0, 128, 128, 0},
                               {128, 0, 0, 0}, {128, 0, 128, 0}, {128, 128, 0, 0}, {192, 192, 192, 0}};
    const int colours = c.bits == 1 ? 2 : c.bits == 4 ? 8 : 256;
    spec.pixel = [&](int x, int y) { return DWORD((x * 3 + y * 5) % colours); };
    folder.write("IN.BMP", makeBmp(spec));
    setPath("D:\\IN.BMP");
    ASSERT_EQ(readFrameFile(FirstFrame, 0), 1);
    ASSERT_EQ(ColourMode, c.mode);
    // Taken from the loaded frame, not from spec, so the comparison does not depend on how the
    // reader maps colours.
    std::vector<COLORREF> before;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) before.push_back(framePixel(0, x, y));
    FrameRecords[0].frameSaved = 0;

    setPath("D:\\OUT.BMP");
    ASSERT_EQ(writeFrameFile(0), 1);
    EXPECT_EQ(FrameRecords[0].frameSaved, 1);
    EXPECT_EQ(savedFrames, std::vector<int>{0});
    const std::string f = folder.read("OUT.BMP");
    ASSERT_EQ(f.size(), c.fileSize) << c.width;
    EXPECT_EQ(f.substr(0, 2), "BM");
    EXPECT_EQ(fieldAt<DWORD>(f, 2), c.fileSize);
    EXPECT_EQ(fieldAt<DWORD>(f, 10), c.pixelOffset);
    EXPECT_EQ(fieldAt<DWORD>(f, 14), 40u);
    EXPECT_EQ(fieldAt<LONG>(f, 18), c.width);
    EXPECT_EQ(fieldAt<LONG>(f, 22), c.height);
    EXPECT_EQ(fieldAt<WORD>(f, 26), 1);
    EXPECT_EQ(fieldAt<WORD>(f, 28), c.bits);
    EXPECT_EQ(fieldAt<DWORD>(f, 30), 0u);
    EXPECT_EQ(f.substr(f.size() - c.zeroTail), std::string(c.zeroTail, '\0'));

    // Dropping the frame makes the pixels come from the file. PathBuffer must still name OUT.BMP,
    // as it is not set again.
    clearFrameStore();
    ASSERT_EQ(readFrameFile(FirstFrame, 0), 1);
    std::vector<COLORREF> after;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) after.push_back(framePixel(0, x, y));
    EXPECT_EQ(after, before) << c.mode << " colours";
  }
}

TEST_F(FrameWriter, UncreatableFileKeepsTheFrameUnsaved) {
  BmpSpec spec;
  folder.write("IN.BMP", makeBmp(spec));
  setPath("D:\\IN.BMP");
  ASSERT_EQ(readFrameFile(FirstFrame, 0), 1);
  FrameRecords[0].frameSaved = 0;
  // Nothing creates NOFOLDER in the scratch folder, so the file cannot be created.
  setPath("D:\\NOFOLDER\\OUT.BMP");
  EXPECT_EQ(writeFrameFile(0), 0);
  EXPECT_EQ(FrameRecords[0].frameSaved, 0);
  // Exactly one box is expected, and the ASSERT keeps the index 0 below valid.
  ASSERT_EQ(boxTexts(), std::vector<std::string>{"Unable to create file!"});
  EXPECT_EQ(w16::shownMessageBoxes()[0].caption, "ERROR");
}

}  // namespace
