// The software GDI's hot paths on one 1024 x 580 frame at 8 bits per pixel,
// each to be read as a ratio against BM_Memcpy_Frame of the same bytes.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <w16/gdi.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "platform/gdi/dc_state.h"
#include "platform/gdi/gdi_objects.h"

namespace {

constexpr int Width = 1024, Height = 580;
constexpr std::size_t FrameBytes = std::size_t(Width) * Height;

void setBytes(benchmark::State& state) {
  state.SetBytesProcessed(std::int64_t(state.iterations()) * FrameBytes);
}

// A frame like the programs draw: runs of colour on a white ground.
std::vector<BYTE> framePixels() {
  std::vector<BYTE> p(FrameBytes, 255);
  std::mt19937 random(42);
  for (std::size_t i = 0; i < FrameBytes;) {
    std::size_t run = 1 + random() % 40;
    BYTE v = random() % 3 == 0 ? 255 : BYTE(random() % 256);
    for (std::size_t k = 0; k < run && i < FrameBytes; ++k) p[i++] = v;
  }
  return p;
}

struct Bitmap {
  HDC dc;
  HBITMAP bitmap, old;
  explicit Bitmap(bool mono = false) {
    dc = CreateCompatibleDC(HDC());
    bitmap = CreateBitmap(Width, Height, 1, mono ? 1 : 8, nullptr, 0);
    old = SelectObject(dc, bitmap);
  }
  ~Bitmap() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  w16::gdi::PixelStore& pixels() { return w16::gdi::findBitmap(bitmap)->surface().pixels; }
  void setPixels(const std::vector<BYTE>& p) { pixels().assign(p.begin(), p.end()); }
};

void display() { w16::gdi::resetDisplay(1024, 768, 256); }

void BM_Memcpy_Frame(benchmark::State& state) {
  std::vector<BYTE> a = framePixels(), b(FrameBytes);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), FrameBytes);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  setBytes(state);
}
BENCHMARK(BM_Memcpy_Frame);

void BM_BitBlt_SrcCopy(benchmark::State& state) {
  display();
  Bitmap src, dst;
  src.setPixels(framePixels());
  for (auto _ : state) {
    BitBlt(dst.dc, 0, 0, Width, Height, src.dc, 0, 0, SRCCOPY);
    benchmark::ClobberMemory();
  }
  setBytes(state);
}
BENCHMARK(BM_BitBlt_SrcCopy);

// The animation engine's transparent draw with white transparent: the mask
// made from the frame, ORed onto the background, the frame ANDed, as the
// engine calls it (one pass).
void BM_Composite_Transparent(benchmark::State& state) {
  display();
  Bitmap frame, background;
  frame.setPixels(framePixels());
  background.pixels().assign(FrameBytes, 20);
  SetBkColor(frame.dc, RGB(255, 255, 255));
  for (auto _ : state) {
    SpriteBlt(background.dc, 0, 0, Width, Height, frame.dc, 0, 0, NOTSRCCOPY, SRCPAINT, SRCAND);
    benchmark::ClobberMemory();
  }
  setBytes(state);
}
BENCHMARK(BM_Composite_Transparent);

// The same as three blits through a monochrome mask.
void BM_Composite_Transparent_ThreeBlits(benchmark::State& state) {
  display();
  Bitmap frame, background, mask(true);
  frame.setPixels(framePixels());
  background.pixels().assign(FrameBytes, 20);
  SetBkColor(frame.dc, RGB(255, 255, 255));
  for (auto _ : state) {
    BitBlt(mask.dc, 0, 0, Width, Height, frame.dc, 0, 0, NOTSRCCOPY);
    BitBlt(background.dc, 0, 0, Width, Height, mask.dc, 0, 0, SRCPAINT);
    BitBlt(background.dc, 0, 0, Width, Height, frame.dc, 0, 0, SRCAND);
    benchmark::ClobberMemory();
  }
  setBytes(state);
}
BENCHMARK(BM_Composite_Transparent_ThreeBlits);

