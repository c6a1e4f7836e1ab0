// The frame list's heavy commands against anchors measured in the same run:
// Open Sequence of 220 frames of 320 x 200 against reading the same files'
// bytes; Insert Frame at frame 0 of a full store of 1024 x 580 frames
// against one memcpy of a frame; Frame Format scaling 60 frames from
// 320 x 200 to 400 x 250 against 60 StretchDIBits of the same sizes.
#include <benchmark/benchmark.h>
#include <w16/w16.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backend/automation.h"
#include "editor/frames/frames.h"
#include "editor/shell/shell.h"
#include "gdi/dc_state.h"
#include "kernel/dos_path.h"
#include "seqfile/palette_colours.h"
#include "seqfile/seqfile.h"

namespace {

// The editor's frame surfaces and palette on a 256-colour display, without
// windows: the commands' work alone.
void startEditorStore() {
  w16::automation::reset();
  w16::gdi::resetDisplay(1024, 768, 256);
  useSeqfileProgram(SeqfileProgram::Editor);
  ProgramHooks = SeqfileHooks{};
  // The canvas realises each new palette in the foreground; the screen stands in for it.
  ProgramHooks.paletteMade = [] {
    HDC screen = GetDC(nullptr);
    SelectPalette(screen, CurrentPalette, FALSE);
    RealizePalette(screen);
    ReleaseDC(nullptr, screen);
  };
  EditorInstance = HINSTANCE(WORD(1));
  createFrameSurfaces();
  MaxFrameHeight = 580;
  ColourMode = 256;
  Sequence = newSequenceHeader();
  buildPalette();
}

void endEditorStore() {
  clearFrameStore();
  deleteFrameSurfaces();
}

// An 8-bit frame file of the size, its pixels a pattern that differs per frame.
std::vector<char> frameFile(int width, int height, int frame) {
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

// ---- Open Sequence ----

constexpr int OpenFrames = 220;

struct SequenceOnDisk {
  std::string root;
  std::vector<std::string> hostFiles;  // the sequence file and its frames

  SequenceOnDisk() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-frames-XXXXXX").string();
    root = ::mkdtemp(pattern.data());
    SequenceHeader header = newSequenceHeader();
    header.sequenceDefined = 1;
    header.frameCount = OpenFrames;
    header.windowWidth = 320;
    header.windowHeight = 200;
    std::string bytes = "AS";
    bytes.append(reinterpret_cast<const char*>(&header), sizeof header);
    FrameRecord record{};
    std::strcpy(record.fileName, "E:\\F%D.BMP");
    for (int f = 0; f < OpenFrames; ++f) bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
    hostFiles.push_back(root + "/SEQ.ANS");
    std::ofstream(hostFiles.back(), std::ios::binary) << bytes;
    for (int f = 0; f < OpenFrames; ++f) {
      const std::vector<char> file = frameFile(320, 200, f);
      hostFiles.push_back(root + "/F" + std::to_string(f) + ".BMP");
      std::ofstream(hostFiles.back(), std::ios::binary).write(file.data(), std::streamsize(file.size()));
    }
  }
  ~SequenceOnDisk() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

SequenceOnDisk& sequenceOnDisk() {
  static SequenceOnDisk files;
  return files;
}

void BM_ReadFiles_220(benchmark::State& state) {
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
BENCHMARK(BM_ReadFiles_220)->Unit(benchmark::kMillisecond);

void BM_OpenSequence_220(benchmark::State& state) {
  const std::string root = sequenceOnDisk().root;
  startEditorStore();
  w16::mapDrive('E', root);
  for (auto _ : state) {
    std::strcpy(PathBuffer, "E:\\SEQ.ANS");
    if (openSequenceFile() != 1 || FrameCount != OpenFrames) state.SkipWithError("the sequence did not open");
  }
  endEditorStore();
}
BENCHMARK(BM_OpenSequence_220)->Unit(benchmark::kMillisecond);

// ---- Insert Frame ----

constexpr int BigWidth = 1024;
constexpr int BigHeight = 580;

void BM_Memcpy_Frame_1024x580(benchmark::State& state) {
  std::vector<BYTE> from(std::size_t(BigWidth) * BigHeight, 7), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Memcpy_Frame_1024x580);

void BM_InsertFrame_220(benchmark::State& state) {
  startEditorStore();
  FrameWidth = BigWidth;
  FrameHeight = BigHeight;
  // A full store: the frames a sequence may hold, less the one inserted.
  FrameCount = MaxEditorFrames - 1;
  for (int i = 0; i < FrameCount; ++i) {
    FrameBitmaps[std::size_t(i)] = CreateCompatibleBitmap(FrameDC, BigWidth, BigHeight);
    fillFrameArea(FrameBitmaps[std::size_t(i)], 0, 0, BigWidth, BigHeight);
    std::strcpy(FrameRecords[std::size_t(i)].fileName, "E:\\F%D.BMP");
  }
  UndoBitmap = CreateCompatibleBitmap(FrameDC, BigWidth, BigHeight);
  for (auto _ : state) {
    CurrentFrame = 0;
    insertFrame();
    state.PauseTiming();
    if (FrameCount != MaxEditorFrames) state.SkipWithError("the frame was not inserted");
    FrameRecords[1].frameSaved = 1;
    CurrentFrame = 1;
    removeFrame();
    state.ResumeTiming();
  }
  endEditorStore();
}
BENCHMARK(BM_InsertFrame_220);

// ---- Frame Format ----

constexpr int FormatFrames = 60;

void BM_StretchDIBits_60(benchmark::State& state) {
  startEditorStore();
  const std::vector<char> file = frameFile(320, 200, 1);
  const auto* info = reinterpret_cast<const BITMAPINFO*>(file.data() + 14);
  const BYTE* bits = reinterpret_cast<const BYTE*>(file.data() + 1078);
  std::vector<HBITMAP> targets;
  for (int i = 0; i < FormatFrames; ++i) targets.push_back(CreateCompatibleBitmap(FrameDC, 400, 250));
  for (auto _ : state) {
    for (HBITMAP target : targets) {
      SelectObject(FrameDC, target);
      StretchDIBits(FrameDC, 0, 0, 400, 250, 0, 0, 320, 200, bits, DWORD(file.size() - 1078), info, 40 + 1024,
                    DIB_RGB_COLORS, SRCCOPY);
    }
    benchmark::ClobberMemory();
  }
  SelectObject(FrameDC, FramePlaceholder);
  for (HBITMAP target : targets) DeleteObject(target);
  endEditorStore();
}
BENCHMARK(BM_StretchDIBits_60)->Unit(benchmark::kMicrosecond);

void makeFormatFrames() {
  clearFrameStore();
  FrameWidth = 320;
  FrameHeight = 200;
  FrameCount = FormatFrames;
  CurrentFrame = 0;
  for (int i = 0; i < FormatFrames; ++i) {
    FrameBitmaps[std::size_t(i)] = CreateCompatibleBitmap(FrameDC, 320, 200);
    SelectObject(FrameDC, FrameBitmaps[std::size_t(i)]);
    for (int y = 0; y < 200; y += 4) PatBlt(FrameDC, 0, y, 320, 2, i & 1 ? BLACKNESS : WHITENESS);
  }
  UndoBitmap = CreateCompatibleBitmap(FrameDC, 320, 200);
}

void BM_FrameFormat_Adapt_60(benchmark::State& state) {
  startEditorStore();
  for (auto _ : state) {
    state.PauseTiming();
    makeFormatFrames();
    FrameWidth = 400;
    FrameHeight = 250;
    state.ResumeTiming();
    changeFrameFormat(320, 200, -256);
  }
  endEditorStore();
}
BENCHMARK(BM_FrameFormat_Adapt_60)->Unit(benchmark::kMicrosecond);

}  // namespace
