// Reading frame bitmap files: colour modes of first frames, sizes of later
// frames, header forms, lengths, failures and background pictures.
#include <w16/automation.h>

#include "bmp_builder.h"
#include "seqfile_fixture.h"

namespace {

// White doubles as the colour expected wherever a picture leaves part of its frame uncovered.
constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF Red = RGB(255, 0, 0);

// A picture whose top row is white, black, red, then black everywhere else.
BmpSpec threeColours(int bits) {
  BmpSpec spec;
  spec.width = 4, spec.height = 2, spec.bitsPixel = bits;
  // At 24 bits a pixel function returns the colour itself as 0xRRGGBB, so 0xFF0000 is red; at
  // lower depths it returns an index into colours.
  if (bits == 24) {
    spec.pixel = [](int x, int y) { return y > 0 ? 0u : x == 0 ? 0xFFFFFFu : x == 2 ? 0xFF0000u : 0u; };
    return spec;
  }
  spec.colours = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
  // RGBQUAD runs blue, green, red, so this entry is red. A 1-bit picture has room for two colours
  // only and goes without it.
  if (bits > 1) spec.colours.push_back(RGBQUAD{0, 0, 255, 0});
  // Column 2 gives index 2 at every palette depth. At 1 bit that index has no entry, and the depth
  // test expects black there.
  spec.pixel = [](int x, int y) { return y > 0 ? 0u : x == 0 ? 1u : x == 2 ? 2u : 0u; };
  return spec;
}

// Frame pixels against a picture numbered by position: index = 1 + x + 16 * y
// through a palette where each index is its own grey-free colour.
BmpSpec numbered(int width, int height) {
  BmpSpec spec;
  spec.width = width, spec.height = height, spec.bitsPixel = 24;
  // Red steps with the column and green with the row, from 64 to 224 by 32, and both repeat every
  // six pixels. Pixel (7, 4) has red 1 * 32 + 64 = 96, green 4 * 32 + 64 = 192 and blue 64.
  spec.pixel = [](int x, int y) { return DWORD(((x % 6) * 32 + 64) << 16 | ((y % 6) * 32 + 64) << 8 | 64); };
  return spec;
}
// The same formula as numbered, and the two must change together. It goes through RGB because a
// COLORREF keeps red in its low byte, while the picture's DWORD has it in the third.
COLORREF numberedColour(int x, int y) { return RGB(BYTE((x % 6) * 32 + 64), BYTE((y % 6) * 32 + 64), 64); }

using FrameReader = SeqfileTest;

// The expected mode is the smaller of the picture's colours and the display's, with 24 bits
// counting as 256. So 8 bits on a 16-colour display gives 16, and 1 bit on a 256-colour display
// stays at 2.
TEST_F(FrameReader, FirstFrameColourModeFollowsDepthAndDisplay) {
  struct Case {
    int bits, display, mode;
  } cases[] = {{1, 256, 2}, {4, 256, 16}, {8, 256, 256}, {24, 256, 256}, {1, 16, 2}, {4, 16, 16},
               {8, 16, 16}, {24, 16, 16}, {1, 2, 2},     {4, 2, 2},      {8, 2, 2},  {24, 2, 2}};
  for (const Case& c : cases) {
    // The display's colours are set only at program start, so each case needs a restart. The
    // scratch folder belongs to the fixture and outlives it.
    restartProgram(SeqfileProgram::Player, c.display);
    folder.write("F.BMP", makeBmp(threeColours(c.bits)));
    setPath("D:\\F.BMP");
    ASSERT_EQ(readFrameFile(FirstFrame, 0), 1) << c.bits << " bits on " << c.display;
    EXPECT_EQ(ColourMode, c.mode) << c.bits << " bits on " << c.display;
    EXPECT_EQ(FrameCount, 1);
    EXPECT_EQ(FrameWidth, 4);
    EXPECT_EQ(FrameHeight, 2);
    EXPECT_TRUE(ScratchBitmap);
    EXPECT_EQ(FrameRecords[0].frameSaved, 1);
    EXPECT_EQ(framePixel(0, 0, 0), White) << c.bits << " bits on " << c.display;
    EXPECT_EQ(framePixel(0, 1, 0), Black);
    // In mode 2 red has to come out black, whether the picture had two colours itself or the
    // display forced the mode.
    EXPECT_EQ(framePixel(0, 2, 0), c.mode >= 16 ? Red : Black) << c.bits << " bits on " << c.display;
    EXPECT_EQ(framePixel(0, 2, 1), Black);
  }
}

TEST_F(FrameReader, SmallerFrameSitsTopLeftOnTransparentAndLargerIsCutRightAndTop) {
  folder.write("FIRST.BMP", makeBmp(numbered(8, 6)));
  folder.write("SMALL.BMP", makeBmp(numbered(4, 3)));
  folder.write("LARGE.BMP", makeBmp(numbered(12, 10)));
  setPath("D:\\FIRST.BMP");
  ASSERT_EQ(readFrameFile(FirstFrame, 0), 1);
  ASSERT_EQ(ColourMode, 256);
  // Reading the first frame fixed FrameWidth and FrameHeight at 8 x 6, so bitmaps for later frames
  // can only be made after it. The test supplies them and raises FrameCount before each is read
  // into.
  for (int frame : {1, 2}) {
    FrameBitmaps[frame] = CreateCompatibleBitmap(FrameDC, FrameWidth, FrameHeight);
    FrameCount = frame + 1;
  }
  setPath("D:\\SMALL.BMP");
  ASSERT_EQ(readFrameFile(1, 0), 1);
  setPath("D:\\LARGE.BMP");
  ASSERT_EQ(readFrameFile(2, 0), 1);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(framePixel(0, x, y), numberedColour(x, y)) << x << "," << y;
      EXPECT_EQ(framePixel(1, x, y), x < 4 && y < 3 ? numberedColour(x, y) : White) << x << "," << y;
      // Ten picture rows go into six, so the top four are lost: frame pixel (0, 0) shows picture
      // row 4, with green 192. Had the top been kept, green would be 64.
      EXPECT_EQ(framePixel(2, x, y), numberedColour(x, y + 4)) << x << "," << y;  // its lower-left 8 x 6
    }
  }
}

