// velexport and velthumb as a user runs them: on the demonstrations and on
// small made sequences, checked against the player's own screen.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "demos/screenshot_bmp.h"
#include "export/gif_file.h"  // tests/export
#include "seqfile/bmp_builder.h"
#include "seqfile/sequence_bytes.h"

namespace fs = std::filesystem;

namespace {
// Runs the built export programs through the shell in a temporary folder and checks the files they
// leave. Input is either a demonstration or the small TWO.ANS that writeTwoFrames() puts together
// from bytes. GIFs are compared with screenshots of velplay taken at the same moments, after
// clientPlace() has found the client area on the screen; sprite sheets and thumbnails are decoded
// with libpng. Exit codes and the kept stderr show how failures are reported.
const std::string Bin = VELUMO_BINARY_DIR;
const std::string Demos = Bin + "/demos";

// The members are public because writeTwoFrames(), a free function, writes into the folder too.
class Export : public ::testing::Test {
 public:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "export-XXXXXX").string();
    // mkdtemp replaces the X letters in place, so it needs the string's own writable buffer.
    dir = ::mkdtemp(pattern.data());
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs a command line headless; its exit code, with stderr kept.
  int run(const std::string& command) {
    // The command follows the variable settings directly, so it may begin with more settings of
    // its own. Relative names land in the test's folder, and stderr.txt is overwritten by each
    // run.
    const std::string line = "cd '" + dir +
                             "' && VELUMO_BACKEND=null VELUMO_SCREEN=1024x768 VELUMO_RUNTIME_DIR='" + dir +
                             "/runtime' " + command + " 2>'" + dir + "/stderr.txt'";
    const int status = std::system(line.c_str());
    // The value from system() is a wait status, not an exit code; -1 stands for a shell that did
    // not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string read(const std::string& name) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(dir + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
  }
  std::string velexport(const std::string& args) { return Bin + "/export/velexport " + args; }

  std::string dir;
};

// The client area's place on the screen, from the trace of the shown window
// and the client size (the frame is as wide at the bottom as at the sides).
struct Place {
  // A negative x tells the caller that no window line was found.
  int x = -1, y = -1;
};
Place clientPlace(const std::string& trace, int clientWidth, int clientHeight) {
  std::istringstream lines(trace);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream f(line);
    std::string kind, cls, title, x, y, w, h;
    std::getline(f, kind, '\t');
    if (kind != "window") continue;
    std::getline(f, cls, '\t'), std::getline(f, title, '\t'), std::getline(f, x, '\t'),
        std::getline(f, y, '\t');
    std::getline(f, w, '\t'), std::getline(f, h, '\t');
    if (cls != "Animation") continue;
    // The side border also serves as the bottom one, so the caption's height is not needed. A
    // window 206 x 125 at y = 50 with a 200 x 100 client has a border of 3, and the client starts
    // at 50 + 125 - 3 - 100 = 72.
    const int border = (std::stoi(w) - clientWidth) / 2;
    return {std::stoi(x) + border, std::stoi(y) + std::stoi(h) - border - clientHeight};
  }
  return {};
}

// Two frames of 6 x 4: frame 0 red with a white (transparent) corner, frame 1 blue.
void writeTwoFrames(Export& t, BYTE playFlags, const std::vector<CycleStep>& steps) {
  std::vector<RGBQUAD> colours(256, RGBQUAD{0, 0, 0, 0});
  // RGBQUAD holds blue first, then green and red.
  colours[1] = RGBQUAD{0, 0, 255, 0};  // red
  colours[2] = RGBQUAD{255, 0, 0, 0};  // blue
  colours[3] = RGBQUAD{255, 255, 255, 0};
  for (int f = 0; f < 2; ++f) {
    BmpSpec spec;
    spec.width = 6, spec.height = 4, spec.colours = colours;
    // Colour 3, white, goes to the corner of frame 0; elsewhere the index is 1 + f, red or blue.
    spec.pixel = [f](int x, int y) { return DWORD(f == 0 && x == 0 && y == 0 ? 3 : 1 + f); };
    std::ofstream(t.dir + "/F" + std::to_string(f) + ".BMP", std::ios::binary) << makeBmp(spec);
  }
  SequenceHeader h = sequenceHeader(2, int(steps.size()));
  h.windowWidth = 60, h.windowHeight = 40;
  h.playFlags = playFlags;
  // The records carry the pattern F%D.BMP, while the files on disk are F0.BMP and F1.BMP. Frame 1
  // has the offset (3, -2).
  std::ofstream(t.dir + "/TWO.ANS", std::ios::binary)
      << sequenceBytes(h, {frameRecord("F%D.BMP", 0, 0), frameRecord("F%D.BMP", 3, -2)}, steps);
}
}  // namespace

