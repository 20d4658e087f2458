// The posting of deferred-charge instalments (SQLite, or PostgreSQL with KERV_BENCH_PG_URL) for
// 1,000, 10,000 and 100,000 items (see bench/instalment_case.h). After each run the fair baseline
// writes the same rows per instalment by a bare loop, one commit per instalment as the engine.
// Counters: us_per_instalment, baseline_us_per_instalment, fair_ratio and the rest of
// bench/bench_report.h.
#include <benchmark/benchmark.h>

#include "bench/bench_report.h"
#include "bench/instalment_case.h"

namespace {

void BM_InstalmentPosting(benchmark::State& state) {
  kerv::bench::instalments::InstalmentCase posting;
  kerv::bench::measure(state, posting);
}

BENCHMARK(BM_InstalmentPosting)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
