// Exporting 20 s of BALL.ANS as a GIF against playing the same 20 s headless
// without writing anything: both as whole programs, each run in full.
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {
const std::string Bin = VELUMO_BINARY_DIR;
const std::string Ball = Bin + "/demos/BALL.ANS";

void runOrSkip(benchmark::State& state, const std::string& command) {
  const std::string line =
      "VELUMO_BACKEND=null VELUMO_RUNTIME_DIR=/tmp/velumo-bench-export " + command + " >/dev/null";
  const int status = std::system(line.c_str());
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError(("failed: " + command).c_str());
}

std::string gifPath(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

void BM_PlayHeadless_Ball20s(benchmark::State& state) {
  for (auto _ : state)
    runOrSkip(state, "VELUMO_EXIT_AFTER_MS=20000 " + Bin + "/player/velplay '" + Ball + "'");
}
BENCHMARK(BM_PlayHeadless_Ball20s)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportGif_Ball20s(benchmark::State& state) {
  const std::string gif = gifPath("velumo-bench-ball.gif");
  for (auto _ : state) runOrSkip(state, Bin + "/export/velexport '" + Ball + "' '" + gif + "' --seconds 20");
  // The size against the same changes stored as whole pictures.
  const std::string whole = gifPath("velumo-bench-ball-whole.gif");
  runOrSkip(state, Bin + "/export/velexport '" + Ball + "' '" + whole + "' --seconds 20 --whole");
  std::error_code ec;
  // And against every tick's picture stored raw, a byte a pixel.
  std::ifstream in(gif, std::ios::binary);
  unsigned char screen[10] = {};
  in.read(reinterpret_cast<char*>(screen), sizeof screen);
  const double ticks = 20000 / 55 + 1;
  state.counters["raw_frames_bytes"] = ticks * (screen[6] | screen[7] << 8) * (screen[8] | screen[9] << 8);
  state.counters["gif_bytes"] = double(std::filesystem::file_size(gif, ec));
  state.counters["whole_frames_bytes"] = double(std::filesystem::file_size(whole, ec));
  std::filesystem::remove(gif, ec);
  std::filesystem::remove(whole, ec);
}
BENCHMARK(BM_ExportGif_Ball20s)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
