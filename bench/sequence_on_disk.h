// Sequences made for the benchmarks: a sequence file and its 8-bit frame
// files in a temporary folder, and the anchor that reads their bytes.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "seqfile/palette_colours.h"
#include "seqfile/seqfile.h"

// An 8-bit frame file of the size with the standard palette (the colour
// table the editor writes), its pixels a pattern that differs per frame.
inline std::vector<char> frameFile(int width, int height, int frame) {
  const std::size_t stride = (std::size_t(width) + 3) / 4 * 4;
  std::vector<char> file(14 + 40 + 1024 + stride * std::size_t(height));
  auto put = [&](std::size_t at, auto value) { std::memcpy(file.data() + at, &value, sizeof value); };
  file[0] = 'B', file[1] = 'M';
  put(2, DWORD(file.size()));
  put(10, DWORD(14 + 40 + 1024));
  put(14, DWORD(40));
  put(18, LONG(width));
  put(22, LONG(height));
  put(26, WORD(1));
  put(28, WORD(8));
  const auto palette = standardPalette256();
  for (int i = 0; i < 256; ++i) {
    const BYTE c[4] = {palette[std::size_t(i)].blue, palette[std::size_t(i)].green,
                       palette[std::size_t(i)].red, 0};
    std::memcpy(file.data() + 54 + 4 * i, c, 4);
  }
  for (std::size_t p = 0; p < stride * std::size_t(height); ++p)
    file[1078 + p] = char((p / 7 + std::size_t(frame)) & 0xFF);
  return file;
}

// SEQ.ANS of frames frames, F0.BMP, F1.BMP, ... of width x height, named
// in the sequence as drive:\F%D.BMP; the folder goes with the object.
struct SequenceOnDisk {
  std::string root;
  std::vector<std::string> hostFiles;  // the sequence file and its frames

  SequenceOnDisk(const char* folderPrefix, int frames, int width, int height, char drive, bool defined) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(folderPrefix) + "-XXXXXX")).string();
    root = ::mkdtemp(pattern.data());
    SequenceHeader header = newSequenceHeader();
    if (defined) header.sequenceDefined = 1;
    header.frameCount = i16(frames);
    header.windowWidth = i16(width);
    header.windowHeight = i16(height);
    std::string bytes = "AS";
    bytes.append(reinterpret_cast<const char*>(&header), sizeof header);
    FrameRecord record{};
    std::strcpy(record.fileName, "?:\\F%D.BMP");
    record.fileName[0] = drive;
    for (int f = 0; f < frames; ++f) bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
    hostFiles.push_back(root + "/SEQ.ANS");
    std::ofstream(hostFiles.back(), std::ios::binary) << bytes;
    for (int f = 0; f < frames; ++f) {
      const std::vector<char> file = frameFile(width, height, f);
      hostFiles.push_back(root + "/F" + std::to_string(f) + ".BMP");
      std::ofstream(hostFiles.back(), std::ios::binary).write(file.data(), std::streamsize(file.size()));
    }
  }
  ~SequenceOnDisk() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  SequenceOnDisk(const SequenceOnDisk&) = delete;
  SequenceOnDisk& operator=(const SequenceOnDisk&) = delete;
};

// The anchor: every file's bytes read into memory, as loading must at least.
inline void readAllFiles(benchmark::State& state, const std::vector<std::string>& files) {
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
