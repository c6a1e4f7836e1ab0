// Showing the screen on the host: a whole dirty 1024 x 580 area of palette
// indices converted into a 32-bit surface, at scale 1 and 2, each to be read
// as a ratio against BM_Memcpy_1024x580x4 (a copy of the scale-1 output);
// BM_Memset_2048x1160x4 shows what writing the scale-2 output alone costs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/backend/pixel_convert.h"

namespace {

constexpr int Width = 1024, Height = 580;
constexpr std::size_t OutputBytes = std::size_t(Width) * Height * 4;

std::vector<BYTE> screenPixels() {
  std::vector<BYTE> pixels(std::size_t(Width) * Height);
  std::mt19937 random(7);
  for (BYTE& p : pixels) p = BYTE(random());
  return pixels;
}

w16::backend::HostColourTable colourTable() {
  w16::backend::HostColourTable table;
  for (std::uint32_t i = 0; i < 256; ++i)
    table.set(int(i), 0xFF000000u | (i << 16) | ((255 - i) << 8) | (i * 7 & 255));
  return table;
}

void BM_Memcpy_1024x580x4(benchmark::State& state) {
  std::vector<BYTE> a(OutputBytes, 0x5A), b(OutputBytes);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), OutputBytes);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(OutputBytes));
}
BENCHMARK(BM_Memcpy_1024x580x4);

// The floor of scale 2: only writing its four times larger output.
void BM_Memset_2048x1160x4(benchmark::State& state) {
  std::vector<BYTE> b(OutputBytes * 4);
  int value = 0;
  for (auto _ : state) {
    std::memset(b.data(), ++value & 255, b.size());
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(b.size()));
}
BENCHMARK(BM_Memset_2048x1160x4);

void present(benchmark::State& state, int scale) {
  const std::vector<BYTE> screen = screenPixels();
  const w16::backend::HostColourTable table = colourTable();
  const std::size_t pitch = std::size_t(Width) * std::size_t(scale) * 4;
  std::vector<BYTE> surface(pitch * std::size_t(Height) * std::size_t(scale));
  for (auto _ : state) {
    w16::backend::convertIndexedRect(screen.data(), Width, Width, Height, scale, table, surface.data(),
                                     pitch);
    benchmark::DoNotOptimize(surface.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(surface.size()));
}

void BM_Present_1024x580_Scale1(benchmark::State& state) { present(state, 1); }
void BM_Present_1024x580_Scale2(benchmark::State& state) { present(state, 2); }
BENCHMARK(BM_Present_1024x580_Scale1);
BENCHMARK(BM_Present_1024x580_Scale2);

}  // namespace

BENCHMARK_MAIN();
