// PNG (through libpng's simplified interface) and BMP to and from the
// clipboard's bitmap payload.
#include "backend/host_image.h"

#include <png.h>

#include <cstring>

namespace w16::backend {

namespace {

// Size of the one header form the payload may have: payloadLayout refuses others and newPayload
// writes it, so the colour table starts at byte 40.
constexpr std::uint32_t HeaderSize = 40;
// Limits each side before anything is allocated. At 8192 x 8192 and 24 bits the pixels take
// 201,326,592 bytes, which still fits the 32-bit size fields and libpng's signed stride.
constexpr long MaxSide = 8192;

// Reads the low byte first, with no range check: the caller must know that at + 3 is inside b.
// Each byte is widened before the shift so that a high byte of 128 or more does not land in the
// sign bit of an int.
std::uint32_t get32(const Bytes& b, std::size_t at) {
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
         std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t get16(const Bytes& b, std::size_t at) { return std::uint16_t(b[at] | b[at + 1] << 8); }
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}
void put16(Bytes& b, std::size_t at, std::uint16_t v) {
  b[at] = std::uint8_t(v);
  b[at + 1] = std::uint8_t(v >> 8);
}

// The payload's layout, checked against its size.
struct Layout {
  long width = 0, height = 0;
  int bits = 0;
  // entries counts colour table entries (0 for 24 bits), row is the padded length of a row in
  // bytes, and pixels is the offset of the first pixel byte.
  std::size_t entries = 0, row = 0, pixels = 0;
};

// Both exporters rely on this check for their later reads, which have no range checks of their
// own. The size must match exactly: 5 x 2 pixels at 8 bits with 256 entries need 40 + 1024 + 2 * 8
// = 1080 bytes, and one byte more or less is refused.
std::optional<Layout> payloadLayout(const Bytes& p) {
  if (p.size() < HeaderSize || get32(p, 0) != HeaderSize) return std::nullopt;
  Layout l;
  l.width = long(std::int32_t(get32(p, 4)));
  l.height = long(std::int32_t(get32(p, 8)));
  l.bits = get16(p, 14);
  // The sizes were read as signed, so a top-down bitmap shows up as a negative height and is
  // refused here, as is any compression.
  if (l.width <= 0 || l.height <= 0 || l.width > MaxSide || l.height > MaxSide || get32(p, 16) != 0)
    return std::nullopt;
  if (l.bits == 8) {
    // A count of 0 stands for the full table of 256.
    l.entries = get32(p, 32) ? get32(p, 32) : 256;
    if (l.entries != 2 && l.entries != 16 && l.entries != 256) return std::nullopt;
    // Rows are padded to a multiple of four bytes: a width of 5 gives 8 here, and 15 rounded up to
    // 16 at 24 bits.
    l.row = std::size_t((l.width + 3) & ~3L);
  } else if (l.bits == 24) {
    l.row = std::size_t((l.width * 3 + 3) & ~3L);
  } else {
    return std::nullopt;
  }
  l.pixels = HeaderSize + 4 * l.entries;
  if (p.size() != l.pixels + l.row * std::size_t(l.height)) return std::nullopt;
  return l;
}

// Callers check the sides first and pass 8 or 24 bits. The zero fill matters: it leaves the
// compression field at 0, as payloadLayout demands, and clears the row padding and the fourth byte
// of each table entry.
Bytes newPayload(long width, long height, int bits, std::size_t entries) {
  const std::size_t row = bits == 8 ? std::size_t((width + 3) & ~3L) : std::size_t((width * 3 + 3) & ~3L);
  Bytes p(HeaderSize + 4 * entries + row * std::size_t(height), 0);
  put32(p, 0, HeaderSize);
  put32(p, 4, std::uint32_t(width));
  put32(p, 8, std::uint32_t(height));
  put16(p, 12, 1);
  put16(p, 14, std::uint16_t(bits));
  put32(p, 20, std::uint32_t(row * std::size_t(height)));
  put32(p, 32, std::uint32_t(entries));
  return p;
}

// Frees what libpng holds when leaving early.
struct PngImage {
  // Zeroed so that the destructor has nothing to free if libpng never attached its state; libpng
  // also refuses an image whose version is not set.
  png_image image{};
  PngImage() { image.version = PNG_IMAGE_VERSION; }
  ~PngImage() { png_image_free(&image); }
};

}  // namespace

std::optional<Bytes> payloadToPng(const Bytes& payload) {
  const auto l = payloadLayout(payload);
  if (!l) return std::nullopt;
  PngImage png;
  png.image.width = png_uint_32(l->width);
  png.image.height = png_uint_32(l->height);
  Bytes colourMap;
  const std::uint8_t* pixels = payload.data() + l->pixels;
  // Bottom-up rows, the bottom one first in memory: a negative stride.
  const std::uint8_t* first = pixels;
  // The stride counts channel values, one byte each here.
  const png_int_32 stride = -png_int_32(l->row);
  if (l->bits == 8) {
    png.image.format = PNG_FORMAT_RGB_COLORMAP;
    png.image.colormap_entries = png_uint_32(l->entries);
    // Table entries are stored blue, green, red and a spare byte, while the PNG colour map wants
    // three bytes in red, green, blue order.
    for (std::size_t i = 0; i < l->entries; ++i) {
      const std::uint8_t* q = payload.data() + HeaderSize + 4 * i;
      colourMap.insert(colourMap.end(), {q[2], q[1], q[0]});
    }
  } else {
    png.image.format = PNG_FORMAT_BGR;
  }
  // With no buffer, the first call only works out the size needed; the second must get the same
  // image, stride and colour map for that size to hold.
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&png.image, nullptr, &size, 0, first, stride,
                                 colourMap.empty() ? nullptr : colourMap.data()))
    return std::nullopt;
  Bytes out(size);
  if (!png_image_write_to_memory(&png.image, out.data(), &size, 0, first, stride,
                                 colourMap.empty() ? nullptr : colourMap.data()))
    return std::nullopt;
  out.resize(size);
  return out;
}

