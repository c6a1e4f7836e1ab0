// A white 8-bit memory DC per test, and pixel helpers for text tests.
#pragma once

#include <gtest/gtest.h>
#include <w16/gdi.h>

#include <cstring>
#include <string>

#include "gdi/dc_state.h"
#include "gdi/gdi_objects.h"

// Tests draw through dc and then read the bytes of the selected bitmap directly. Transparent mode
// is set at the start so that only glyph strokes leave ink; a test that wants the background
// filled switches it on itself.
class TextTest : public ::testing::Test {
 protected:
  static constexpr BYTE kWhite = 255;
  static constexpr BYTE kBlack = 0;

  void SetUp() override {
    w16::gdi::resetDisplay(320, 200, 256);
    dc = CreateCompatibleDC(HDC());
    bitmap = CreateBitmap(kWidth, kHeight, 1, 8, nullptr, 0);
    oldBitmap = SelectObject(dc, bitmap);
    clear();
    SetBkMode(dc, TRANSPARENT);
  }
  void TearDown() override {
    // The system font replaces whatever font a test left selected, so the fonts in fonts_ are out
    // of the DC before they are deleted. The bitmap is swapped out before its deletion for the
    // same reason.
    SelectObject(dc, w16::gdi::text::systemFont());
    for (HFONT f : fonts_) DeleteObject(f);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }

  void clear() { PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS); }
  BYTE pixel(int x, int y) { return surface().row(y)[x]; }
  w16::gdi::Surface& surface() { return w16::gdi::findBitmap(bitmap)->surface(); }

  // The bounding box of every pixel that is not white; empty if none.
  RECT ink() {
    // The box starts inside out, so the first inked pixel sets all four sides. Right and bottom
    // are exclusive: a single pixel at (3, 4) gives {3, 4, 4, 5}.
    RECT box{kWidth, kHeight, 0, 0};
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (pixel(x, y) != kWhite) {
          box.left = std::min(box.left, x);
          box.top = std::min(box.top, y);
          box.right = std::max(box.right, x + 1);
          box.bottom = std::max(box.bottom, y + 1);
        }
    return box.right > box.left ? box : RECT{};
  }
  int inkCount() {
    int n = 0;
    for (BYTE p : surface().pixels) n += p != kWhite;
    return n;
  }

  // The fixture owns the font and deletes it in TearDown, so a test selects it but must not delete
  // it.
  HFONT font(const char* face, int height, int weight = FW_NORMAL, bool italic = false,
             bool underline = false) {
    HFONT f = CreateFont(height, 0, 0, 0, weight, italic, underline, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
    fonts_.push_back(f);
    return f;
  }
  TEXTMETRIC metrics() {
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    return tm;
  }
  void draw(int x, int y, const std::string& s) { TextOut(dc, x, y, s.data(), int(s.size())); }

  static constexpr int kWidth = 960;
  static constexpr int kHeight = 480;
  HDC dc;
  HBITMAP bitmap;
  HBITMAP oldBitmap;

 private:
  std::vector<HFONT> fonts_;
};