// The library's surfaces for its blits: the frame's 8-bit pixels in src
// over a background of 20 in dst, both with one palette.
struct SdlFrames {
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 8, SDL_PIXELFORMAT_INDEX8);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 8, SDL_PIXELFORMAT_INDEX8);
  SDL_Palette* palette = SDL_AllocPalette(256);

  SdlFrames() {
    SDL_Color colours[256];
    for (int i = 0; i < 256; ++i) colours[i] = SDL_Color{Uint8(i), Uint8(255 - i), Uint8(i / 2), 255};
    SDL_SetPaletteColors(palette, colours, 0, 256);
    SDL_SetSurfacePalette(src, palette);
    SDL_SetSurfacePalette(dst, palette);
    std::vector<BYTE> pixels = framePixels();
    for (int y = 0; y < Height; ++y)
      std::memcpy(static_cast<BYTE*>(src->pixels) + y * src->pitch, pixels.data() + std::size_t(y) * Width,
                  Width);
    std::memset(dst->pixels, 20, std::size_t(dst->pitch) * Height);
  }
  ~SdlFrames() {
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
    SDL_FreePalette(palette);
  }
  SdlFrames(const SdlFrames&) = delete;
  SdlFrames& operator=(const SdlFrames&) = delete;
};

// The same 8-bit job through a well-known library: a colour-keyed blit.
void BM_SDL_ColorKey_8to8(benchmark::State& state) {
  SdlFrames frames;
  SDL_Surface* src = frames.src;
  SDL_Surface* dst = frames.dst;
  SDL_SetColorKey(src, SDL_TRUE, 255);
  for (auto _ : state) {
    SDL_BlitSurface(src, nullptr, dst, nullptr);
    benchmark::ClobberMemory();
  }
  setBytes(state);
}
BENCHMARK(BM_SDL_ColorKey_8to8);

// The same library's fast path: the colour-keyed surface encoded as runs
// once (by the first blit, outside the loop), then drawn from the runs.
void BM_SDL_ColorKey_RLE_8to8(benchmark::State& state) {
  SdlFrames frames;
  SDL_Surface* src = frames.src;
  SDL_Surface* dst = frames.dst;
  SDL_SetColorKey(src, SDL_TRUE | SDL_RLEACCEL, 255);
  SDL_BlitSurface(src, nullptr, dst, nullptr);
  if (!(src->flags & SDL_RLEACCEL)) state.SkipWithError("the surface was not run-length encoded");
  for (auto _ : state) {
    SDL_BlitSurface(src, nullptr, dst, nullptr);
    benchmark::ClobberMemory();
  }
  setBytes(state);
}
BENCHMARK(BM_SDL_ColorKey_RLE_8to8);

// The floor of a transparent draw: one plain pass choosing between frame
// and background, vectorised as well as the compiler can.
__attribute__((noinline, target_clones("avx2", "default"), optimize("O3"))) void selectPass(
    const BYTE* __restrict s, BYTE* __restrict d, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) d[i] = s[i] == 255 ? d[i] : s[i];
}

void BM_Select_OnePass(benchmark::State& state) {
  std::vector<BYTE> frame = framePixels(), background(FrameBytes, 20);
  for (auto _ : state) {
    selectPass(frame.data(), background.data(), FrameBytes);
    benchmark::DoNotOptimize(background.data());
    benchmark::ClobberMemory();
  }
  setBytes(state);
}
BENCHMARK(BM_Select_OnePass);

