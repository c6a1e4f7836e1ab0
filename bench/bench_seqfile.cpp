// Loading a sequence of 60 frames of 1024 x 580 at 8 bits per pixel from warm
// files, against reading the same files' bytes into memory (the anchor).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gdi/dc_state.h"
#include "kernel/dos_path.h"
#include "seqfile/palette_colours.h"
#include "seqfile/seqfile.h"

namespace {

constexpr int Frames = 60;
constexpr int Width = 1024;
constexpr int Height = 580;

struct SequenceOnDisk {
  std::string root;
  std::vector<std::string> hostFiles;  // the sequence file and its frames

  SequenceOnDisk() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-seqfile-XXXXXX").string();
    root = ::mkdtemp(pattern.data());
    w16::mapDrive('D', root);
    writeFrames();
    writeSequence();
  }
  ~SequenceOnDisk() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  void writeFrames() {
    std::vector<char> file(14 + 40 + 1024 + std::size_t(Width) * Height);
    auto put = [&](std::size_t at, auto value) { std::memcpy(file.data() + at, &value, sizeof value); };
    file[0] = 'B', file[1] = 'M';
    put(2, DWORD(file.size()));
    put(10, DWORD(14 + 40 + 1024));
    put(14, DWORD(40));
    put(18, LONG(Width));
    put(22, LONG(Height));
    put(26, WORD(1));
    put(28, WORD(8));
    // The colour table the editor writes: the standard palette.
    const auto palette = standardPalette256();
    for (int i = 0; i < 256; ++i) {
      const BYTE c[4] = {palette[std::size_t(i)].blue, palette[std::size_t(i)].green, palette[std::size_t(i)].red, 0};
      std::memcpy(file.data() + 54 + 4 * i, c, 4);
    }
    for (int f = 0; f < Frames; ++f) {
      for (std::size_t p = 0; p < std::size_t(Width) * Height; ++p) file[1078 + p] = char((p / 7 + f) & 0xFF);
      const std::string path = root + "/F" + std::to_string(f) + ".BMP";
      std::ofstream(path, std::ios::binary).write(file.data(), std::streamsize(file.size()));
      hostFiles.push_back(path);
    }
  }

  void writeSequence() {
    SequenceHeader header = newSequenceHeader();
    header.frameCount = Frames;
    header.windowWidth = Width;
    header.windowHeight = Height;
    std::string bytes = "AS";
    bytes.append(reinterpret_cast<const char*>(&header), sizeof header);
    FrameRecord record{};
    std::strcpy(record.fileName, "D:\\F%D.BMP");
    for (int f = 0; f < Frames; ++f) bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
    const std::string path = root + "/SEQ.ANS";
    std::ofstream(path, std::ios::binary) << bytes;
    hostFiles.insert(hostFiles.begin(), path);
  }
};

SequenceOnDisk& sequenceOnDisk() {
  static SequenceOnDisk files;
  return files;
}

void BM_ReadFiles_60(benchmark::State& state) {
  const auto& files = sequenceOnDisk().hostFiles;
  std::vector<std::vector<char>> blocks(files.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < files.size(); ++i) {
      std::FILE* f = std::fopen(files[i].c_str(), "rb");
      std::fseek(f, 0, SEEK_END);
      blocks[i].resize(std::size_t(std::ftell(f)));
      std::fseek(f, 0, SEEK_SET);
      benchmark::DoNotOptimize(std::fread(blocks[i].data(), 1, blocks[i].size(), f));
      std::fclose(f);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ReadFiles_60)->Unit(benchmark::kMillisecond);

void BM_LoadSequence_60(benchmark::State& state) {
  sequenceOnDisk();
  w16::gdi::resetDisplay(1024, 768, 256);
  useSeqfileProgram(SeqfileProgram::Player);
  createFrameSurfaces();
  MaxFrameHeight = 580;
  for (auto _ : state) {
    std::strcpy(PathBuffer, "D:\\SEQ.ANS");
    if (loadSequence() != 1 || FrameCount != Frames) state.SkipWithError("the sequence did not load");
  }
  clearFrameStore();
  deleteFrameSurfaces();
}
BENCHMARK(BM_LoadSequence_60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
