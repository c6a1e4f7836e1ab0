/*
 * Checks a bitmap's headers against the bytes at hand and turns them into one form.
 * checkBitmapHeader widens the old 12-byte header and its three-byte colours to the 40-byte form,
 * makes the height positive and works out where the rows lie and how large they are. It changes no
 * input, so it can run on the head of a file alone. openBitmapFile runs it on a whole file and
 * then turns top-down rows over in the caller's block.
 */
#include "seqfile/bitmap_file.h"

#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace {
constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t CoreHeaderSize = 12;
constexpr std::size_t InfoHeaderSize = 40;

template <class T>
T readAt(const BYTE* data, std::size_t offset) {
  // Copied because header fields can lie at unaligned offsets, such as 10 or 14.
  T value;
  std::memcpy(&value, data + offset, sizeof value);
  return value;
}

// Colour-table entries a header implies (bitmaps of more than 8 bits have none
// unless the header names some).
std::size_t colourEntries(unsigned bitsPixel, DWORD coloursUsed) {
  // At 4 bits, a count of 0 or of 16 and more gives 16 entries, while 5 gives 5. Above 8 bits the
  // count is cut at 256. The result must not exceed 256, the size of the colours array that gets
  // filled from it.
  if (bitsPixel <= 8) {
    std::size_t full = std::size_t(1) << bitsPixel;
    return coloursUsed != 0 && coloursUsed < full ? coloursUsed : full;
  }
  return coloursUsed <= 256 ? coloursUsed : 256;
}

void turnRowsOver(BYTE* rows, std::size_t stride, std::size_t height) {
  std::vector<BYTE> spare(stride);
  // Height must be at least 1, or height - 1 wraps round. With an odd number of rows the middle
  // one stays where it is.
  for (std::size_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    BYTE* a = rows + top * stride;
    BYTE* b = rows + bottom * stride;
    std::memcpy(spare.data(), a, stride);
    std::memcpy(a, b, stride);
    std::memcpy(b, spare.data(), stride);
  }
}
}  // namespace

std::optional<BitmapHeader> checkBitmapHeader(const BYTE* data, std::size_t size, std::size_t fileLength) {
  if (size > fileLength || size < FileHeaderSize + 4 || data[0] != 'B' || data[1] != 'M') return std::nullopt;
  BitmapHeader view{};
  BITMAPINFOHEADER& header = view.info.header;
  const DWORD headerSize = readAt<DWORD>(data, FileHeaderSize);
  std::size_t entrySize = sizeof(RGBQUAD);
  if (headerSize == CoreHeaderSize) {
    if (size < FileHeaderSize + CoreHeaderSize) return std::nullopt;
    BITMAPCOREHEADER core = readAt<BITMAPCOREHEADER>(data, FileHeaderSize);
    header.biWidth = core.bcWidth;
    header.biHeight = core.bcHeight;
    header.biPlanes = core.bcPlanes;
    header.biBitCount = core.bcBitCount;
    header.biCompression = BI_RGB;
    entrySize = sizeof(RGBTRIPLE);
  } else {
    if (headerSize < InfoHeaderSize || size < FileHeaderSize + headerSize) return std::nullopt;
    header = readAt<BITMAPINFOHEADER>(data, FileHeaderSize);
    // The smallest LONG has no positive counterpart, so negating it below would overflow.
    if (header.biWidth < 0 || header.biHeight == std::numeric_limits<LONG>::min()) return std::nullopt;
    if (header.biHeight < 0) {
      if (header.biCompression != BI_RGB) return std::nullopt;  // compressed rows are bottom-up only
      view.topDown = true;
      header.biHeight = -header.biHeight;
    }
  }
  // A longer header is cut to its first 40 bytes, because the colours follow directly in
  // view.info. The table's place in the file still depends on the file's own header size.
  header.biSize = InfoHeaderSize;

  const std::size_t tableStart = FileHeaderSize + headerSize;
  const std::size_t entries = colourEntries(header.biBitCount, header.biClrUsed);
  if (tableStart + entries * entrySize > size) return std::nullopt;
  for (std::size_t i = 0; i < entries; ++i) {
    const BYTE* entry = data + tableStart + i * entrySize;
    // Both entry forms start with blue, green and red, so the same three bytes serve for either.
    view.info.colours[i] = RGBQUAD{entry[0], entry[1], entry[2], 0};
  }
  view.colourCount = int(entries);
  if (entrySize != sizeof(RGBQUAD) || header.biClrUsed > entries) header.biClrUsed = DWORD(entries);
  view.infoSize = DWORD(InfoHeaderSize + entries * sizeof(RGBQUAD));

  // The pixel rows start at the low 16 bits of the offset field.
  view.pixelOffset = readAt<DWORD>(data, 10) & 0xFFFF;
  if (view.pixelOffset > fileLength) return std::nullopt;
  view.width = DWORD(header.biWidth);
  view.height = DWORD(header.biHeight);
  if (header.biCompression == BI_RGB) {
    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32 * 4
    // gives 16 bytes. The check below divides instead of multiplying, so a huge height cannot
    // overflow it.
    const std::size_t stride = (std::size_t(view.width) * header.biBitCount + 31) / 32 * 4;
    if (stride != 0 && view.height > (fileLength - view.pixelOffset) / stride) return std::nullopt;
    view.bitsSize = DWORD(stride * view.height);
  } else {
    view.bitsSize = DWORD(fileLength - view.pixelOffset);  // the drawing call checks the runs
  }
  return view;
}

std::optional<BitmapFileView> openBitmapFile(BYTE* data, std::size_t size) {
  std::optional<BitmapHeader> header = checkBitmapHeader(data, size, size);
  if (!header) return std::nullopt;
  // The view's bits point into data, so the block must outlive the view.
  BitmapFileView view{*header, data + header->pixelOffset};
  if (view.topDown && view.info.header.biCompression == BI_RGB && view.height > 1 && view.bitsSize > 0)
    turnRowsOver(data + view.pixelOffset, view.bitsSize / view.height, view.height);
  return view;
}