// 8-bit bottom-up frames are read in bands of rows; a top-down copy of the
// same picture goes through the whole file. Both must give the same frame,
// for pictures smaller, larger and as large as the frame.
TEST_F(FrameReader, FramesReadInBandsMatchWholeFileReads) {
  // Only the size and depth of this picture matter: they set the frame size and the 256-colour
  // mode for the rounds below.
  BmpSpec first;
  first.width = 900, first.height = 400, first.bitsPixel = 8;
  folder.write("FIRST.BMP", makeBmp(first));
  setPath("D:\\FIRST.BMP");
  ASSERT_EQ(readFrameFile(FirstFrame, 0), 1);
  ASSERT_EQ(ColourMode, 256);
  // Compares stored palette indices, not colours. In 256-colour mode a pixel is one byte, and at
  // the even width of 900 word-aligned rows have no padding, so 900 * 400 = 360000 bytes hold the
  // frame.
  auto frameBits = [](int frame) {
    std::vector<BYTE> bits(std::size_t(FrameWidth) * std::size_t(FrameHeight));
    GetBitmapBits(FrameBitmaps[frame], LONG(bits.size()), bits.data());
    return bits;
  };
  // The narrow sizes also exercise row padding, since file rows end on a multiple of four bytes:
  // 333 pixels take 336 bytes and 1 pixel takes 4.
  const int sizes[][2] = {{900, 400}, {1000, 700}, {333, 150}, {1, 1}};
  for (const auto& size : sizes) {
    for (int frame : {1, 2}) {
      FrameBitmaps[frame] = CreateCompatibleBitmap(FrameDC, FrameWidth, FrameHeight);
      FrameCount = frame + 1;
    }
    BmpSpec spec;
    spec.width = size[0], spec.height = size[1], spec.bitsPixel = 8;
    // Neighbouring rows differ by 13, so a band drawn one row off changes the result. Pixel (100,
    // 10) is 830 & 0xFF = 62.
    spec.pixel = [](int x, int y) { return DWORD((x * 7 + y * 13) & 0xFF); };
    folder.write("BANDS.BMP", makeBmp(spec));
    spec.topDown = true;
    folder.write("WHOLE.BMP", makeBmp(spec));
    setPath("D:\\BANDS.BMP");
    ASSERT_EQ(readFrameFile(1, 0), 1) << size[0] << "x" << size[1];
    setPath("D:\\WHOLE.BMP");
    ASSERT_EQ(readFrameFile(2, 0), 1) << size[0] << "x" << size[1];
    EXPECT_TRUE(frameBits(1) == frameBits(2)) << size[0] << "x" << size[1];
    EXPECT_EQ(framePixel(1, 0, 0), framePixel(2, 0, 0));
    for (int frame : {1, 2}) {
      DeleteObject(FrameBitmaps[frame]);
      FrameBitmaps[frame] = nullptr;
    }
  }
}

