// StretchDIBits, SetDIBitsToDevice, SetDIBits, GetDIBits, CreateDIBitmap.
#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "gdi/bitmap_bits.h"
#include "gdi/byte_translate.h"
#include "gdi/colour_match.h"
#include "gdi/dib_format.h"
#include "gdi/display.h"
#include "gdi/gdi_objects.h"
#include "gdi/raster.h"
#include "gdi/stretch.h"

namespace w16::gdi {
namespace {

// The device value of each colour-table entry, matched through the DC.
std::array<BYTE, 256> tableToDevice(const DcState& dc, const DibLayout& l) {
  std::array<BYTE, 256> lut{};
  const PaletteMatcher matcher(dc);
  for (std::size_t i = 0; i < l.colours.size() && i < 256; ++i) lut[i] = matcher.match(l.colours[i]);
  for (std::size_t i = 0; i < l.paletteIndices.size() && i < 256; ++i)
    lut[i] = colourIndexFor(dc, PALETTEINDEX(l.paletteIndices[i]));
  return lut;
}

// The translation of the last colour table drawn: a sequence draws its
// frames with one table, so the matching is done once.
const ByteTranslation& translationFor(const DcState& dc, const DibLayout& l) {
  struct Key {
    std::uint64_t generation;
    const PaletteObject* palette;
    int bits;
    std::vector<RgbEntry> colours;
    std::vector<WORD> indices;
    bool operator==(const Key& k) const {
      return generation == k.generation && palette == k.palette && bits == k.bits && indices == k.indices &&
             colours.size() == k.colours.size() &&
             std::equal(colours.begin(), colours.end(), k.colours.begin(),
                        [](const RgbEntry& a, const RgbEntry& b) {
                          return a.red == b.red && a.green == b.green && a.blue == b.blue;
                        });
    }
  };
  static std::optional<Key> lastKey;
  static std::optional<ByteTranslation> last;
  Key key{colourGeneration(), &dcPalette(dc), targetBits(dc), l.colours, l.paletteIndices};
  if (!lastKey || !(*lastKey == key)) {
    last.emplace(tableToDevice(dc, l));
    lastKey = std::move(key);
  }
  return *last;
}

// The DIB as a surface of device values of the DC's target.
Surface deviceSurface(const DcState& dc, const DibLayout& l, const DibPixels& px) {
  Surface s = makeUnclearedSurface(px.width, px.rows, targetBits(dc));  // every pixel is set below
  if (!px.indices.empty()) {
    translationFor(dc, l).apply(px.indices.data(), s.pixels.data(), s.pixels.size());
  } else {
    const PaletteMatcher matcher(dc);
    std::unordered_map<std::uint32_t, BYTE> cache;
    for (std::size_t i = 0; i < s.pixels.size(); ++i) {
      std::uint32_t c = px.rgb[i];
      auto it = cache.find(c);
      if (it == cache.end())
        it = cache.emplace(c, matcher.match(RgbEntry{BYTE(c >> 16), BYTE(c >> 8), BYTE(c)})).first;
      s.pixels[i] = it->second;
    }
  }
  return s;
}

// A DC state that matches colours as dc does but targets bitmap.
DcState matchingState(const DcState* dc, HBITMAP bitmap) {
  DcState m;
  m.kind = DcKind::Memory;
  m.bitmap = bitmap;
  if (dc) {
    m.palette = dc->palette;
    m.textColour = dc->textColour;
    m.bkColour = dc->bkColour;
  }
  return m;
}

// Rows copied 1:1 by SRCCOPY straight from DIB rows into the target,
// translated to device values on the way: the path every frame file takes.
// rowAt(t) gives image row t counted from the top.
template <class RowAt>
void copyRowsDirect(DcState& d, const ByteTranslation& translate, RowAt rowAt, const RECT& dest, int srcLeft,
                    int srcTop) {
  const std::vector<RECT>& clips = d.clipRects();
  // Unclipped, whole rows are replaced: a new bitmap need not be cleared first.
  const bool wholeRows = clips.size() == 1 && rectInside(dest, clips[0]);
  bool untouched = false;
  Surface* s = wholeRows ? d.surfaceToOverwrite(dest, &untouched) : d.surface();
  for (const RECT& clip : clips) {
    RECT r = intersectRects(dest, clip);
    if (rectEmpty(r)) continue;
    const std::size_t n = std::size_t(r.right - r.left);
    const BYTE* in = rowAt(srcTop + (r.top - dest.top)) + (srcLeft + r.left - dest.left);
    // Rows of an image lie evenly apart.
    const std::ptrdiff_t stride = r.bottom - r.top > 1 ? rowAt(1) - rowAt(0) : 0;
    translate.applyRows(in, stride, s->row(r.top) + r.left, std::ptrdiff_t(s->width), r.bottom - r.top, n,
                        untouched);
    d.touched(r);
  }
}

// The bounds of what the DC's clipping shows of `rect`.
RECT visibleBounds(DcState& d, const RECT& rect) {
  RECT bounds{rect.left, rect.top, rect.left, rect.top};
  bool any = false;
  for (const RECT& clip : d.clipRects()) {
    const RECT r = intersectRects(rect, clip);
    if (rectEmpty(r)) continue;
    bounds = any ? RECT{std::min(bounds.left, r.left), std::min(bounds.top, r.top),
                        std::max(bounds.right, r.right), std::max(bounds.bottom, r.bottom)}
                 : r;
    any = true;
  }
  return bounds;
}

// The source pixels that destination steps [from, to) of a stretch take, as
// the stretch maps them: each step its block, at least one pixel.
std::pair<long long, long long> sourceSpan(int destLength, int from, int to, int sourceStart,
                                           int sourceLength, bool mirror) {
  if (to <= from || destLength <= 0) return {sourceStart, sourceStart};
  const long long first = mirror ? destLength - to : from, last = (mirror ? destLength - from : to) - 1;
  const long long lo = first * sourceLength / destLength;
  const long long hi = std::max((last + 1) * sourceLength / destLength, last * sourceLength / destLength + 1);
  return {sourceStart + lo, sourceStart + hi};
}

// The part of the image a stretch reads for the visible destination `shown`.
RECT stretchWindow(const RECT& dest, const RECT& shown, const RECT& src, bool mirrorX, bool mirrorY,
                   const RECT& inside) {
  const auto [x0, x1] = sourceSpan(dest.right - dest.left, shown.left - dest.left, shown.right - dest.left,
                                   src.left, src.right - src.left, mirrorX);
  const auto [y0, y1] = sourceSpan(dest.bottom - dest.top, shown.top - dest.top, shown.bottom - dest.top,
                                   src.top, src.bottom - src.top, mirrorY);
  RECT w{int(std::max<long long>(x0, inside.left)), int(std::max<long long>(y0, inside.top)),
         int(std::min<long long>(x1, inside.right)), int(std::min<long long>(y1, inside.bottom))};
  if (w.right < w.left) w.right = w.left;
  if (w.bottom < w.top) w.bottom = w.top;
  return w;
}

}  // namespace
}  // namespace w16::gdi

