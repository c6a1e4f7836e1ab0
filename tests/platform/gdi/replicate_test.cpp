// Enlarging a row by a whole factor: the vector path must give the plain
// path's bytes for every length, and write nothing past the row.
#include <gtest/gtest.h>

#include <vector>

#include "gdi/stretch.h"

namespace {

TEST(ReplicateRow, EqualsThePlainRowForEveryFactorAndLength) {
  std::vector<BYTE> in(300);
  for (std::size_t i = 0; i < in.size(); ++i) in[i] = BYTE(i * 37 + 11);
  for (int factor : {1, 2, 3, 4, 8}) {
    for (int n : {0, 1, 7, 8, 15, 16, 31, 32, 33, 63, 64, 65, 128, 200, 300}) {
      // Read from the end of the input, so a read past n would leave it.
      const BYTE* from = in.data() + in.size() - std::size_t(n);
      const std::size_t size = std::size_t(n) * std::size_t(factor);
      std::vector<BYTE> fast(size + 64, 0xA5), plain(size + 64, 0xA5);
      w16::gdi::replicateRow(from, fast.data(), n, factor);
      w16::gdi::replicateRowPlain(from, plain.data(), n, factor);
      EXPECT_EQ(fast, plain) << "factor " << factor << ", " << n << " values";
    }
  }
}

}  // namespace