// A bottom-up file whose rows stop short is refused, not drawn in part.
TEST_F(FrameReader, ShortBandedFrameIsRefused) {
  BmpSpec spec;
  spec.width = 600, spec.height = 400, spec.bitsPixel = 8;
  folder.write("FIRST.BMP", makeBmp(spec));
  setPath("D:\\FIRST.BMP");
  ASSERT_EQ(readFrameFile(FirstFrame, 0), 1);
  FrameBitmaps[1] = CreateCompatibleBitmap(FrameDC, FrameWidth, FrameHeight);
  std::string bytes = makeBmp(spec);
  // Bottom-up files store the top row last, so the missing byte belongs to the top row and every
  // other row is complete.
  bytes.resize(bytes.size() - 1);
  folder.write("SHORT.BMP", bytes);
  setPath("D:\\SHORT.BMP");
  EXPECT_EQ(readFrameFile(1, 0), 0);
  EXPECT_FALSE(w16::shownMessageBoxes().empty());
}

TEST_F(FrameReader, OversizedFirstFrameIsCutTo1024ByMaxFrameHeight) {
  folder.write("BIG.BMP", makeBmp(numbered(1030, 590)));
  setPath("D:\\BIG.BMP");
  ASSERT_EQ(readFrameFile(FirstFrame, 0), 1);
  EXPECT_EQ(FrameWidth, 1024);
  // The limit is the MaxFrameHeight of 580 set at program start. Of 590 rows the top 10 go, so
  // frame row 0 shows picture row 10 and row 579 shows row 589.
  EXPECT_EQ(FrameHeight, 580);
  EXPECT_EQ(framePixel(0, 0, 0), numberedColour(0, 10));
  EXPECT_EQ(framePixel(0, 1023, 579), numberedColour(1023, 589));
}

TEST_F(FrameReader, CoreHeaderAndTopDownFilesAreDrawnUpright) {
  for (bool core : {true, false}) {
    BmpSpec spec = numbered(5, 4);
    spec.bitsPixel = 24;
    spec.coreHeader = core;
    // The top-down form is paired with the info header because it is marked by a negative height,
    // and the core header's height is an unsigned word.
    spec.topDown = !core;
    folder.write("FORM.BMP", makeBmp(spec));
    // Empties the store so that the second form is again read as a first frame, without restarting
    // the program.
    clearFrameStore();
    setPath("D:\\FORM.BMP");
    ASSERT_EQ(readFrameFile(FirstFrame, 0), 1) << core;
    EXPECT_EQ(FrameHeight, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x)
        EXPECT_EQ(framePixel(0, x, y), numberedColour(x, y)) << core << " " << x << "," << y;
  }
}

