#include "gdi/dib_format.h"

#include <algorithm>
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
// Only the window's pixels are stored (`out` holds its rows, top first); the
// stream is still walked whole, so a lying one is refused all the same.
// FromLeft: the window starts at column 0 (the usual case), which the
// compiler then knows.
template <bool Nibbles, bool FromLeft>
bool decodeRleIn(const BYTE* data, std::size_t size, int width, int rows, const RECT& window, BYTE* out) {
  const int left = FromLeft ? 0 : int(window.left), right = window.right;
  const unsigned windowWidth = unsigned(right - left);
  // Stream rows (counted from the bottom) that the window holds.
  const int lowRow = rows - window.bottom, highRow = rows - window.top;
  std::size_t at = 0;
  int x = 0, y = 0;
  // Null for a row outside the window. Column c of the image is entry c - left.
  auto rowOf = [&](int yy) {
    return yy >= lowRow && yy < highRow
               ? out + std::size_t(rows - 1 - yy - window.top) * std::size_t(windowWidth)
               : nullptr;
  };
  // Not cleared first: what no run writes is made 0 as the walk skips it.
  auto clear = [&](BYTE* r, int from, int to) {
    from = std::max(from, left);
    to = std::min(to, right);
    if (r && to > from) std::memset(r + (from - left), 0, std::size_t(to - from));
  };
  BYTE* row = rowOf(0);
  // Skips from (x, y) to (toX, toY) in stream order, the pixels passed 0.
  auto skipTo = [&](int toX, int toY) {
    if (toY > y) {
      clear(row, x, width);
      for (int yy = std::max(y + 1, lowRow); yy < std::min(toY, highRow); ++yy) clear(rowOf(yy), 0, width);
      x = 0;
      y = toY;
      row = rowOf(y);
    }
    clear(row, x, toX);
    x = toX;
  };
  while (true) {
    if (at + 2 > size) return false;  // ended without its end-of-bitmap mark
    const BYTE count = data[at], value = data[at + 1];
    at += 2;
    if (count > 0) {
      // Room for a whole wide store: write it, the run keeps what it needs.
      // (A row outside the window is null; left of it, px is far past its width.)
      const std::uint64_t px = std::uint32_t(x - left);
      if (!Nibbles && row && count <= Wide && px + Wide <= windowWidth) {
        fillWide(row + px, value);
        x += count;
        continue;
      }
      if (y >= rows) return false;  // a run past the image
      const int end = std::min(x + int(count), width);
      if (row) {
        const int from = std::max(x, left), to = std::min(end, right);
        if (!Nibbles) {
          if (to > from) fillSmall(row + (from - left), value, std::size_t(to - from));
        } else {
          for (int c = from; c < to; ++c) row[c - left] = BYTE(((c - x) & 1) ? value & 0x0F : value >> 4);
        }
      }
      x = end;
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
        const std::uint64_t px = std::uint32_t(x - left);
        if (!Nibbles && row && value <= Wide && px + Wide <= windowWidth && at + Wide <= size) {
          copyWide(row + px, data + at);
          x += value;
          at += padded;
          break;
        }
        if (y >= rows) return false;
        const int end = std::min(x + int(value), width);
        if (row) {
          const int from = std::max(x, left), to = std::min(end, right);
          if (!Nibbles) {
            if (to > from)
              copySmall(row + (from - left), data + at + std::size_t(from - x), std::size_t(to - from));
          } else {
            for (int c = from; c < to; ++c) {
              const int i = c - x;
              BYTE b = data[at + std::size_t(i / 2)];
              row[c - left] = BYTE((i & 1) ? b & 0x0F : b >> 4);
            }
          }
        }
        x = end;
        at += std::min(padded, size - at);
      }
    }
  }
}

template <bool Nibbles>
bool decodeRle(const BYTE* data, std::size_t size, int width, int rows, const RECT& window, BYTE* out) {
  return window.left == 0 ? decodeRleIn<Nibbles, true>(data, size, width, rows, window, out)
                          : decodeRleIn<Nibbles, false>(data, size, width, rows, window, out);
}

RECT wholeImage(int width, int rows) { return RECT{0, 0, width, rows}; }

// The window within the image, empty when it lies outside.
RECT clampWindow(const RECT& window, int width, int rows) {
  RECT w{std::clamp(int(window.left), 0, width), std::clamp(int(window.top), 0, rows),
         std::clamp(int(window.right), 0, width), std::clamp(int(window.bottom), 0, rows)};
  if (w.right < w.left) w.right = w.left;
  if (w.bottom < w.top) w.bottom = w.top;
  return w;
}

}  // namespace

bool decodeRle8(const BYTE* data, std::size_t size, int width, int rows, std::vector<BYTE>& out) {
  out.resize(std::size_t(width) * std::size_t(rows));
  return decodeRle<false>(data, size, width, rows, wholeImage(width, rows), out.data());
}
bool decodeRle4(const BYTE* data, std::size_t size, int width, int rows, std::vector<BYTE>& out) {
  out.resize(std::size_t(width) * std::size_t(rows));
  return decodeRle<true>(data, size, width, rows, wholeImage(width, rows), out.data());
}

bool decodeDib(const DibLayout& l, const BYTE* bits, DWORD bitsSize, int rows, DibPixels& out) {
  return decodeDib(l, bits, bitsSize, rows, wholeImage(l.width, rows), out);
}

bool decodeDib(const DibLayout& l, const BYTE* bits, DWORD bitsSize, int rows, const RECT& part,
               DibPixels& out) {
  if (!bits || rows <= 0) return false;
  const RECT window = clampWindow(part, l.width, rows);
  const std::size_t w = std::size_t(window.right - window.left);
  const std::size_t h = std::size_t(window.bottom - window.top);
  out.width = int(w);
  out.rows = int(h);
  out.left = int(window.left);
  out.top = int(window.top);
  out.indices.clear();
  out.rgb.clear();
  if (l.compression != BI_RGB) {
    std::size_t size = bitsSize;
    if (l.sizeImage && l.sizeImage < size) size = l.sizeImage;
    out.indices.resize(w * h);
    return l.compression == BI_RLE8 ? decodeRle<false>(bits, size, l.width, rows, window, out.indices.data())
                                    : decodeRle<true>(bits, size, l.width, rows, window, out.indices.data());
  }
  if (std::uint64_t(l.rowBytes) * std::uint64_t(rows) > bitsSize) return false;
  if (l.bitCount == 24)
    out.rgb.resize(w * h);
  else
    out.indices.resize(w * h);
  std::vector<BYTE> unpacked(l.bitCount < 8 ? std::size_t(l.width) : 0);
  for (int y = int(window.top); y < int(window.bottom); ++y) {
    const int r = l.topDown ? y : rows - 1 - y;
    const BYTE* in = bits + std::size_t(r) * std::size_t(l.rowBytes);
    const std::size_t o = std::size_t(y - window.top) * w;
    if (l.bitCount == 24) {
      std::uint32_t* to = out.rgb.data() + o;
      for (std::size_t i = 0; i < w; ++i) {
        const BYTE* p = in + 3 * (std::size_t(window.left) + i);
        to[i] = std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
      }
    } else if (l.bitCount == 8) {
      if (w) std::memcpy(out.indices.data() + o, in + window.left, w);
    } else {
      unpackRow(in, l.bitCount, l.width, unpacked.data());
      if (w) std::memcpy(out.indices.data() + o, unpacked.data() + window.left, w);
    }
  }
  return true;
}

}  // namespace w16::gdi