using namespace w16::gdi;

int StretchDIBits(HDC dc, int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, DWORD bitsSize, const BITMAPINFO* info, DWORD infoSize,
                  UINT usage, DWORD rop) {
  DcState* d = dcFromHandle(dc);
  if (!d || !d->surfaceFormat() || !bits) return 0;
  auto layout = readDibLayout(info, infoSize, usage, nullptr);
  if (!layout) return 0;
  const DibLayout& l = *layout;
  const BYTE* data = static_cast<const BYTE*>(bits);
  const BYTE index = ropIndex(rop);
  // The source rectangle counts rows from the bottom in a bottom-up image.
  RECT src = extentRect(xSrc, ySrc, srcWidth, srcHeight);
  if (!l.topDown) src = RECT{src.left, l.height - src.bottom, src.right, l.height - src.top};
  const bool mirrorX = (width < 0) != (srcWidth < 0), mirrorY = (height < 0) != (srcHeight < 0);
  RECT dest = d->toDevice(extentRect(x, y, width, height));
  const bool oneToOne = !mirrorX && !mirrorY && std::abs(width) == std::abs(srcWidth) &&
                        std::abs(height) == std::abs(srcHeight);
  // Only where the image has pixels.
  const RECT inside = intersectRects(src, RECT{0, 0, l.width, l.height});
  const RECT target{dest.left + inside.left - src.left, dest.top + inside.top - src.top,
                    dest.left + inside.right - src.left, dest.top + inside.bottom - src.top};
  const bool direct = oneToOne && index == 0xCC && l.bitCount <= 8;
  if (direct && l.compression == BI_RGB && l.bitCount == 8) {
    if (std::uint64_t(l.rowBytes) * std::uint64_t(l.height) > bitsSize) return 0;
    auto rowAt = [&](int t) {
      return data + std::size_t(l.topDown ? t : l.height - 1 - t) * std::size_t(l.rowBytes);
    };
    if (!rectEmpty(inside)) copyRowsDirect(*d, translationFor(*d, l), rowAt, target, inside.left, inside.top);
    return l.height;
  }
  // Only the part of the image that lands on a visible pixel is decoded: a
  // picture may declare far more than is ever shown.
  const RECT shown = visibleBounds(*d, oneToOne ? target : dest);
  const RECT window =
      oneToOne ? RECT{inside.left + shown.left - target.left, inside.top + shown.top - target.top,
                      inside.left + shown.right - target.left, inside.top + shown.bottom - target.top}
               : stretchWindow(dest, shown, src, mirrorX, mirrorY, inside);
  // Kept between calls up to a screenful, so a frame's memory is not fetched
  // afresh for every frame drawn; anything larger is given back at once.
  static DibPixels kept;
  DibPixels& px = kept;
  struct GiveBackLarge {
    DibPixels& px;
    ~GiveBackLarge() {
      constexpr std::size_t Keep = 4u << 20;
      if (px.indices.capacity() > Keep) PixelStore().swap(px.indices);
      if (px.rgb.capacity() * sizeof(std::uint32_t) > Keep) decltype(px.rgb)().swap(px.rgb);
    }
  } giveBack{px};
  if (!decodeDib(l, data, bitsSize, l.height, window, px)) return 0;
  // Where the decoded part lands, one to one.
  const RECT part{target.left + px.left - inside.left, target.top + px.top - inside.top,
                  target.left + px.left - inside.left + px.width, target.top + px.top - inside.top + px.rows};
  if (direct) {
    auto rowAt = [&](int t) { return px.indices.data() + std::size_t(t) * std::size_t(px.width); };
    if (!rectEmpty(part)) copyRowsDirect(*d, translationFor(*d, l), rowAt, part, 0, 0);
    return l.height;
  }
  Surface image = deviceSurface(*d, l, px);
  BrushPattern pattern;
  if (ropUsesPattern(index)) {
    pattern = realiseBrush(*d, d->brush);
    if (pattern.hollow) return l.height;
  }
  if (oneToOne) {
    // Same size: a plain copy of the decoded part.
    for (const RECT& clip : d->clipRects()) {
      RECT r = intersectRects(part, clip);
      if (!rectEmpty(r))
        blitRect(*d, r, &image, -part.left, -part.top, SourceConversion{}, index,
                 ropUsesPattern(index) ? &pattern : nullptr);
    }
    return l.height;
  }
  StretchJob job;
  job.dest = dest;
  job.src = &image;
  job.source = RECT{src.left - px.left, src.top - px.top, src.right - px.left, src.bottom - px.top};
  job.mirrorX = mirrorX;
  job.mirrorY = mirrorY;
  job.mode = d->stretchMode;
  job.index = index;
  job.pattern = ropUsesPattern(index) ? &pattern : nullptr;
  stretchOnto(*d, job);
  return l.height;
}

