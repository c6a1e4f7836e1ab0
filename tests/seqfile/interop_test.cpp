// Frame files against well-known image tools: what the writer makes opens in
// ImageMagick or Pillow with the same pixels, and bitmaps they write load
// with the right pixels. Skipped with a message when neither is installed.
#include <sys/wait.h>

#include <cstdio>
#include <optional>

#include "bmp_builder.h"
#include "seqfile/palette_colours.h"
#include "seqfile_fixture.h"

namespace {

// Runs a command without a shell-built string from outside input (the paths
// are our own scratch files); returns its standard output.
std::optional<std::string> run(const std::string& command) {
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string out;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  const int status = ::pclose(pipe);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}

bool haveImageMagick() { return run("convert -version >/dev/null 2>&1 && echo yes").value_or("") == "yes\n"; }
std::optional<std::string> pillowPython() {
  for (const char* python : {"python3", "/usr/bin/python3"}) {
    if (run(std::string(python) + " -c 'import PIL' >/dev/null 2>&1 && echo yes").value_or("") == "yes\n")
      return std::string(python);
  }
  return std::nullopt;
}

// The picture's pixels as RGB bytes, top row first, decoded by a tool.
std::optional<std::string> decodeRgb(const std::string& hostPath) {
  if (haveImageMagick()) return run("convert '" + hostPath + "' -depth 8 rgb:-");
  if (auto python = pillowPython())
    return run(*python +
               " -c \"import sys; from PIL import Image; "
               "sys.stdout.buffer.write(Image.open(sys.argv[1]).convert('RGB').tobytes())\" '" +
               hostPath + "'");
  return std::nullopt;
}

// Colours the 256-colour standard palette holds exactly: the 16 standard
// colours and the cube.
COLORREF paletteColour(int i) {
  static const auto colours = standardPalette256();
  const PaletteColour& c = colours[std::size_t(i)];
  return RGB(c.red, c.green, c.blue);
}

std::string rgbBytes(int width, int height, const std::function<COLORREF(int, int)>& colour) {
  std::string out;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      COLORREF c = colour(x, y);
      out += char(GetRValue(c));
      out += char(GetGValue(c));
      out += char(GetBValue(c));
    }
  return out;
}

class Interop : public SeqfileTest {
 protected:
  void SetUp() override {
    SeqfileTest::SetUp();
    if (!haveImageMagick() && !pillowPython())
      GTEST_SKIP() << "neither ImageMagick (convert) nor Pillow is installed";
  }
};

TEST_F(Interop, WrittenFramesOpenWithTheSamePixels) {
  struct Case {
    int mode;
    int width, height;
    int colours;  // how many palette colours the picture uses
  } cases[] = {{2, 13, 5, 2}, {16, 30, 7, 16}, {256, 36, 9, 256}};
  for (const Case& c : cases) {
    restartProgram(SeqfileProgram::Editor, 256);
    ProgramHooks.paletteMade = realizePaletteOnScreen;
    auto colour = [&](int x, int y) {
      if (c.colours == 2) return (x + y) % 3 ? RGB(255, 255, 255) : RGB(0, 0, 0);
      return paletteColour((x * 5 + y * 11) % c.colours);
    };
    // A first frame of the right mode, then its pixels drawn one by one.
    BmpSpec spec;
    spec.width = c.width, spec.height = c.height, spec.bitsPixel = c.mode == 2 ? 1 : c.mode == 16 ? 4 : 8;
    folder.write("FIRST.BMP", makeBmp(spec));
    setPath("D:\\FIRST.BMP");
    ASSERT_EQ(readFrameFile(FirstFrame, 0), 1);
    ASSERT_EQ(ColourMode, c.mode);
    SelectObject(FrameDC, FrameBitmaps[0]);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) SetPixel(FrameDC, x, y, PALETTERGB(0, 0, 0) | colour(x, y));
    setPath("D:\\OUT.BMP");
    ASSERT_EQ(writeFrameFile(0), 1);
    auto decoded = decodeRgb(folder.host("OUT.BMP"));
    ASSERT_TRUE(decoded) << "the tool could not open the written file";
    EXPECT_EQ(*decoded, rgbBytes(c.width, c.height, colour)) << c.mode << " colours";
  }
}

TEST_F(Interop, BitmapsWrittenByImageMagickLoadWithTheRightPixels) {
  if (!haveImageMagick()) GTEST_SKIP() << "ImageMagick (convert) is not installed";
  struct Case {
    const char* options;
    int colours;  // palette colours in the picture
    int bits;
    int compression;
  } cases[] = {{"-type Bilevel", 2, 1, 0},
               {"-type Palette -compress None", 16, 4, 0},
               {"-type Palette -compress None", 200, 8, 0},
               {"-type TrueColor", 200, 24, 0},
               {"-type Palette -compress RLE", 200, 8, 1}};
  const int width = 21, height = 9;
  for (const Case& c : cases) {
    auto colour = [&](int x, int y) {
      if (c.colours == 2) return (x * y) % 4 ? RGB(255, 255, 255) : RGB(0, 0, 0);
      const int n = (x + width * y) % c.colours;
      return paletteColour(c.colours == 16 ? n : 32 + n);
    };
    std::string ppm = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n" +
                      rgbBytes(width, height, colour);
    folder.write("IN.PPM", ppm);
    ASSERT_TRUE(run("convert '" + folder.host("IN.PPM") + "' " + c.options + " BMP3:'" +
                    folder.host("TOOL.BMP") + "'"))
        << c.options;
    const std::string written = folder.read("TOOL.BMP");
    ASSERT_GT(written.size(), 54u);
    EXPECT_EQ(written[28], c.bits) << c.options;
    EXPECT_EQ(written[30], c.compression) << c.options;
    clearFrameStore();
    setPath("D:\\TOOL.BMP");
    ASSERT_EQ(readFrameFile(FirstFrame, 0), 1) << c.options;
    ASSERT_EQ(FrameWidth, width);
    ASSERT_EQ(FrameHeight, height);
    int wrong = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) wrong += framePixel(0, x, y) != colour(x, y);
    EXPECT_EQ(wrong, 0) << c.options << " (" << c.colours << " colours)";
  }
}

}  // namespace
