// The About box's pictures as LoadBitmap makes them, and pictures that lie.
#include <vector>

#include "about_fixture.h"
#include "kernel/resources.h"

namespace {

// Builds small bitmap files in memory, one whole and the others damaged, and checks that
// LoadBitmap takes the first and refuses the rest; the box's real pictures are checked for size
// and depth. put appends a number low byte first, as bitmap files store it, and pictureFile
// strings such numbers together into headers, colour table and pixels.
void put(std::vector<BYTE>& b, DWORD v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(BYTE(v >> (8 * i)));
}

// A 4-bit picture file of 8 x 8, whose pixel data is cut to `pixelBytes`
// and whose pixel offset is moved by `offsetShift`.
std::vector<BYTE> pictureFile(DWORD pixelBytes, int offsetShift = 0) {
  std::vector<BYTE> b{'B', 'M'};
  // File header, info header and 16 colours of 4 bytes: 118 bytes before the pixels.
  const DWORD offset = 14 + 40 + 16 * 4;
  put(b, offset + pixelBytes, 4);
  put(b, 0, 4);
  // Only the stated offset moves, not the data: a shift of 4000 points to 4118 in a file of 150
  // bytes, and -60 points to 58, inside the colour table.
  put(b, DWORD(int(offset) + offsetShift), 4);
  for (DWORD v : {40u, 8u, 8u}) put(b, v, 4);
  put(b, 1, 2);
  put(b, 4, 2);
  for (int i = 0; i < 6; ++i) put(b, 0, 4);
  for (int i = 0; i < 16; ++i) put(b, DWORD(i * 0x111111), 4);
  b.resize(b.size() + pixelBytes, 0x12);
  return b;
}

// A row of 8 pixels at 4 bits takes 4 bytes, so 8 rows need 32 and 10 bytes end within the third
// row.
const std::vector<BYTE> Whole = pictureFile(32), CutPixels = pictureFile(10),
                        OffsetPastEnd = pictureFile(32, 4000), OffsetInHeader = pictureFile(32, -60),
                        Stub{'B', 'M', 1, 2, 3};
// The entries point into the vectors above, which must be built first and not change size
// afterwards.
const w16::ResourceEntry Broken[] = {
    {"WHOLE", "BMP", Whole.data(), Whole.size()},
    {"CUTPIXELS", "BMP", CutPixels.data(), CutPixels.size()},
    {"OFFSETPASTEND", "BMP", OffsetPastEnd.data(), OffsetPastEnd.size()},
    {"OFFSETINHEADER", "BMP", OffsetInHeader.data(), OffsetInHeader.size()},
    {"STUB", "BMP", Stub.data(), Stub.size()},
};

BITMAP describe(HBITMAP bitmap) {
  BITMAP b{};
  GetObject(bitmap, sizeof b, &b);
  return b;
}

}  // namespace

TEST_F(AboutTest, PicturesLoadInTheirSizesAndKinds) {
  struct Expected {
    const char* name;
    int width, height, bitsPixel;
  };
  for (const Expected& e : {Expected{"AHGR", 330, 238, 8}, Expected{"ACOR", 22, 21, 8},
                            Expected{"AST0", 15, 13, 1}, Expected{"AST4", 15, 13, 1}}) {
    HBITMAP bitmap = LoadBitmap(HINSTANCE(), e.name);
    ASSERT_TRUE(bitmap) << e.name;
    const BITMAP b = describe(bitmap);
    EXPECT_EQ(b.bmWidth, e.width) << e.name;
    EXPECT_EQ(b.bmHeight, e.height) << e.name;
    EXPECT_EQ(b.bmBitsPixel, e.bitsPixel) << e.name;
    DeleteObject(bitmap);
  }
}

TEST_F(AboutTest, PicturesThatLieAreRefused) {
  w16::registerResources(Broken, {});
  // The undamaged file has to load, or the refusals below would prove nothing about the damage.
  HBITMAP whole = LoadBitmap(HINSTANCE(), "WHOLE");
  EXPECT_TRUE(whole);
  DeleteObject(whole);
  // "MISSING" is in no entry of Broken, so it covers a name that is not found.
  for (const char* name : {"MISSING", "CUTPIXELS", "OFFSETPASTEND", "OFFSETINHEADER", "STUB"})
    EXPECT_FALSE(LoadBitmap(HINSTANCE(), name)) << name;
}