int SetDIBitsToDevice(HDC dc, int x, int y, int width, int height, int xSrc, int ySrc, UINT startScan,
                      UINT scanLines, const void* bits, DWORD bitsSize, const BITMAPINFO* info,
                      DWORD infoSize, UINT usage) {
  DcState* d = dcFromHandle(dc);
  if (!d || !d->surface() || !bits || scanLines == 0 || width <= 0 || height <= 0) return 0;
  auto layout = readDibLayout(info, infoSize, usage, nullptr);
  if (!layout || startScan >= UINT(layout->height)) return 0;
  DibLayout band = *layout;
  const int lines = int(std::min<UINT>(scanLines, UINT(layout->height) - startScan));
  DibPixels px;
  if (!decodeDib(band, static_cast<const BYTE*>(bits), bitsSize, lines, px)) return 0;
  Surface image = deviceSurface(*d, band, px);
  // Band row t holds image row b (from the bottom when bottom-up, else from
  // the top); the source rectangle's rows are counted the same way.
  const int first = int(startScan);
  RECT target = d->toDevice(RECT{x, y, x + width, y + height});
  for (int t = 0; t < lines; ++t) {
    int b = band.topDown ? first + t : first + lines - 1 - t;
    if (b < ySrc || b >= ySrc + height) continue;
    int destRow = band.topDown ? target.top + (b - ySrc) : target.top + (ySrc + height - 1 - b);
    RECT row{target.left, destRow, target.right, destRow + 1};
    row =
        intersectRects(row, RECT{target.left - xSrc, destRow, target.left - xSrc + band.width, destRow + 1});
    for (const RECT& clip : d->clipRects()) {
      RECT r = intersectRects(row, clip);
      if (rectEmpty(r)) continue;
      blitRect(*d, r, &image, xSrc - target.left, t - destRow, SourceConversion{}, 0xCC, nullptr);
    }
  }
  return lines;
}

int SetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, const void* bits, DWORD bitsSize,
              const BITMAPINFO* info, DWORD infoSize, UINT usage) {
  BitmapObject* b = findBitmap(bitmap);
  if (!b || !bits || scanLines == 0) return 0;
  auto layout = readDibLayout(info, infoSize, usage, nullptr);
  if (!layout || startScan >= UINT(layout->height)) return 0;
  const int lines = int(std::min<UINT>(scanLines, UINT(layout->height) - startScan));
  Surface& s = b->surface();
  const int w = std::min(s.width, layout->width);
  // Only the rows and columns the bitmap holds are decoded.
  const int first = int(startScan);
  const RECT window =
      layout->topDown ? RECT{0, 0, w, s.height - first} : RECT{0, lines + first - s.height, w, lines + first};
  DibPixels px;
  if (!decodeDib(*layout, static_cast<const BYTE*>(bits), bitsSize, lines, window, px)) return 0;
  DcState matching = matchingState(dcFromHandle(dc), bitmap);
  Surface image = deviceSurface(matching, *layout, px);
  for (int t = px.top; t < px.top + px.rows; ++t) {
    int row = layout->topDown ? first + t : s.height - 1 - (first + lines - 1 - t);
    if (row < 0 || row >= s.height) continue;
    std::memcpy(s.row(row), image.row(t - px.top), std::size_t(px.width));
  }
  if (b->selectedInto)
    if (DcState* holder = dcFromHandle(b->selectedInto)) holder->touched(RECT{0, 0, s.width, s.height});
  return lines;
}

int GetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, void* bits, DWORD bitsSize,
              BITMAPINFO* info, DWORD infoSize, UINT usage) {
  BitmapObject* b = findBitmap(bitmap);
  if (!b || !info || infoSize < sizeof(BITMAPINFOHEADER)) return 0;
  const Surface& s = b->surface();
  BITMAPINFOHEADER h;
  std::memcpy(&h, info, sizeof h);
  if (h.biSize < sizeof(BITMAPINFOHEADER)) return 0;
  if (h.biBitCount == 0) h.biBitCount = WORD(s.bitsPixel);
  if (h.biBitCount != 1 && h.biBitCount != 4 && h.biBitCount != 8 && h.biBitCount != 24) return 0;
  const bool topDown = h.biHeight < 0;
  const long rowBytes = dibRowBytes(s.width, h.biBitCount);
  h.biWidth = s.width;
  h.biHeight = topDown ? -s.height : s.height;
  h.biPlanes = 1;
  h.biCompression = BI_RGB;
  h.biSizeImage = DWORD(rowBytes * s.height);
  h.biClrUsed = 0;
  // The colour table: black and white for one bit, else the DC's palette.
  const int tableSize = h.biBitCount <= 8 ? 1 << h.biBitCount : 0;
  const DWORD entrySize = usage == DIB_PAL_COLORS ? 2 : 4;
  if (std::uint64_t(h.biSize) + std::uint64_t(tableSize) * entrySize > infoSize) return 0;
  DcState matching = matchingState(dcFromHandle(dc), bitmap);
  const PaletteObject& palette = dcPalette(matching);
  std::vector<RgbEntry> table(std::size_t(tableSize), RgbEntry{0, 0, 0});
  if (tableSize == 2) {
    table[1] = RgbEntry{255, 255, 255};
  } else {
    for (int i = 0; i < tableSize && std::size_t(i) < palette.entries.size(); ++i) {
      const PALETTEENTRY& e = palette.entries[std::size_t(i)];
      table[std::size_t(i)] = RgbEntry{e.peRed, e.peGreen, e.peBlue};
    }
  }
  std::memcpy(info, &h, sizeof h);
  BYTE* tableOut = reinterpret_cast<BYTE*>(info) + h.biSize;
  for (int i = 0; i < tableSize; ++i) {
    if (usage == DIB_PAL_COLORS) {
      WORD w = WORD(i);
      std::memcpy(tableOut + i * 2, &w, 2);
    } else {
      const RgbEntry& c = table[std::size_t(i)];
      BYTE q[4] = {c.blue, c.green, c.red, 0};
      std::memcpy(tableOut + i * 4, q, 4);
    }
  }
  if (!bits) return s.height;
  // Each device value as a table index: the entry realised to it, else the
  // nearest table colour.
  std::array<BYTE, 256> toTable{};
  if (tableSize) {
    const int values = 1 << s.bitsPixel;
    // The first entry realised to each device value, found in one pass.
    std::array<int, 256> realisedTo;
    realisedTo.fill(-1);
    if (tableSize != 2 && s.bitsPixel > 1)
      for (int i = tableSize - 1; i >= 0; --i)
        if (std::size_t(i) < palette.entries.size()) {
          const int v = paletteEntryToSystem(palette, i);
          if (v >= 0 && v < values) realisedTo[std::size_t(v)] = i;
        }
    for (int v = 0; v < values; ++v) {
      RgbEntry c = indexColour(BYTE(v), s.bitsPixel);
      int found = realisedTo[std::size_t(v)];
      if (tableSize == 2) found = s.bitsPixel == 1 ? v : monoIndex(c);
      if (found < 0) found = nearestEntry(table.data(), tableSize, c);
      toTable[std::size_t(v)] = BYTE(found);
    }
  }
  if (startScan >= UINT(s.height)) return 0;
  UINT lines = std::min<UINT>(scanLines, UINT(s.height) - startScan);
  lines = std::min<UINT>(lines, UINT(bitsSize / DWORD(rowBytes)));
  BYTE* out = static_cast<BYTE*>(bits);
  std::vector<BYTE> mapped(std::size_t(s.width));
  // Each device value's colour, looked up once rather than once a pixel.
  std::array<RgbEntry, 256> deviceColours{};
  if (h.biBitCount == 24)
    for (int v = 0; v < (1 << s.bitsPixel); ++v)
      deviceColours[std::size_t(v)] = indexColour(BYTE(v), s.bitsPixel);
  for (UINT t = 0; t < lines; ++t) {
    const int dibRow = int(startScan + t);
    const int row = topDown ? dibRow : s.height - 1 - dibRow;
    BYTE* o = out + std::size_t(t) * std::size_t(rowBytes);
    std::memset(o, 0, std::size_t(rowBytes));
    const BYTE* in = s.row(row);
    if (h.biBitCount == 24) {
      for (int x = 0; x < s.width; ++x) {
        const RgbEntry& c = deviceColours[in[x]];
        o[3 * x] = c.blue;
        o[3 * x + 1] = c.green;
        o[3 * x + 2] = c.red;
      }
    } else {
      for (int x = 0; x < s.width; ++x) mapped[std::size_t(x)] = toTable[in[x]];
      packRow(mapped.data(), h.biBitCount, s.width, o);
    }
  }
  return int(lines);
}

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, DWORD bitsSize,
                       const BITMAPINFO* info, DWORD infoSize, UINT usage) {
  if (!header) return HBITMAP();
  DWORD size;
  std::memcpy(&size, header, sizeof size);
  int width, height;
  if (size == sizeof(BITMAPCOREHEADER)) {
    BITMAPCOREHEADER core;
    std::memcpy(&core, header, sizeof core);
    width = core.bcWidth;
    height = core.bcHeight;
  } else {
    width = header->biWidth;
    height = std::abs(header->biHeight);
  }
  HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
  if (!bitmap) return bitmap;
  if ((init & CBM_INIT) && bits && info &&
      SetDIBits(dc, bitmap, 0, UINT(height), bits, bitsSize, info, infoSize, usage) == 0) {
    DeleteObject(bitmap);
    return HBITMAP();
  }
  return bitmap;
}
