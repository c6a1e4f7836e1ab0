#include "gdi/dib_format.h"

#include <cstring>

#include "gdi/bitmap_bits.h"

namespace w16::gdi {
namespace {

constexpr long MaxSide = 32767;

template <class T>
T readAt(const BYTE* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

bool fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

}  // namespace

std::optional<DibLayout> readDibLayout(const BITMAPINFO* info, DWORD infoSize, UINT usage,
                                       std::string* error) {
  const BYTE* p = reinterpret_cast<const BYTE*>(info);
  if (!p || infoSize < 4) return fail(error, "no header"), std::nullopt;
  const DWORD headerSize = readAt<DWORD>(p);
  DibLayout l;
  long width, height;
  int planes;
  DWORD clrUsed = 0;
  bool core = false;
  if (headerSize == sizeof(BITMAPCOREHEADER)) {
    if (infoSize < headerSize) return fail(error, "header cut short"), std::nullopt;
    BITMAPCOREHEADER h = readAt<BITMAPCOREHEADER>(p);
    width = h.bcWidth;
    height = h.bcHeight;
    planes = h.bcPlanes;
    l.bitCount = h.bcBitCount;
    core = true;
  } else if (headerSize >= sizeof(BITMAPINFOHEADER) && headerSize <= 4096) {
    if (infoSize < headerSize) return fail(error, "header cut short"), std::nullopt;
    BITMAPINFOHEADER h = readAt<BITMAPINFOHEADER>(p);
    width = h.biWidth;
    height = h.biHeight;
    planes = h.biPlanes;
    l.bitCount = h.biBitCount;
    l.compression = h.biCompression;
    l.sizeImage = h.biSizeImage;
    clrUsed = h.biClrUsed;
  } else {
    return fail(error, "unknown header size"), std::nullopt;
  }
  if (width <= 0 || width > MaxSide || height == 0 || height < -MaxSide || height > MaxSide)
    return fail(error, "bad size"), std::nullopt;
  if (planes != 1) return fail(error, "planes must be 1"), std::nullopt;
  if (l.bitCount != 1 && l.bitCount != 4 && l.bitCount != 8 && l.bitCount != 24)
    return fail(error, "unsupported bit count"), std::nullopt;
  const bool rle = l.compression == BI_RLE8 || l.compression == BI_RLE4;
  if (l.compression != BI_RGB && !(l.compression == BI_RLE8 && l.bitCount == 8) &&
      !(l.compression == BI_RLE4 && l.bitCount == 4))
    return fail(error, "unsupported compression"), std::nullopt;
  l.topDown = height < 0;
  if (l.topDown && rle) return fail(error, "compressed images are bottom-up"), std::nullopt;
  l.width = int(width);
  l.height = int(l.topDown ? -height : height);
  l.rowBytes = dibRowBytes(width, l.bitCount);

  const DWORD maxColours = l.bitCount <= 8 ? (1u << l.bitCount) : 0;
  DWORD count = maxColours;
  if (clrUsed) {
    if (l.bitCount <= 8 && clrUsed > maxColours) return fail(error, "colour table too long"), std::nullopt;
    if (l.bitCount <= 8) count = clrUsed;
  }
  if (l.bitCount == 24) count = 0;  // a table of a 24-bit image only advises
  const DWORD entrySize = usage == DIB_PAL_COLORS ? 2 : core ? 3 : 4;
  if (std::uint64_t(headerSize) + std::uint64_t(count) * entrySize > infoSize)
    return fail(error, "colour table cut short"), std::nullopt;
  const BYTE* table = p + headerSize;
  for (DWORD i = 0; i < count; ++i) {
    const BYTE* e = table + i * entrySize;
    if (usage == DIB_PAL_COLORS)
      l.paletteIndices.push_back(readAt<WORD>(e));
    else
      l.colours.push_back(RgbEntry{e[2], e[1], e[0]});
  }
  return l;
}

namespace {

// Runs are short: word copies beat a library call each.
inline void copySmall(BYTE* out, const BYTE* in, std::size_t n) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) std::memcpy(out + i, in + i, 8);
  for (; i < n; ++i) out[i] = in[i];
}

inline void fillSmall(BYTE* out, BYTE value, std::size_t n) {
  const std::uint64_t word = 0x0101010101010101ull * value;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) std::memcpy(out + i, &word, 8);
  for (; i < n; ++i) out[i] = value;
}

// Short runs are written as one fixed-size store where the row has room
// for it: cheaper than a loop of unknown length. The bytes it writes past
// the run are written again by later runs or cleared as skipped.
constexpr int Wide = 64;
inline void fillWide(BYTE* out, BYTE value) {
  const std::uint64_t word = 0x0101010101010101ull * value;
  for (int i = 0; i < Wide; i += 8) std::memcpy(out + i, &word, 8);
}
inline void copyWide(BYTE* out, const BYTE* in) { std::memcpy(out, in, Wide); }