std::optional<Bytes> payloadToBmp(const Bytes& payload) {
  const auto l = payloadLayout(payload);
  if (!l) return std::nullopt;
  Bytes out(14, 0);
  out[0] = 'B';
  out[1] = 'M';
  put32(out, 2, std::uint32_t(14 + payload.size()));
  // Offset of the pixels from the start of the file: 14 + 40 + 1024 = 1078 with a full colour
  // table.
  put32(out, 10, std::uint32_t(14 + l->pixels));
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

std::optional<Bytes> pngToPayload(const Bytes& file) {
  PngImage png;
  // Reads only the PNG header, filling in the size and format. The sides are thus checked before
  // the payload is allocated, and the format set further down tells libpng what to convert to.
  if (!png_image_begin_read_from_memory(&png.image, file.data(), file.size())) return std::nullopt;
  const long width = long(png.image.width), height = long(png.image.height);
  if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) return std::nullopt;
  // A palette with transparency takes the 24-bit path, where it can be composed over white.
  const bool palette =
      (png.image.format & PNG_FORMAT_FLAG_COLORMAP) && !(png.image.format & PNG_FORMAT_FLAG_ALPHA);
  const png_color white{255, 255, 255};
  if (palette) {
    // The indices as they are; the table filled up to 256 entries.
    png.image.format = PNG_FORMAT_RGB_COLORMAP;
    Bytes payload = newPayload(width, height, 8, 256);
    const std::size_t row = std::size_t((width + 3) & ~3L);
    Bytes colourMap(3 * 256, 0);
    std::uint8_t* first = payload.data() + HeaderSize + 4 * 256;
    if (!png_image_finish_read(&png.image, &white, first, -png_int_32(row), colourMap.data()))
      return std::nullopt;
    // Back from red, green, blue to the payload's blue, green, red; entries the PNG does not
    // define stay black.
    for (std::size_t i = 0; i < 256; ++i) {
      std::uint8_t* q = payload.data() + HeaderSize + 4 * i;
      q[0] = colourMap[3 * i + 2];
      q[1] = colourMap[3 * i + 1];
      q[2] = colourMap[3 * i];
    }
    return payload;
  }
  png.image.format = PNG_FORMAT_BGR;
  Bytes payload = newPayload(width, height, 24, 0);
  const std::size_t row = std::size_t((width * 3 + 3) & ~3L);
  std::uint8_t* first = payload.data() + HeaderSize;
  if (!png_image_finish_read(&png.image, &white, first, -png_int_32(row), nullptr)) return std::nullopt;
  return payload;
}

