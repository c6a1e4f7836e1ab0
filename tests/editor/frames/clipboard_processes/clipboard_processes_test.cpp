// Two real editors on one clipboard: an area copied in one is pasted in the
// other, headless, and lands there with the very same palette indices.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "seqfile/palette_colours.h"

namespace {

constexpr int Width = 64, Height = 48;

// The canvas cell centre of a frame pixel on the screen (zoom 8).
std::string cell(int x, int y) { return std::to_string(88 + 8 * x) + " " + std::to_string(117 + 8 * y); }

// Open Frame SRC.BMP, the area tool, the area from (2, 3) to (11, 8), Copy,
// Save as A.BMP.
std::string copyScript() {
  return "at 3000 key alt+f\nat 3300 key o\nat 3800 type SRC.BMP\nat 4000 key ENTER\n"
         "at 5000 click left 433 61\n"
         "at 5500 move " +
         cell(2, 3) + "\nat 5600 down left " + cell(2, 3) + "\nat 5700 move " + cell(6, 5) +
         "\nat 5800 move " + cell(11, 8) + "\nat 5900 up left " + cell(11, 8) +
         "\nat 6200 key alt+e\nat 6400 key o\n"
         "at 6700 key alt+f\nat 6900 key s\nat 7300 type A.BMP\nat 7500 key ENTER\nat 8000 quit\n";
}

// Open Frame SRC.BMP, Clear Frame, Paste placed with its middle (5, 3) on
// (20, 20), Save as B.BMP.
std::string pasteScript() {
  return "at 3000 key alt+f\nat 3300 key o\nat 3800 type SRC.BMP\nat 4000 key ENTER\n"
         "at 4500 key alt+e\nat 4700 key l\nat 5000 key shift+INSERT\n"
         "at 5200 move " +
         cell(18, 19) + "\nat 5300 move " + cell(20, 20) + "\nat 5500 click left " + cell(20, 20) +
         "\nat 6000 key alt+f\nat 6200 key s\nat 6600 type B.BMP\nat 6800 key ENTER\nat 7500 quit\n";
}

struct Frame {
  std::vector<std::uint8_t> table;   // 1024 bytes
  std::vector<std::uint8_t> pixels;  // top-down, Width a row

  bool load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), {});
    if (b.size() < 54 + 1024 + std::size_t(Width * Height) || b[28] != 8) return false;
    std::uint32_t offset;
    std::memcpy(&offset, b.data() + 10, 4);
    table.assign(b.begin() + 54, b.begin() + 54 + 1024);
    for (int y = 0; y < Height; ++y)
      pixels.insert(pixels.end(), b.begin() + offset + std::size_t(Height - 1 - y) * Width,
                    b.begin() + offset + std::size_t(Height - y) * Width);
    return true;
  }
  int at(int x, int y) const { return pixels[std::size_t(y) * Width + std::size_t(x)]; }
};

class ClipboardProcessesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/clipboard-processes-XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    folder = pattern;
    writeSource();
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::string host(const std::string& name) const { return folder + "/" + name; }

  // A 256-colour frame of the editor's standard colours, 5 x + 13 y mod 256.
  void writeSource() const {
    const auto colours = standardPalette256();
    const std::uint32_t offset = 14 + 40 + 1024, size = offset + Width * Height;
    std::vector<std::uint8_t> b(size, 0);
    b[0] = 'B';
    b[1] = 'M';
    std::memcpy(&b[2], &size, 4);
    std::memcpy(&b[10], &offset, 4);
    const std::int32_t header[] = {40, Width, Height};
    std::memcpy(&b[14], header, sizeof header);
    b[26] = 1;
    b[28] = 8;
    for (int i = 0; i < 256; ++i) {
      b[54 + 4 * std::size_t(i)] = colours[std::size_t(i)].blue;
      b[54 + 4 * std::size_t(i) + 1] = colours[std::size_t(i)].green;
      b[54 + 4 * std::size_t(i) + 2] = colours[std::size_t(i)].red;
    }
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x)
        b[offset + std::size_t(Height - 1 - y) * Width + std::size_t(x)] =
            std::uint8_t((5 * x + 13 * y) % 256);
    std::ofstream(host("SRC.BMP"), std::ios::binary).write(reinterpret_cast<const char*>(b.data()), size);
  }

  // The editor in the folder (drive C:) on the null backend with a script.
  int runEditor(const std::string& script) {
    std::vector<std::string> env{"VELUMO_BACKEND=null", "VELUMO_RUNTIME_DIR=" + host("runtime"),
                                 "VELUMO_SCREEN=1024x768", "VELUMO_COLOURS=256"};
    for (auto& s : scriptSettings(host("editor.script"), script, 20000)) env.push_back(s);
    return runProgram({VELUMO_PATH}, env, folder);
  }

  std::string folder;
};

TEST_F(ClipboardProcessesTest, AreaCopiedInOneEditorPastesWithTheSameIndicesInAnother) {
  ASSERT_EQ(runEditor(copyScript()), 0);
  ASSERT_EQ(runEditor(pasteScript()), 0);
  Frame a, b;
  ASSERT_TRUE(a.load(host("A.BMP")));
  ASSERT_TRUE(b.load(host("B.BMP")));
  ASSERT_EQ(a.table, b.table);
  std::vector<int> copied, pasted;
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 10; ++x) {
      copied.push_back(a.at(2 + x, 3 + y));
      pasted.push_back(b.at(15 + x, 17 + y));  // grab (5, 3) at (20, 20)
    }
  EXPECT_EQ(pasted, copied);
  std::sort(copied.begin(), copied.end());
  EXPECT_EQ(std::unique(copied.begin(), copied.end()) - copied.begin(), 60);  // sixty colours, none shared
  // Around the box the cleared frame stays white.
  EXPECT_EQ(b.at(14, 17), 15);
  EXPECT_EQ(b.at(25, 22), 15);
  EXPECT_EQ(b.at(15, 23), 15);
}

}  // namespace
