// The commitment posting (SQLite, or PostgreSQL with KERV_BENCH_PG_URL) for 1,000, 10,000 and
// 100,000 financial commitments (see bench/commitment_case.h). After each run the fair baseline
// writes the same rows per commitment by a bare loop, one commit per commitment as the engine.
// Counters: us_per_commitment, baseline_us_per_commitment, fair_ratio and the rest of
// bench/bench_report.h.
#include <benchmark/benchmark.h>

#include "bench/bench_report.h"
#include "bench/commitment_case.h"

namespace {

void BM_CommitmentPosting(benchmark::State& state) {
  kerv::bench::commitments::CommitmentCase posting;
  kerv::bench::measure(state, posting);
}

BENCHMARK(BM_CommitmentPosting)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
