// The one entry point of bench_editor, whose benchmarks live in the other files here.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