// Files of every length read, the lengths where a piece is 65535 bytes included.
TEST_F(FrameReader, EveryFileLengthReads) {
  for (std::size_t length :
       {std::size_t(65535), std::size_t(65536), std::size_t(65536 * 2 + 65535), std::size_t(32768)}) {
    BmpSpec spec;
    spec.width = 16, spec.height = 16, spec.bitsPixel = 8;
    spec.pixel = [](int x, int) { return DWORD(x == 0 ? 255 : 0); };
    std::string bytes = makeBmp(spec);
    // The 16 x 16 picture needs far fewer than 32768 bytes, so this only adds zeros after its
    // pixels. Such a tail must neither fail the read nor raise a box.
    bytes.resize(length, '\0');
    folder.write("LEN.BMP", bytes);
    clearFrameStore();
    w16::clearMessageBoxes();
    setPath("D:\\LEN.BMP");
    EXPECT_EQ(readFrameFile(FirstFrame, 0), 1) << length;
    EXPECT_TRUE(w16::shownMessageBoxes().empty()) << length;
  }
}

TEST_F(FrameReader, FailuresSayWhatWentWrongInEachProgram) {
  BmpSpec spec;
  spec.width = 8, spec.height = 8;
  const std::string good = makeBmp(spec);
  folder.write("SHORT.BMP", good.substr(0, good.size() - 3));
  folder.write("TEXT.BMP", "hello, not a picture");
  folder.write("EMPTY.BMP", "");
  // Larger than any block the reader may take: refused by its type, not its size.
  folder.write("HUGE.BMP", "not a picture");
  // Growing the file keeps its opening text and fills the rest with zeros, up to 629145600 bytes.
  std::filesystem::resize_file(folder.host("HUGE.BMP"), 600u << 20);
  // An arbitrary handle value; it is only compared with the owner recorded for the box.
  HWND main{WORD(77)};
  struct Case {
    SeqfileProgram program;
    bool mainWindow;
    const char* file;
    const char* text;  // nullptr: no box
    const char* caption;
  } cases[] = {
      {SeqfileProgram::Player, false, "D:\\MISSING.BMP", "Unable to open file!", "D:\\MISSING.BMP"},
      {SeqfileProgram::Player, false, "D:\\SHORT.BMP", "No Bitmap File!", "Error"},
      {SeqfileProgram::Player, false, "D:\\TEXT.BMP", "No Bitmap File!", "Error"},
      {SeqfileProgram::Player, false, "D:\\EMPTY.BMP", "No Bitmap File!", "Error"},
      {SeqfileProgram::Player, false, "D:\\HUGE.BMP", "No Bitmap File!", "Error"},
      {SeqfileProgram::Editor, false, "D:\\MISSING.BMP", "Unable to open file !", "D:\\MISSING.BMP"},
      {SeqfileProgram::Editor, false, "D:\\TEXT.BMP", nullptr, nullptr},
      {SeqfileProgram::Editor, true, "D:\\TEXT.BMP", "No Bitmap File", "D:\\TEXT.BMP"},
      {SeqfileProgram::Editor, true, "D:\\SHORT.BMP", "No Bitmap File", "D:\\SHORT.BMP"},
  };
  for (const Case& c : cases) {
    restartProgram(c.program, 256);
    // Must follow restartProgram, which resets ProgramHooks to its defaults.
    if (c.mainWindow) ProgramHooks.mainWindow = [main] { return main; };
    setPath(c.file);
    EXPECT_EQ(readFrameFile(FirstFrame, 0), 0) << c.file;
    EXPECT_EQ(FrameCount, 0);
    // The editor without a main window shows no box for a bad bitmap and leaves the text in
    // MessageText. A missing file still gets a box there, with no owner.
    if (!c.text) {
      EXPECT_TRUE(w16::shownMessageBoxes().empty()) << c.file;
      EXPECT_STREQ(MessageText, "No Bitmap File");  // kept for the caller
      continue;
    }
    ASSERT_EQ(w16::shownMessageBoxes().size(), 1u) << c.file;
    const auto& box = w16::shownMessageBoxes()[0];
    EXPECT_EQ(box.text, c.text);
    EXPECT_EQ(box.caption, c.caption);
    EXPECT_EQ(box.owner, c.mainWindow ? main : HWND());
  }
}

