#pragma once
// What a posting benchmark reports: the engine's and the fair baseline's cost per document,
// their ratios and the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

#include "bench/bench_books.h"
#include "bench/posting_case.h"

namespace kerv::bench {

// The engine's and the fair baseline's microseconds (wall and processor) and statements per
// document, their time ratios, and the peak resident memory of the process so far.
inline void reportAgainstBaseline(benchmark::State& state, const std::string& document, long n,
                                  const RunCost& engine, const RunCost& baseline) {
  const double per = 1.0 / static_cast<double>(n);
  state.counters["us_per_" + document] = engine.seconds * 1e6 * per;
  state.counters["baseline_us_per_" + document] = baseline.seconds * 1e6 * per;
  state.counters["cpu_us_per_" + document] = engine.cpuSeconds * 1e6 * per;
  state.counters["baseline_cpu_us_per_" + document] = baseline.cpuSeconds * 1e6 * per;
  state.counters["fair_ratio"] = baseline.seconds > 0 ? engine.seconds / baseline.seconds : 0;
  state.counters["cpu_fair_ratio"] =
      baseline.cpuSeconds > 0 ? engine.cpuSeconds / baseline.cpuSeconds : 0;
  state.counters["statements_per_" + document] = static_cast<double>(engine.statements) * per;
  state.counters["baseline_statements_per_" + document] =
      static_cast<double>(baseline.statements) * per;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A PostgreSQL database in use has statistics of its tables (autovacuum analyses a table once a
// tenth of it changed); right after a load it has none, and plans a read of many keys on a
// column that is not unique by itself as a scan of the whole table. The tables the load filled
// are analysed; the books the run fills (vouchers, their lines and numbers, the balances) are
// left as a new company's: analysed while nearly empty, they would be planned as tiny tables
// for the whole run while it grows them by N. SQLite keeps no statistics unless asked, so its
// databases are left as they are.
inline void analyzeAsInUse(const PostingCase& posting) {
  if (kerv::data::connection().dialect() != kerv::data::Dialect::Postgres) return;
  for (const kerv::data::TableDef* table : posting.tables()) {
    const std::string& name = table->name;
    if (name == "MCP" || name == "MCH" || name == "SAC" || name == "CBTN") continue;
    check(kerv::data::connection().exec("ANALYZE " + name) ? 0 : 90, "analyze");
  }
}

// A posting benchmark of state.range(0) documents: the case loaded into a fresh database, the
// engine's run timed, then (its marks taken back) the fair baseline's, and both reported.
inline void measure(benchmark::State& state, PostingCase& posting) {
  const long n = state.range(0);
  BenchDatabase database(posting.document(), posting.tables());
  posting.load(n);
  analyzeAsInUse(posting);
  RunCost engine;
  for (auto _ : state) {
    const CostMeter meter;
    const long committed = posting.post();
    engine = meter.cost();
    if (committed != n) state.SkipWithError("not every document was posted");
  }
  RunCost baseline;
  if (baselineWanted()) {
    posting.unpost();
    baseline = posting.baseline(n);
  }
  reportAgainstBaseline(state, posting.document(), n, engine, baseline);
}

}  // namespace kerv::bench
