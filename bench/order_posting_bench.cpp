// The order posting (SQLite, or PostgreSQL with KERV_BENCH_PG_URL) for 1,000, 10,000 and 100,000
// payment orders (see bench/order_case.h). After each run the fair baseline writes the same rows
// per order by a bare loop, one commit per order as the engine. Counters: us_per_order,
// baseline_us_per_order, fair_ratio and the rest of bench/bench_report.h.
#include <benchmark/benchmark.h>

#include "bench/bench_report.h"
#include "bench/order_case.h"

namespace {

void BM_OrderPosting(benchmark::State& state) {
  kerv::bench::orders::OrderCase posting;
  kerv::bench::measure(state, posting);
}

BENCHMARK(BM_OrderPosting)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
