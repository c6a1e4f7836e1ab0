// A fresh display per test and small helpers to build and read bitmaps.
#pragma once

#include <gtest/gtest.h>
#include <w16/gdi.h>

#include <algorithm>
#include <string>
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
  static w16::gdi::Surface& surfaceOf(HBITMAP bitmap) { return w16::gdi::findBitmap(bitmap)->surface(); }
  static BYTE pixel(HBITMAP bitmap, int x, int y) { return surfaceOf(bitmap).row(y)[x]; }
  static void fill(HBITMAP bitmap, const std::vector<BYTE>& values) {
    auto& s = surfaceOf(bitmap);
    for (std::size_t i = 0; i < s.pixels.size(); ++i) s.pixels[i] = values[i % values.size()];
  }

  // The bitmap as rows of '#' (pixel == ink) and '.' (anything else).
  static std::vector<std::string> picture(HBITMAP bitmap, BYTE ink) {
    auto& s = surfaceOf(bitmap);
    std::vector<std::string> rows;
    for (int y = 0; y < s.height; ++y) {
      std::string row;
      for (int x = 0; x < s.width; ++x) row += s.row(y)[x] == ink ? '#' : '.';
      rows.push_back(row);
    }
    return rows;
  }
  // The bounding box of the pixels == ink, as {left, top, right, bottom} inclusive.
  static RECT inkBounds(HBITMAP bitmap, BYTE ink) {
    auto& s = surfaceOf(bitmap);
    RECT r{s.width, s.height, -1, -1};
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x)
        if (s.row(y)[x] == ink) {
          r.left = std::min(r.left, x);
          r.top = std::min(r.top, y);
          r.right = std::max(r.right, x);
          r.bottom = std::max(r.bottom, y);
        }
    return r;
  }

  void TearDown() override {
    for (auto& m : dcs_) {
      SelectObject(m.dc, m.old);
      DeleteDC(m.dc);
      DeleteObject(m.bitmap);
    }
    dcs_.clear();
  }

 private:
  std::vector<MemoryDc> dcs_;
};
