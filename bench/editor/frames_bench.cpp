// The frame list's heavy commands against anchors measured in the same run:
// Open Sequence of 220 frames of 320 x 200 against reading the same files'
// bytes; Insert Frame at frame 0 of a full store of 1024 x 580 frames
// against one memcpy of a frame; Frame Format scaling 60 frames from
// 320 x 200 to 400 x 250 against 60 StretchDIBits of the same sizes.
#include <benchmark/benchmark.h>
#include <w16/automation.h>
#include <w16/w16.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/sequence_on_disk.h"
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

// ---- Open Sequence ----

constexpr int OpenFrames = 220;

SequenceOnDisk& sequenceOnDisk() {
  static SequenceOnDisk files("bench-frames", OpenFrames, 320, 200, 'E', true);
  return files;
}

void BM_ReadFiles_220(benchmark::State& state) { readAllFiles(state, sequenceOnDisk().hostFiles); }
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