TEST_F(Export, GifShowsWhatThePlayerShowsAtTheSameMoments) {
  ASSERT_EQ(run(velexport("'" + Demos + "/BALL.ANS' ball.gif --seconds 3")), 0) << read("stderr.txt");
  auto gif = readGif(dir + "/ball.gif");
  ASSERT_TRUE(gif);
  EXPECT_TRUE(gif->loops);
  ASSERT_GT(gif->shown.size(), 20u);
  // Only the first image is whole; the ball's moves store small rectangles.
  EXPECT_EQ(gif->shown[0].width * gif->shown[0].height, gif->width * gif->height);
  EXPECT_LT(gif->shown[5].width * gif->shown[5].height, gif->width * gif->height / 4);

  // At 55 ms a tick, 1027 lies between the ticks at 990 and 1045, so a small difference in timing
  // does not change the picture.
  const int moments[] = {1027, 2017, 2987};  // between ticks
  write("shots.script", "at 1027 screenshot a.bmp\nat 2017 screenshot b.bmp\nat 2987 screenshot c.bmp\n");
  // The player ends at 3100 ms, after the last screenshot at 2987.
  ASSERT_EQ(run("VELUMO_SCRIPT=shots.script VELUMO_EXIT_AFTER_MS=3100 VELUMO_TRACE=trace.txt " + Bin +
                "/player/velplay '" + Demos + "/BALL.ANS'"),
            0)
      << read("stderr.txt");
  const Place place = clientPlace(read("trace.txt"), gif->width, gif->height);
  ASSERT_GE(place.x, 0) << read("trace.txt");
  const char* shots[] = {"a.bmp", "b.bmp", "c.bmp"};
  for (int i = 0; i < 3; ++i) {
    auto shot = readScreenshot(dir + "/" + shots[i]);
    ASSERT_TRUE(shot) << shots[i];
    // GIF times are in hundredths of a second: 1027 ms is looked up as 102.
    const GifShow::Shown* shown = gif->at(moments[i] / 10);
    ASSERT_TRUE(shown);
    // Counts the differing pixels first, so a bad picture gives one failure and not thousands.
    int differing = 0;
    for (int y = 0; y < gif->height; ++y)
      for (int x = 0; x < gif->width; ++x)
        differing += shot->at(place.x + x, place.y + y) != shown->screen[std::size_t(y * gif->width + x)];
    EXPECT_EQ(differing, 0) << "at " << moments[i] << " ms";
  }
  // Delays add up to the time recorded, tick by tick.
  const GifShow::Shown& last = gif->shown.back();
  // Three seconds are 300 hundredths; the 6 allowed is just over one tick of 5.5.
  EXPECT_NEAR(last.startCs + last.delayCs, 300, 6);
}

TEST_F(Export, ASequenceThatClosesItselfEndsTheGifWhichPlaysOnce) {
  // Three steps of 2 ticks, then the program closes the window.
  std::vector<CycleStep> steps = {{0, 2, 0, 0, 0, 0, 0}, {1, 2, 0, 0, 0, 0, 0}, {0, 2, 0, 0, 0, 0, 0}};
  // closeAtEnd makes the sequence finish by itself, which is why the GIF must not loop.
  writeTwoFrames(*this, playFlag::useCycleProgram | playFlag::closeAtEnd, steps);
  ASSERT_EQ(run(velexport("TWO.ANS two.gif --seconds 30")), 0) << read("stderr.txt");
  auto gif = readGif(dir + "/two.gif");
  ASSERT_TRUE(gif);
  EXPECT_FALSE(gif->loops);
  const GifShow::Shown& last = gif->shown.back();
  EXPECT_LT(last.startCs + last.delayCs, 300);  // far less than the 30 s asked for
}

