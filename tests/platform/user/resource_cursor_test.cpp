// Cursors and icons from resources: a small .cur and .ico built here, and
// files whose directory lies are refused.
#include <vector>

#include "kernel/resources.h"
#include "user/cursors.h"
#include "user_fixture.h"

namespace {

// Appends the low bytes of a value, lowest first, as the file format stores numbers: 0x0102 in 2
// bytes becomes 02 01.
void put(std::vector<BYTE>& b, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(BYTE(v >> (8 * i)));
}

// A 32 x 32 monochrome .cur (type 2) or .ico (type 1): black square in the
// top-left quarter, transparent elsewhere.
std::vector<BYTE> iconFile(int type, int hotX, int hotY, std::uint32_t claimedSize = 0) {
  const int n = 32;
  std::vector<BYTE> image;
  put(image, 40, 4);
  put(image, n, 4);
  // The bitmap header counts the XOR and AND masks together, so the height is 64 for a 32-line
  // image.
  put(image, 2 * n, 4);
  put(image, 1, 2);
  put(image, 1, 2);
  // Six zero fields of 4 bytes complete the header: 4 + 4 + 4 + 2 + 2 + 24 = 40, the size written
  // first.
  for (int i = 0; i < 6; ++i) put(image, 0, 4);
  put(image, 0x000000, 4);                       // colour 0 black
  put(image, 0xFFFFFF, 4);                       // colour 1 white
  for (int y = 0; y < n; ++y) put(image, 0, 4);  // XOR: black everywhere
  for (int y = 0; y < n; ++y) {                  // AND, bottom-up: 0 = opaque
    int top = n - 1 - y;
    // Written low byte first, 0xFFFF0000 becomes 00 00 FF FF: the left 16 pixels are opaque and
    // the right 16 transparent.
    put(image, top < 16 ? 0xFFFF0000u : 0xFFFFFFFFu, 4);
  }
  std::vector<BYTE> file;
  put(file, 0, 2);
  put(file, type, 2);
  put(file, 1, 2);
  file.push_back(n);
  file.push_back(n);
  file.push_back(2);
  file.push_back(0);
  // The same two words of the directory entry hold the hot spot in a cursor, and the planes and
  // bits per pixel in an icon.
  put(file, type == 2 ? hotX : 1, 2);
  put(file, type == 2 ? hotY : 1, 2);
  // A claimedSize of 0 writes the true size, 40 + 8 + 128 + 128 = 304 bytes. Another value makes
  // the directory lie.
  put(file, claimedSize ? claimedSize : std::uint32_t(image.size()), 4);
  // Offset of the image: 6 bytes of file header and one 16-byte directory entry.
  put(file, 22, 4);
  file.insert(file.end(), image.begin(), image.end());
  return file;
}

class ResourceCursors : public UserTest {};

TEST_F(ResourceCursors, CursorsAndIconsLoadAndLyingFilesAreRefused) {
  // Static, because the resource entries point into these vectors and must not dangle once the
  // test returns.
  static std::vector<BYTE> cur = iconFile(2, 5, 7), ico = iconFile(1, 0, 0),
                           lying = iconFile(2, 0, 0, 100000);
  static const w16::ResourceEntry files[] = {
      {"TESTCUR", "CUR", cur.data(), cur.size()},
      {"TESTICO", "ICO", ico.data(), ico.size()},
      {"LYING", "CUR", lying.data(), lying.size()},
      {"SHORT", "CUR", cur.data(), 30},
  };
  // "LYING" claims 100000 bytes in a file of 326. "SHORT" stops at 30 bytes, just 8 bytes into the
  // bitmap header.
  w16::registerResources(files, {});
  HINSTANCE app(WORD(1));
  HCURSOR cursor = LoadCursor(app, "TESTCUR");
  ASSERT_TRUE(cursor);
  EXPECT_EQ(LoadCursor(app, "testcur"), cursor);  // the same handle again
  const w16::user::CursorImage* image = w16::user::cursorImageOf(cursor);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->hotSpot.x, 5);
  EXPECT_EQ(image->hotSpot.y, 7);
  // Pixels run line by line from the top left, so index 0 lies in the opaque quarter and 31 * 32 +
  // 31 is the bottom right corner.
  EXPECT_EQ(image->rgba[0], 0xFF000000u);    // black, opaque
  EXPECT_EQ(image->rgba[31 * 32 + 31], 0u);  // transparent
  EXPECT_TRUE(LoadIcon(app, "TESTICO"));
  EXPECT_FALSE(LoadCursor(app, "LYING"));
  EXPECT_FALSE(LoadCursor(app, "SHORT"));
  EXPECT_FALSE(LoadCursor(app, "MISSING"));
  EXPECT_FALSE(LoadIcon(app, "TESTCUR"));  // a cursor is no icon
}

TEST_F(ResourceCursors, SystemCursorsAndIconsExist) {
  for (LPCSTR id : {IDC_ARROW, IDC_WAIT, IDC_CROSS, IDC_IBEAM, IDC_SIZE, IDC_SIZEWE, IDC_SIZENS})
    EXPECT_TRUE(w16::user::cursorImageOf(LoadCursor(HINSTANCE(), id)));
  for (LPCSTR id : {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK})
    EXPECT_TRUE(LoadIcon(HINSTANCE(), id));
  HCURSOR wait = LoadCursor(HINSTANCE(), IDC_WAIT);
  // SetCursor returns the cursor it replaces, which is put back at the end.
  HCURSOR before = SetCursor(wait);
  EXPECT_EQ(GetCursor(), wait);
  SetCursor(before);
}

}  // namespace