// A frame file's 8-bit DIB with the sequence palette realised, as the frame
// reader draws it.
struct PaletteDib {
  std::vector<BYTE> info, bits;
  HPALETTE palette;
  PaletteDib() {
    std::vector<BYTE> lp(4 + 256 * 4);
    auto* log = reinterpret_cast<LOGPALETTE*>(lp.data());
    log->palVersion = 0x300;
    log->palNumEntries = 256;
    info.assign(40 + 256 * 4, 0);
    BITMAPINFOHEADER h{40, Width, Height, 1, 8, BI_RGB, 0, 0, 0, 256, 0};
    std::memcpy(info.data(), &h, 40);
    // The 16 standard colours first, as the programs' palettes have them.
    const BYTE standard[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                  {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                  {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                  {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    for (int i = 0; i < 256; ++i) {
      BYTE r = i < 16 ? standard[i][0] : BYTE(i), g = i < 16 ? standard[i][1] : BYTE(255 - i),
           b = i < 16 ? standard[i][2] : BYTE(i * 7);
      log->palPalEntry[i] = PALETTEENTRY{r, g, b, BYTE(i < 16 ? 0 : PC_NOCOLLAPSE)};
      BYTE q[4] = {b, g, r, 0};
      std::memcpy(info.data() + 40 + 4 * i, q, 4);
    }
    palette = CreatePalette(log);
  }
  const BITMAPINFO* header() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
};

void realiseOn(HDC dc, HPALETTE palette) {
  HDC screenDc = w16::gdi::createScreenDc();
  SelectPalette(screenDc, palette, FALSE);
  RealizePalette(screenDc);
  DeleteDC(screenDc);
  SelectPalette(dc, palette, FALSE);
}

// The frame drawn whole from the DIB into a display bitmap, once an iteration.
void stretchFrameFrom(benchmark::State& state, PaletteDib& dib) {
  dib.bits = framePixels();
  Bitmap dst;
  realiseOn(dst.dc, dib.palette);
  for (auto _ : state) {
    StretchDIBits(dst.dc, 0, 0, Width, Height, 0, 0, Width, Height, dib.bits.data(), DWORD(dib.bits.size()),
                  dib.header(), DWORD(dib.info.size()), DIB_RGB_COLORS, SRCCOPY);
    benchmark::ClobberMemory();
  }
  setBytes(state);
  SelectPalette(dst.dc, handle_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  DeleteObject(dib.palette);
}

void BM_StretchDIBits_8bpp(benchmark::State& state) {
  display();
  PaletteDib dib;
  stretchFrameFrom(state, dib);
}
BENCHMARK(BM_StretchDIBits_8bpp);

// A photo's palette: the DIB's colour table holds the palette's colours in
// an order of their own, so the translation has ranges everywhere.
void BM_StretchDIBits_8bpp_AnyPalette(benchmark::State& state) {
  display();
  PaletteDib dib;
  std::vector<int> order(256);
  for (int i = 0; i < 256; ++i) order[std::size_t(i)] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  std::vector<BYTE> table(dib.info.begin() + 40, dib.info.end());
  for (int i = 0; i < 256; ++i)
    std::memcpy(dib.info.data() + 40 + 4 * i, table.data() + 4 * order[std::size_t(i)], 4);
  int ranges = 1;
  for (int i = 1; i < 256; ++i) ranges += order[std::size_t(i)] - order[std::size_t(i - 1)] != 1;
  if (ranges < 17) state.SkipWithError("the colour table has too few ranges");
  state.counters["ranges"] = ranges;
  stretchFrameFrom(state, dib);
}
BENCHMARK(BM_StretchDIBits_8bpp_AnyPalette);

// The frame's rows as RLE8: encoded runs, and absolute runs for the rest.
std::vector<BYTE> encodeRle8(const std::vector<BYTE>& pixels) {
  std::vector<BYTE> out;
  for (int y = Height - 1; y >= 0; --y) {
    const BYTE* row = pixels.data() + std::size_t(y) * Width;
    int x = 0;
    while (x < Width) {
      int run = 1;
      while (x + run < Width && run < 255 && row[x + run] == row[x]) ++run;
      if (run >= 3 || Width - x < 3) {
        out.push_back(BYTE(run));
        out.push_back(row[x]);
        x += run;
        continue;
      }
      int n = 0;
      while (x + n < Width && n < 255 &&
             !(x + n + 2 < Width && row[x + n] == row[x + n + 1] && row[x + n] == row[x + n + 2]))
        ++n;
      if (n < 3) n = std::min(3, Width - x);
      out.push_back(0);
      out.push_back(BYTE(n));
      out.insert(out.end(), row + x, row + x + n);
      if (n & 1) out.push_back(0);
      x += n;
    }
    out.push_back(0);
    out.push_back(0);
  }
  out.push_back(0);
  out.push_back(1);
  return out;
}

void BM_RLE8_Decode(benchmark::State& state) {
  display();
  PaletteDib dib;
  dib.bits = encodeRle8(framePixels());
  auto* h = reinterpret_cast<BITMAPINFOHEADER*>(dib.info.data());
  h->biCompression = BI_RLE8;
  h->biSizeImage = DWORD(dib.bits.size());
  Bitmap dst;
  realiseOn(dst.dc, dib.palette);
  for (auto _ : state) {
    int rows =
        StretchDIBits(dst.dc, 0, 0, Width, Height, 0, 0, Width, Height, dib.bits.data(),
                      DWORD(dib.bits.size()), dib.header(), DWORD(dib.info.size()), DIB_RGB_COLORS, SRCCOPY);
    if (rows != Height) state.SkipWithError("RLE8 refused");
    benchmark::ClobberMemory();
  }
  setBytes(state);
  SelectPalette(dst.dc, handle_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  DeleteObject(dib.palette);
}
BENCHMARK(BM_RLE8_Decode);

// One region of the whole frame, filled alternately with two colours.
void BM_FloodFill_Region(benchmark::State& state) {
  display();
  Bitmap dst;
  dst.pixels().assign(FrameBytes, 255);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0)), white = CreateSolidBrush(RGB(255, 255, 255));
  HBRUSH old = SelectObject(dst.dc, red);
  bool toRed = true;
  for (auto _ : state) {
    SelectObject(dst.dc, toRed ? red : white);
    ExtFloodFill(dst.dc, 500, 300, toRed ? RGB(255, 255, 255) : RGB(255, 0, 0), FLOODFILLSURFACE);
    toRed = !toRed;
    benchmark::ClobberMemory();
  }
  setBytes(state);
  state.counters["ns_per_pixel"] =
      benchmark::Counter(double(state.iterations()) * double(FrameBytes),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  SelectObject(dst.dc, old);
  DeleteObject(red);
  DeleteObject(white);
}
BENCHMARK(BM_FloodFill_Region);

// Alternating fills of one region of a frame that holds more.
void fillAlternately(benchmark::State& state, Bitmap& dst, int x, int y, std::size_t area) {
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0)), white = CreateSolidBrush(RGB(255, 255, 255));
  HBRUSH old = SelectObject(dst.dc, red);
  bool toRed = true;
  for (auto _ : state) {
    SelectObject(dst.dc, toRed ? red : white);
    if (!ExtFloodFill(dst.dc, x, y, toRed ? RGB(255, 255, 255) : RGB(255, 0, 0), FLOODFILLSURFACE))
      state.SkipWithError("nothing filled");
    toRed = !toRed;
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_pixel"] = benchmark::Counter(
      double(state.iterations()) * double(area), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  SelectObject(dst.dc, old);
  DeleteObject(red);
  DeleteObject(white);
}

// A 4 x 4 white square in a black frame: a fill costs its area.
void BM_FloodFill_Small(benchmark::State& state) {
  display();
  Bitmap dst;
  dst.pixels().assign(FrameBytes, 0);
  for (int y = 300; y < 304; ++y) std::memset(dst.pixels().data() + std::size_t(y) * Width + 500, 255, 4);
  fillAlternately(state, dst, 501, 301, 16);
}
BENCHMARK(BM_FloodFill_Small);

// A comb on black: a 10-row spine along the top, teeth 2 pixels wide 2
// apart down to the bottom, so most spans are short.
void BM_FloodFill_Comb(benchmark::State& state) {
  display();
  Bitmap dst;
  std::vector<BYTE> p(FrameBytes, 0);
  std::size_t area = 0;
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      if (y < 10 || x % 4 < 2) {
        p[std::size_t(y) * Width + std::size_t(x)] = 255;
        ++area;
      }
  dst.setPixels(p);
  fillAlternately(state, dst, 500, 300, area);
}
BENCHMARK(BM_FloodFill_Comb);

}  // namespace

BENCHMARK_MAIN();