TEST_F(FrameReader, ShiftOrControlHeldMakesTheFirstFramesColoursThePalette) {
  BmpSpec spec;
  spec.width = 4, spec.height = 1, spec.bitsPixel = 8;
  // Colour i has red i, green 255 - i and blue 77, so index 1 is RGB(1, 254, 77).
  for (int i = 0; i < 256; ++i) spec.colours.push_back(RGBQUAD{77, BYTE(255 - i), BYTE(i), 0});
  spec.pixel = [](int x, int) { return DWORD(x); };
  folder.write("OWN.BMP", makeBmp(spec));
  struct Case {
    int key;  // 0: none
    bool ownColours;
  } cases[] = {{0, false}, {VK_SHIFT, true}, {VK_CONTROL, true}};
  for (const Case& c : cases) {
    w16::automation::reset();
    if (c.key) w16::automation::keyDown(c.key);
    // The key must be down before the read, as its state then decides which palette is made.
    w16::automation::runUntilIdle();
    clearFrameStore();
    setPath("D:\\OWN.BMP");
    ASSERT_EQ(readFrameFile(FirstFrame, 0), 1);
    PALETTEENTRY entry{};
    // With own colours, entry 16 holds the picture's colour 0, RGB(0, 255, 77). Without them it
    // holds the standard palette's RGB(8, 8, 8).
    GetPaletteEntries(CurrentPalette, 16, 1, &entry);
    if (c.ownColours) {
      EXPECT_EQ(RGB(entry.peRed, entry.peGreen, entry.peBlue), RGB(0, 255, 77)) << c.key;
      EXPECT_EQ(framePixel(0, 1, 0), RGB(1, 254, 77)) << c.key;  // exact, not the nearest standard colour
    } else {
      EXPECT_EQ(RGB(entry.peRed, entry.peGreen, entry.peBlue), RGB(8, 8, 8));
    }
    if (c.key) w16::automation::keyUp(c.key);
    w16::automation::runUntilIdle();
  }
}

TEST_F(FrameReader, BackgroundPictureIsCentredOnTheScreenSaverOnly) {
  folder.write("BACK.BMP", makeBmp(numbered(100, 50)));
  // No first frame is read here to choose a mode, so it is set by hand, and before buildPalette,
  // because the program starts in mode 16.
  ColourMode = 256;
  buildPalette();
  for (BOOL saver : {FALSE, TRUE}) {
    HDC target = CreateCompatibleDC(FrameDC);
    HBITMAP area = CreateCompatibleBitmap(FrameDC, 400, 250);
    HBITMAP old = SelectObject(target, area);
    SelectPalette(target, CurrentPalette, FALSE);
    PictureDC = target;
    PictureAreaWidth = 400;
    PictureAreaHeight = 250;
    SaverMode = saver;
    // Set anew on each pass, because reading the background shifts the start position by the
    // picture's offset.
    Sequence.startX = 10;
    Sequence.startY = 20;
    setPath("D:\\BACK.BMP");
    ASSERT_EQ(readFrameFile(BackgroundPicture, 0), 1);
    // Centring splits the spare room evenly: (400 - 100) / 2 = 150 and (250 - 50) / 2 = 100.
    // Outside the saver the picture stays at the top left and the start position is unchanged.
    const int x0 = saver ? 150 : 0, y0 = saver ? 100 : 0;
    EXPECT_EQ(Sequence.startX, 10 + x0);
    EXPECT_EQ(Sequence.startY, 20 + y0);
    EXPECT_EQ(GetPixel(target, x0, y0), numberedColour(0, 0));
    EXPECT_EQ(GetPixel(target, x0 + 99, y0 + 49), numberedColour(99, 49));
    EXPECT_EQ(FrameCount, 0);  // the frame store is not touched
    // The old bitmap and the stock palette go back in first, since a bitmap still selected into a
    // DC cannot be deleted.
    SelectObject(target, old);
    SelectPalette(target, handle_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(area);
    DeleteDC(target);
  }
  // The DC it named is deleted, so the global must not keep the stale handle after this test.
  PictureDC = nullptr;
}

}  // namespace
