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

#include "bench/sequence_on_disk.h"
#include "gdi/dc_state.h"
#include "kernel/dos_path.h"
#include "seqfile/palette_colours.h"
#include "seqfile/seqfile.h"

namespace {

constexpr int Frames = 60;
constexpr int Width = 1024;
constexpr int Height = 580;

SequenceOnDisk& sequenceOnDisk() {
  static SequenceOnDisk files("bench-seqfile", Frames, Width, Height, 'D', false);
  // The comma expression maps the drive and yields true, so a static bool can hold the result and
  // the mapping happens once. It has to follow files, whose constructor creates the folder that
  // root names.
  static const bool mapped = (w16::mapDrive('D', files.root), true);
  (void)mapped;
  return files;
}

void BM_ReadFiles_60(benchmark::State& state) { readAllFiles(state, sequenceOnDisk().hostFiles); }
BENCHMARK(BM_ReadFiles_60)->Unit(benchmark::kMillisecond);

void BM_LoadSequence_60(benchmark::State& state) {
  // Called for its effect alone: on the first call the files are written and D: is mapped, outside
  // the timed loop.
  sequenceOnDisk();
  w16::gdi::resetDisplay(1024, 768, 256);
  useSeqfileProgram(SeqfileProgram::Player);
  createFrameSurfaces();
  MaxFrameHeight = 580;
  for (auto _ : state) {
    std::strcpy(PathBuffer, "D:\\SEQ.ANS");
    // Both tests are needed, since a return of 1 with fewer than 60 frames would time a smaller
    // job.
    if (loadSequence() != 1 || FrameCount != Frames) state.SkipWithError("the sequence did not load");
  }
  clearFrameStore();
  deleteFrameSurfaces();
}
BENCHMARK(BM_LoadSequence_60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
