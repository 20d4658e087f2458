// The note posting (SQLite, or PostgreSQL with KERV_BENCH_PG_URL) for 1,000, 10,000 and 100,000
// credit notes (see bench/note_case.h). After each run the fair baseline writes the same rows per
// note by a bare loop, one commit per note as the engine. Counters: us_per_note,
// baseline_us_per_note, fair_ratio and the rest of bench/bench_report.h.
#include <benchmark/benchmark.h>

#include "bench/bench_report.h"
#include "bench/note_case.h"

namespace {

void BM_NotePosting(benchmark::State& state) {
  kerv::bench::notes::NoteCase posting;
  kerv::bench::measure(state, posting);
}

BENCHMARK(BM_NotePosting)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
