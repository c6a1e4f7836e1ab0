// The palette translation's fast forms against the plain table.
#include "gdi/byte_translate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "gdi/gdi_internal.h"

using w16::gdi::ByteTranslation;
using w16::gdi::SimdLevel;

TEST(ByteTranslation, EveryFormEqualsTheTable) {
  std::mt19937 random(11);
  std::vector<std::array<BYTE, 256>> tables;
  std::array<BYTE, 256> t{};
  for (int i = 0; i < 256; ++i) t[std::size_t(i)] = BYTE(i);
  tables.push_back(t);  // identity
  // A realised sequence palette: 0..7 stay, 8..15 go to the top statics, the
  // rest one free entry down.
  for (int i = 0; i < 256; ++i) t[std::size_t(i)] = BYTE(i < 8 ? i : i < 16 ? i + 240 : i - 8);
  tables.push_back(t);
  // Tables of ranges with random borders and offsets, on both sides of the
  // most the compares take, and a random one.
  for (int ranges : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 16, 40, 200}) {
    std::vector<int> borders = {0};
    while (int(borders.size()) < ranges) {
      int border = 1 + int(random() % 255);
      if (std::find(borders.begin(), borders.end(), border) == borders.end()) borders.push_back(border);
    }
    std::sort(borders.begin(), borders.end());
    for (int r = 0; r < ranges; ++r) {
      BYTE offset = BYTE(random());
      int end = r + 1 < ranges ? borders[std::size_t(r + 1)] : 256;
      for (int i = borders[std::size_t(r)]; i < end; ++i) t[std::size_t(i)] = BYTE(i + offset);
    }
    tables.push_back(t);
  }
  for (BYTE& b : t) b = BYTE(random());
  tables.push_back(t);
  std::vector<BYTE> in(1000 + 37);
  for (BYTE& b : in) b = BYTE(random());
  for (int v = 0; v < 256; ++v) in[std::size_t(v)] = BYTE(v);        // every value at least once
  const std::vector<SimdLevel> levels = w16::gdi::hostSimdLevels();  // those this host can run
  for (SimdLevel level : levels)
    for (const auto& table : tables) {
      SCOPED_TRACE(testing::Message() << "level " << int(level) << ", table " << (&table - tables.data()));
      ByteTranslation translation(table, level);
      for (std::size_t n : {std::size_t(0), std::size_t(5), std::size_t(64), std::size_t(200), in.size()}) {
        std::vector<BYTE> out(n, 0xAB);
        translation.apply(in.data(), out.data(), n);
        for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(out[i], table[in[i]]) << "at " << i << " of " << n;
      }
      // Rows going up in the source, down in the target, with gaps that stay.
      const std::size_t w = 70;
      std::vector<BYTE> rowsOut(4 * (w + 3), 0xCD), rowsExpected = rowsOut;
      for (int y = 0; y < 4; ++y)
        for (std::size_t i = 0; i < w; ++i)
          rowsExpected[std::size_t(y) * (w + 3) + i] = table[in[std::size_t(3 - y) * (w + 9) + i]];
      translation.applyRows(in.data() + 3 * (w + 9), -std::ptrdiff_t(w + 9), rowsOut.data(),
                            std::ptrdiff_t(w + 3), 4, w);
      ASSERT_EQ(rowsOut, rowsExpected);
      // In place, as rows are translated where they lie.
      std::vector<BYTE> same = in;
      translation.apply(same.data(), same.data(), same.size());
      for (std::size_t i = 0; i < in.size(); ++i) ASSERT_EQ(same[i], table[in[i]]);
    }
}

// A new bitmap's large fill may be written past the cache: the same values.
TEST(ByteTranslation, ColdTargetsGetTheSameValues) {
  std::mt19937 random(12);
  std::array<BYTE, 256> table{};
  for (BYTE& b : table) b = BYTE(random());
  const int width = 1024, rows = 300;
  std::vector<BYTE> in(std::size_t(width) * rows);
  for (BYTE& b : in) b = BYTE(random());
  for (SimdLevel level : w16::gdi::hostSimdLevels()) {
    SCOPED_TRACE(testing::Message() << "level " << int(level));
    ByteTranslation translation(table, level);
    w16::gdi::PixelStore out(in.size());  // rows on cache lines, as bitmaps have them
    translation.applyRows(in.data() + in.size() - width, -width, out.data(), width, rows, width, true);
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < width; ++x)
        ASSERT_EQ(out[std::size_t(y) * width + std::size_t(x)],
                  table[in[std::size_t(rows - 1 - y) * width + std::size_t(x)]]);
  }
}
