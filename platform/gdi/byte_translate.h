// Translating pixel values through a 256-entry table, fast for every table:
// the identity is a copy; a few ranges each moved by an offset (a realised
// palette maps runs of entries onto runs of system entries) are a handful of
// compares and adds; any other table is looked up sixteen entries at a time
// by byte shuffles, or, where the processor permutes bytes across a whole
// vector, every table by two permutes and a blend.
#pragma once

#include <w16/types.h>

#include <array>
#include <cstddef>
#include <vector>

namespace w16::gdi {

// The vector instructions a translation may use; below the best the host has
// only so that every form can be checked against the plain table.
// Each level has what the ones before it have.
enum class SimdLevel { None, Sse2, Avx2, Avx512, Avx512Vbmi };
SimdLevel bestSimdLevel();
// Every level up to the best, for checking each form the host can run.
std::vector<SimdLevel> hostSimdLevels();

class ByteTranslation {
 public:
  explicit ByteTranslation(const std::array<BYTE, 256>& table, SimdLevel level = bestSimdLevel());
  void apply(const BYTE* in, BYTE* out, std::size_t n) const;
  // rows rows of n values, each row's start its stride (negative for rows
  // that go up) after the one before; out may be in, row by row. cold: the
  // target was never written and will not be read soon (a new bitmap being
  // filled), so a large one may be written past the cache.
  void applyRows(const BYTE* in, std::ptrdiff_t inStride, BYTE* out, std::ptrdiff_t outStride, int rows,
                 std::size_t n, bool cold = false) const;
  bool identity() const { return identity_; }

 private:
  // Past this many ranges the shuffles are cheaper than a compare per range.
  static constexpr int MaxRanges = 12;
  using Steps = std::size_t (*)(const BYTE* first, const BYTE* offset, const BYTE* in, BYTE* out,
                                std::size_t n);
  using Shuffles = std::size_t (*)(const BYTE* table, const BYTE* in, BYTE* out, std::size_t n);
  std::array<BYTE, 256> table_;
  // Ranges of values sharing an offset (mod 256), in order from 0.
  std::array<BYTE, MaxRanges> first_{}, offset_{};
  Steps steps_ = nullptr;
  Shuffles shuffles_ = nullptr;  // with no steps either: the table alone
  using Permutes = void (*)(const BYTE* table, const BYTE* in, std::ptrdiff_t inStride, BYTE* out,
                            std::ptrdiff_t outStride, int rows, std::size_t n, bool cold);
  Permutes permutes_ = nullptr;  // any table, before steps and shuffles
  bool identity_ = false;
};

}  // namespace w16::gdi
