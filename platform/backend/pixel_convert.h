// Screen pixels (one palette index a byte) to 32-bit host pixels through a
// colour table, enlarged by a whole factor.
#pragma once

#include <w16/types.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace w16::backend {

// The 32-bit host pixel of each of the 256 screen indices, also kept as four
// byte planes for converters that look up 64 indices at once.
class HostColourTable {
 public:
  void set(int index, std::uint32_t pixel);
  std::uint32_t operator[](int index) const { return pixels_[std::size_t(index & 255)]; }
  const std::uint32_t* pixels() const { return pixels_.data(); }
  const BYTE* plane(int byte) const { return planes_[std::size_t(byte & 3)].data(); }

 private:
  std::array<std::uint32_t, 256> pixels_{};
  alignas(64) std::array<std::array<BYTE, 256>, 4> planes_{};
};

// Converts width x height source pixels (rows srcPitch bytes apart) into
// dst (rows dstPitch bytes apart), each source pixel becoming scale x scale
// host pixels: dst must hold height * scale rows of width * scale pixels.
void convertIndexedRect(const BYTE* src, std::size_t srcPitch, int width, int height, int scale,
                        const HostColourTable& table, BYTE* dst, std::size_t dstPitch);

// One source row into one host row of width * scale pixels.
void convertIndexedRow(const BYTE* src, int width, int scale, const HostColourTable& table,
                       std::uint32_t* dst);
// The same without processor-specific instructions, as used where they are
// missing (and for scales above 2).
void convertIndexedRowPlain(const BYTE* src, int width, int scale, const HostColourTable& table,
                            std::uint32_t* dst);

}  // namespace w16::backend
