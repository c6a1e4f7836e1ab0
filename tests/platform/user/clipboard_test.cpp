// The clipboard's bitmaps as another of the suite's processes sees them:
// through the file in the runtime folder, keeping every device value when
// the system palette is the same and every colour when it is not.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <w16/automation.h>
#include <w16/w16.h>

#include <cstring>
#include <filesystem>

#include "gdi/dc_state.h"
#include "user/clipboard_files.h"

namespace {

using w16::user::ClipboardFile;

// Gives each test its own runtime folder and a fresh 256-colour display. A test realises a
// palette, copies a bitmap, alters the file's serial to pose as another process, then pastes and
// compares device values or colours.
class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char folder[] = "/tmp/velumo-clipboard-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    runtime_ = folder;
    ::setenv("VELUMO_RUNTIME_DIR", runtime_.c_str(), 1);
    w16::gdi::resetDisplay(640, 480, 256);
    w16::automation::reset();
  }
  void TearDown() override {
    if (palette_) DeleteObject(palette_);
    ::unsetenv("VELUMO_RUNTIME_DIR");
    std::filesystem::remove_all(runtime_);
  }

  // 240 colours of their own in the free system entries (reversed: the same
  // colours in the opposite order).
  void realise(bool reversed) {
    std::vector<BYTE> record(sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(record.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = 240;
    for (int i = 0; i < 240; ++i) {
      // Reversed, entry 0 gets colour 239 and entry 239 gets colour 0. Blue is 255 - k, so no two
      // of the 240 colours are equal, and PC_NOCOLLAPSE keeps them from being merged with matching
      // system entries.
      const int k = reversed ? 239 - i : i;
      lp->palPalEntry[i] = PALETTEENTRY{BYTE(k * 7 % 256), BYTE(k * 13 % 251), BYTE(255 - k), PC_NOCOLLAPSE};
    }
    HDC screen = GetDC(HWND());
    // A palette must not be deleted while a DC has it selected, so the stock one takes its place
    // first and the old one goes only after the new one is realised.
    if (palette_) SelectPalette(screen, handle_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    HPALETTE made = CreatePalette(lp);
    SelectPalette(screen, made, FALSE);
    RealizePalette(screen);
    ReleaseDC(HWND(), screen);
    if (palette_) DeleteObject(palette_);
    palette_ = made;
  }

  static std::vector<BYTE> values(HBITMAP bitmap, std::size_t count) {
    std::vector<BYTE> v(count);
    EXPECT_EQ(GetBitmapBits(bitmap, LONG(count), v.data()), LONG(count));
    return v;
  }
  static RGBQUAD systemColour(BYTE value) {
    PALETTEENTRY e{};
    HDC screen = GetDC(HWND());
    GetSystemPaletteEntries(screen, value, 1, &e);
    ReleaseDC(HWND(), screen);
    return RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0};
  }

  // A 16 x 16 bitmap holding every device value once.
  void copyEveryValue() {
    std::vector<BYTE> all(256);
    for (int i = 0; i < 256; ++i) all[std::size_t(i)] = BYTE(i);
    HDC screen = GetDC(HWND());
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
    ReleaseDC(HWND(), screen);
    ASSERT_EQ(SetBitmapBits(bitmap, 256, all.data()), 256);
    // The colours are noted now because a test may realise another palette before it pastes; by
    // then the system palette no longer tells what was copied.
    for (int i = 0; i < 256; ++i) copied_[std::size_t(i)] = systemColour(BYTE(i));
    ASSERT_TRUE(OpenClipboard(HWND()));
    EmptyClipboard();
    // On success the clipboard owns the bitmap, so it is not deleted here, nor is the one that
    // pasted() returns.
    ASSERT_TRUE(SetClipboardData(CF_BITMAP, bitmap));
    CloseClipboard();
  }
  // Another process finds the same file: what this one holds does not count.
  static void seenByAnotherProcess() {
    auto file = w16::user::readClipboardFile(CF_BITMAP);
    ASSERT_TRUE(file);
    // XOR with a nonzero constant always changes the serial, so the file no longer matches the one
    // this process wrote and the paste has to come from its contents.
    file->serial ^= 0x5A5A5A5Au;
    ASSERT_TRUE(w16::user::writeClipboardFile(*file));
  }
  static HBITMAP pasted() {
    EXPECT_TRUE(OpenClipboard(HWND()));
    HBITMAP bitmap = handle_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    CloseClipboard();
    return bitmap;
  }

  std::string runtime_;
  HPALETTE palette_{};
  RGBQUAD copied_[256]{};
};

TEST_F(ClipboardTest, TheSameSystemPaletteKeepsEveryDeviceValue) {
  realise(false);
  copyEveryValue();
  seenByAnotherProcess();
  HBITMAP bitmap = pasted();
  ASSERT_TRUE(bitmap);
  const std::vector<BYTE> v = values(bitmap, 256);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(v[std::size_t(i)], i);
}

TEST_F(ClipboardTest, AnotherSystemPaletteGetsTheSameColours) {
  realise(false);
  copyEveryValue();
  realise(true);
  seenByAnotherProcess();
  HBITMAP bitmap = pasted();
  ASSERT_TRUE(bitmap);
  const std::vector<BYTE> v = values(bitmap, 256);
  for (int i = 0; i < 256; ++i) {
    const RGBQUAD now = systemColour(v[std::size_t(i)]);
    // Three bytes cover blue, green and red. The device value itself may differ, as long as it
    // shows the same colour now.
    EXPECT_EQ(std::memcmp(&now, &copied_[i], 3), 0) << i;
  }
  // Value 8 held colour 0. Reversed, that colour is palette entry 239, and 8 + 239 = 247.
  EXPECT_EQ(v[8], 247);  // the first free colour now sits in the last free entry
}

TEST_F(ClipboardTest, ATrueColourPictureTakesTheNearestSystemColours) {
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = 2;
  h.biHeight = 1;
  h.biPlanes = 1;
  h.biBitCount = 24;
  // Two pixels of 3 bytes make 6, and DIB rows are padded to a multiple of 4, hence 8. At 24 bits
  // there is no colour table, so the pixels directly follow the header.
  h.biSizeImage = 8;
  ClipboardFile file{CF_BITMAP, 77, std::vector<BYTE>(sizeof h + 8)};
  std::memcpy(file.payload.data(), &h, sizeof h);
  const BYTE pixels[8] = {10, 250, 5, 240, 250, 250, 0, 0};  // blue, green, red: green, then near white
  std::memcpy(file.payload.data() + sizeof h, pixels, 8);
  ASSERT_TRUE(w16::user::writeClipboardFile(file));
  const std::vector<BYTE> v = values(pasted(), 2);
  EXPECT_EQ(v[0], 250);  // bright green among the static colours
  EXPECT_EQ(v[1], 255);  // white
}

TEST_F(ClipboardTest, PayloadsThatLieAreRefused) {
  realise(false);
  copyEveryValue();
  // The untouched file has to decode first, or the refusals below would prove nothing about the
  // changes.
  const auto good = w16::user::readClipboardFile(CF_BITMAP);
  ASSERT_TRUE(good);
  auto encode = [](ClipboardFile f) { return w16::user::encodeClipboardFile(f); };
  ASSERT_TRUE(w16::user::decodeClipboardFile(encode(*good)));
  struct Lie {
    const char* what;
    std::function<void(std::vector<BYTE>&)> change;
  };
  // The offsets are those of BITMAPINFOHEADER: 8 is biHeight, 14 biBitCount and 32 biClrUsed, low
  // byte first. The bytes F0 FF FF FF make the height -16. Apart from the first case the payload
  // keeps its length, so only the header is at odds with the data.
  const Lie lies[] = {
      {"a pixel short", [](std::vector<BYTE>& p) { p.pop_back(); }},
      {"17 table entries", [](std::vector<BYTE>& p) { p[32] = 17; }},
      {"4 bits a pixel", [](std::vector<BYTE>& p) { p[14] = 4; }},
      {"a negative height", [](std::vector<BYTE>& p) { p[8] = 0xF0, p[9] = p[10] = p[11] = 0xFF; }},
  };
  for (const Lie& lie : lies) {
    // Each lie starts from a new copy, so a refusal is due to that one change alone.
    ClipboardFile bad = *good;
    lie.change(bad.payload);
    EXPECT_FALSE(w16::user::decodeClipboardFile(encode(bad))) << lie.what;
  }
}

}  // namespace
