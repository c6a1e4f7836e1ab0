// A fresh display per test and small helpers to build and read bitmaps.
#pragma once

#include <gtest/gtest.h>
#include <w16/gdi.h>

#include <vector>

#include "gdi/dc_state.h"
#include "gdi/gdi_objects.h"

class GdiTest : public ::testing::Test {
 protected:
  void SetUp() override { w16::gdi::resetDisplay(320, 200, 256); }

  // A memory DC holding a new bitmap of the display's format (or mono).
  struct MemoryDc {
    HDC dc;
    HBITMAP bitmap;
    HBITMAP old;
  };
  MemoryDc memoryDc(int width, int height, bool mono = false) {
    HDC dc = CreateCompatibleDC(HDC());
    HBITMAP bitmap = mono ? CreateBitmap(width, height, 1, 1, nullptr, 0)
                          : CreateBitmap(width, height, 1, BYTE(w16::gdi::screen().bitsPixel), nullptr, 0);
    HBITMAP old = SelectObject(dc, bitmap);
    dcs_.push_back(MemoryDc{dc, bitmap, old});
    return dcs_.back();
  }
  static w16::gdi::Surface& surfaceOf(HBITMAP bitmap) { return w16::gdi::findBitmap(bitmap)->surface; }
  static BYTE pixel(HBITMAP bitmap, int x, int y) { return surfaceOf(bitmap).row(y)[x]; }
  static void fill(HBITMAP bitmap, const std::vector<BYTE>& values) {
    auto& s = surfaceOf(bitmap);
    for (std::size_t i = 0; i < s.pixels.size(); ++i) s.pixels[i] = values[i % values.size()];
  }

  void TearDown() override {
    for (auto& m : dcs_) {
      SelectObject(m.dc, m.old);
      DeleteDC(m.dc);
      DeleteObject(m.bitmap);
    }
  }

 private:
  std::vector<MemoryDc> dcs_;
};
