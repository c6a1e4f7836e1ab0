// Screenshots of a surface as BMP and PNG.
#include "gdi/surface_file.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "gdi_fixture.h"

using namespace w16::gdi;

namespace {

std::vector<BYTE> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST_F(GdiTest, SavesBmpWithTheSystemPaletteColours) {
  Surface s = makeSurface(3, 2, 8);
  s.row(0)[0] = 249;  // red, top left
  const std::string path = ::testing::TempDir() + "gdi_shot.bmp";
  ASSERT_TRUE(saveSurface(s, path));
  std::vector<BYTE> f = readAll(path);
  ASSERT_GE(f.size(), 54u + 1024u + 8u);
  EXPECT_EQ(f[0], 'B');
  EXPECT_EQ(f[1], 'M');
  const std::size_t table = 54, pixelsAt = 54 + 1024;
  EXPECT_EQ(f[table + 249 * 4 + 2], 255);  // red of entry 249
  EXPECT_EQ(f[table + 249 * 4 + 1], 0);
  // Bottom-up rows of 4 bytes: the top row comes second.
  EXPECT_EQ(f[pixelsAt + 4], 249);
  EXPECT_EQ(f.size(), pixelsAt + 8);
  std::remove(path.c_str());
}

TEST_F(GdiTest, SavesPngAndRefusesAnUnwritablePath) {
  Surface s = makeSurface(5, 4, 8);
  const std::string path = ::testing::TempDir() + "gdi_shot.PNG";
  ASSERT_TRUE(saveSurface(s, path));
  std::vector<BYTE> f = readAll(path);
  ASSERT_GT(f.size(), 33u);
  const BYTE signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature, signature + 8, f.begin()));
  EXPECT_EQ(f[19], 5);  // IHDR width, big-endian
  EXPECT_EQ(f[23], 4);
  EXPECT_EQ(f[25], 3);  // palette colour type
  std::remove(path.c_str());
  EXPECT_FALSE(saveSurface(s, "/nonexistent-dir/x.png"));
}