// The RLE walk shared by both depths; Nibbles selects RLE4. A run may reach
// into the row's padding (some writers do): what lies past the row is dropped.
template <bool Nibbles>
bool decodeRle(const BYTE* data, std::size_t size, int width, int rows, std::vector<BYTE>& out) {
  // Not cleared first: what no run writes is made 0 as the walk skips it.
  out.resize(std::size_t(width) * std::size_t(rows));
  std::size_t at = 0;
  int x = 0, y = 0;
  // The stream starts at the bottom row; null once past the top.
  auto rowOf = [&](int yy) {
    return yy < rows ? out.data() + std::size_t(rows - 1 - yy) * std::size_t(width) : nullptr;
  };
  BYTE* row = rowOf(0);
  // Skips from (x, y) to (toX, toY) in stream order, the pixels passed 0.
  auto skipTo = [&](int toX, int toY) {
    while (y < toY && y < rows) {
      std::memset(row + x, 0, std::size_t(width - x));
      x = 0;
      row = rowOf(++y);
    }
    y = toY;
    row = rowOf(y);
    if (row && toX > x) std::memset(row + x, 0, std::size_t(toX - x));
    x = toX;
  };
  while (true) {
    if (at + 2 > size) return false;  // ended without its end-of-bitmap mark
    const BYTE count = data[at], value = data[at + 1];
    at += 2;
    if (count > 0) {
      if (!row) return false;  // a run past the image
      if (!Nibbles && count <= Wide && x + Wide <= width) {
        // Room for a whole wide store: write it, the run keeps what it needs.
        fillWide(row + x, value);
        x += count;
        continue;
      }
      const int n = std::max(0, std::min(int(count), width - x));
      if (!Nibbles) {
        fillSmall(row + x, value, std::size_t(n));
      } else {
        for (int i = 0; i < n; ++i) row[x + i] = BYTE((i & 1) ? value & 0x0F : value >> 4);
      }
      x = std::min(x + int(count), width);
      continue;
    }
    switch (value) {
      case 0:  // end of line
        skipTo(0, y + 1);
        break;
      case 1:  // end of bitmap
        skipTo(0, rows);
        return true;
      case 2: {  // delta
        if (at + 2 > size) return false;
        const int toX = x + data[at], toY = y + data[at + 1];
        at += 2;
        if (toX > width || toY > rows || (toY == rows && toX > 0)) return false;
        // The rest of this row, any whole rows, then the new row up to toX.
        skipTo(toX, toY);
        break;
      }
      default: {  // an absolute run of `value` pixels, padded to a word
        const std::size_t bytes = Nibbles ? (std::size_t(value) + 1) / 2 : value;
        const std::size_t padded = (bytes + 1) & ~std::size_t(1);
        if (at + bytes > size) return false;
        if (!row) return false;
        if (!Nibbles && value <= Wide && x + Wide <= width && at + Wide <= size) {
          copyWide(row + x, data + at);
          x += value;
          at += padded;
          break;
        }
        const int n = std::max(0, std::min(int(value), width - x));
        if (!Nibbles) {
          copySmall(row + x, data + at, std::size_t(n));
        } else {
          for (int i = 0; i < n; ++i) {
            BYTE b = data[at + std::size_t(i / 2)];
            row[x + i] = BYTE((i & 1) ? b & 0x0F : b >> 4);
          }
        }
        x = std::min(x + int(value), width);
        at += std::min(padded, size - at);
      }
    }
  }
}

}  // namespace

bool decodeRle8(const BYTE* data, std::size_t size, int width, int rows, std::vector<BYTE>& out) {
  return decodeRle<false>(data, size, width, rows, out);
}
bool decodeRle4(const BYTE* data, std::size_t size, int width, int rows, std::vector<BYTE>& out) {
  return decodeRle<true>(data, size, width, rows, out);
}

bool decodeDib(const DibLayout& l, const BYTE* bits, DWORD bitsSize, int rows, DibPixels& out) {
  if (!bits || rows <= 0) return false;
  const std::size_t w = std::size_t(l.width);
  out.width = l.width;
  out.rows = rows;
  out.indices.clear();
  out.rgb.clear();
  if (l.compression != BI_RGB) {
    std::size_t size = bitsSize;
    if (l.sizeImage && l.sizeImage < size) size = l.sizeImage;
    return l.compression == BI_RLE8 ? decodeRle8(bits, size, l.width, rows, out.indices)
                                    : decodeRle4(bits, size, l.width, rows, out.indices);
  }
  if (std::uint64_t(l.rowBytes) * std::uint64_t(rows) > bitsSize) return false;
  if (l.bitCount == 24)
    out.rgb.resize(w * std::size_t(rows));
  else
    out.indices.resize(w * std::size_t(rows));
  for (int r = 0; r < rows; ++r) {
    const BYTE* in = bits + std::size_t(r) * std::size_t(l.rowBytes);
    const std::size_t y = std::size_t(l.topDown ? r : rows - 1 - r);
    if (l.bitCount == 24) {
      std::uint32_t* o = out.rgb.data() + y * w;
      for (std::size_t x = 0; x < w; ++x)
        o[x] = std::uint32_t(in[3 * x + 2]) << 16 | std::uint32_t(in[3 * x + 1]) << 8 | in[3 * x];
    } else {
      unpackRow(in, l.bitCount, l.width, out.indices.data() + y * w);
    }
  }
  return true;
}

}  // namespace w16::gdi