// Whatever the source depth, the result is a 24-bit payload, so palette indices are resolved here.
// Header fields sit 14 bytes further on than in a payload.
std::optional<Bytes> bmpToPayload(const Bytes& file) {
  // These 54 bytes cover every fixed header field read below.
  if (file.size() < 14 + HeaderSize || file[0] != 'B' || file[1] != 'M') return std::nullopt;
  const std::size_t offBits = get32(file, 10);
  const std::size_t headerSize = get32(file, 14);
  if (headerSize < HeaderSize || headerSize > file.size() - 14) return std::nullopt;
  const long width = long(std::int32_t(get32(file, 18)));
  const long rawHeight = long(std::int32_t(get32(file, 22)));
  const bool topDown = rawHeight < 0;
  const long height = topDown ? -rawHeight : rawHeight;
  const int bits = get16(file, 28);
  const std::uint32_t compression = get32(file, 30);
  if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) return std::nullopt;
  // Plain rows only; 32 bits may name the usual masks.
  if (!(compression == 0 || (compression == 3 && bits == 32))) return std::nullopt;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
  std::size_t entries = 0;
  if (bits <= 8) {
    // A count of 0 means all the colours the depth allows, such as 16 for 4 bits, so entries is at
    // least 1 for palette images.
    entries = get32(file, 46) ? get32(file, 46) : std::size_t(1) << bits;
    if (entries > (std::size_t(1) << bits)) return std::nullopt;
  }
  const std::size_t tableAt = 14 + headerSize + (compression == 3 && headerSize == HeaderSize ? 12 : 0);
  if (tableAt + 4 * entries > file.size()) return std::nullopt;
  // Whole 32-bit units: 33 pixels of 1 bit give 64 / 32 * 4 = 8 bytes.
  const std::size_t row = (std::size_t(width) * std::size_t(bits) + 31) / 32 * 4;
  // offBits is compared first because the unsigned subtraction would otherwise wrap round.
  if (offBits > file.size() || file.size() - offBits < row * std::size_t(height)) return std::nullopt;
  Bytes payload = newPayload(width, height, 24, 0);
  const std::size_t outRow = std::size_t((width * 3 + 3) & ~3L);
  for (long y = 0; y < height; ++y) {
    // Payload row t from the bottom.
    const long sourceRow = topDown ? height - 1 - y : y;
    const std::uint8_t* in = file.data() + offBits + row * std::size_t(sourceRow);
    std::uint8_t* out = payload.data() + HeaderSize + outRow * std::size_t(y);
    for (long x = 0; x < width; ++x) {
      std::uint8_t b, g, r;
      if (bits <= 8) {
        const int perByte = 8 / bits;
        // The leftmost pixel is in the high bits. At 4 bits, x = 3 is in byte 1 with shift 8 - 4 *
        // 2 = 0, the low half.
        const int shift = 8 - bits * (int(x % perByte) + 1);
        std::size_t index = (in[x / perByte] >> shift) & ((1 << bits) - 1);
        // An index past a short table takes entry 0, which keeps the read inside the range checked
        // above.
        if (index >= entries) index = 0;
        const std::uint8_t* q = file.data() + tableAt + 4 * index;
        b = q[0], g = q[1], r = q[2];
      } else {
        const std::uint8_t* q = in + x * (bits / 8);
        b = q[0], g = q[1], r = q[2];
      }
      out[3 * x] = b;
      out[3 * x + 1] = g;
      out[3 * x + 2] = r;
    }
  }
  return payload;
}

}  // namespace w16::backend