TEST_F(Export, AnUnreadableSequenceGivesThePlayersMessageAndNoFile) {
  write("BAD.ANS", "XX not a sequence");
  EXPECT_NE(run(velexport("BAD.ANS out.gif")), 0);
  // Has to be read before the next run replaces stderr.txt.
  EXPECT_NE(read("stderr.txt").find("Unknown file format"), std::string::npos) << read("stderr.txt");
  EXPECT_NE(run(velexport("MISSING.ANS out.gif")), 0);
  EXPECT_NE(run(velexport("BAD.ANS out.jpg")), 0);
  // This is the message of the last run, where the ending .jpg is refused and .gif is named.
  EXPECT_NE(read("stderr.txt").find(".gif"), std::string::npos);
  // Covers all three failed runs: no file with "out" in its name may remain.
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find("out"), std::string::npos) << entry.path();
}

namespace {
struct Png {
  int width = 0, height = 0;
  // Four bytes a pixel in the order red, green, blue, alpha, with the rows following one another.
  std::vector<std::uint8_t> rgba;
};
std::optional<Png> readPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  // The format has to be chosen between the two read calls, since PNG_IMAGE_SIZE and the decoded
  // bytes depend on it.
  image.format = PNG_FORMAT_RGBA;
  Png png;
  png.width = int(image.width), png.height = int(image.height);
  png.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, png.rgba.data(), 0, nullptr)) return std::nullopt;
  return png;
}
}  // namespace

TEST_F(Export, SpriteSheetHoldsTheFramesSideBySideWithTheirOffsets) {
  writeTwoFrames(*this, 0, {});
  ASSERT_EQ(run(velexport("TWO.ANS sheet.png --scale 2")), 0) << read("stderr.txt");
  auto png = readPng(dir + "/sheet.png");
  ASSERT_TRUE(png);
  // Two frames 6 wide at scale 2 make 2 * 6 * 2 = 24, and the height is 4 * 2 = 8.
  ASSERT_EQ(png->width, 24);
  ASSERT_EQ(png->height, 8);
  auto pixel = [&](int x, int y) {
    const std::uint8_t* p = png->rgba.data() + (std::size_t(y) * 24 + std::size_t(x)) * 4;
    // Packs the pixel with red in the top byte and alpha in the lowest, so 0xFFFFFF00 is white and
    // fully transparent.
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
  };
  EXPECT_EQ(pixel(0, 0), 0xFFFFFF00u);  // the transparent corner, 2 x 2 at scale 2
  EXPECT_EQ(pixel(1, 1), 0xFFFFFF00u);
  EXPECT_EQ(pixel(2, 0), 0xFF0000FFu);
  EXPECT_EQ(pixel(11, 7), 0xFF0000FFu);
  EXPECT_EQ(pixel(12, 0), 0x0000FFFFu);  // frame 1 begins
  EXPECT_EQ(pixel(23, 7), 0x0000FFFFu);
  const std::string json = read("sheet.json");
  // Sizes and offsets in the JSON are scaled as well: the frame width 6 becomes 12, and the offset
  // (3, -2) becomes (6, -4).
  EXPECT_NE(json.find("\"frameWidth\": 12"), std::string::npos) << json;
  EXPECT_NE(
      json.find(
          "{\"index\": 1, \"file\": \"F%D.BMP\", \"x\": 12, \"y\": 0, \"offsetX\": 6, \"offsetY\": -4}"),
      std::string::npos)
      << json;
}

TEST_F(Export, ThumbnailIsTheFirstPictureScaledToFit) {
  ASSERT_EQ(run(Bin + "/export/velthumb -s 64 '" + Demos + "/TROLLEY.ANS' thumb.png"), 0)
      << read("stderr.txt");
  auto png = readPng(dir + "/thumb.png");
  ASSERT_TRUE(png);
  // The picture keeps its shape, so only the longer side has to be 64.
  EXPECT_EQ(std::max(png->width, png->height), 64);
  // A missing sequence must give a failing exit code and leave no picture behind.
  EXPECT_NE(run(Bin + "/export/velthumb -s 64 MISSING.ANS thumb2.png"), 0);
  EXPECT_FALSE(fs::exists(dir + "/thumb2.png"));
}
