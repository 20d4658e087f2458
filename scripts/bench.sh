#!/usr/bin/env bash
# Runs the posting benchmarks on SQLite and on a durable PostgreSQL server (fsync and
# synchronous_commit on, a private cluster started here) and prints one table of their figures,
# each with the load average of the machine when its run started.
#   scripts/bench.sh [N ...]          documents per run; default 1000 10000 (100000 takes long)
#   KERV_BENCH_DBS="sqlite postgres"  the databases to run on
#   KERV_BENCH_RUNS=3                 runs of each benchmark: the table gives their medians and
#                                     the lowest and highest fair ratio (runs on one machine
#                                     minutes apart differ by up to a third)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" >/dev/null
build=${KERV_BUILD_DIR:-$root/build}
[ $# -gt 0 ] && sizes=("$@") || sizes=(1000 10000)
dbs=${KERV_BENCH_DBS:-sqlite postgres}
runs=${KERV_BENCH_RUNS:-3}
out=$(mktemp -d /tmp/kerv-bench.XXXXXX)
pgdir=$(mktemp -d /tmp/kerv-bench-pg.XXXXXX)
trap '"$root/scripts/pg.sh" stop "$pgdir"; rm -rf "$out"' EXIT
pg_url=""
case " $dbs " in *" postgres "*) pg_url=$(KERV_PG_DURABLE=1 "$root/scripts/pg.sh" start "$pgdir") ;; esac
for bench in order_posting_bench commitment_posting_bench note_posting_bench \
    instalment_posting_bench; do
  for db in $dbs; do
    for n in "${sizes[@]}"; do
      url=""
      [ "$db" = postgres ] && url=$pg_url
      for run in $(seq "$runs"); do
        # The machine's load average over the last minute when the run starts, printed beside it.
        cut -d' ' -f1 /proc/loadavg >"$out/$bench-$db-$n-$run.load"
        KERV_BENCH_PG_URL=$url "$build/bench/$bench" --benchmark_filter="/$n/" \
          --benchmark_format=json >"$out/$bench-$db-$n-$run.json"
      done
    done
  done
done
python3 - "$out" <<'PY'
import collections, json, pathlib, statistics, sys
runs = collections.defaultdict(list)
for f in pathlib.Path(sys.argv[1]).glob("*.json"):
    bench, db, n, _ = f.stem.split("-")
    load = float(f.with_suffix(".load").read_text().strip())
    for b in json.loads(f.read_text())["benchmarks"]:
        runs[(bench, db, int(n))].append((b, load))
print(f"{'benchmark':<13}{'db':<10}{'N':>8}{'runs':>5}{'us/doc':>9}{'baseline':>10}{'fair':>7}"
      f"{'fair low-high':>15}{'cpu fair':>9}{'stmts':>7}{'base st':>8}{'rss MB':>8}{'load':>11}")
for (bench, db, n), results in sorted(runs.items()):
    doc = next(k for k in ("order", "commitment", "note", "instalment") if f"us_per_{k}" in results[0][0])
    def median(name):
        return statistics.median(b.get(name, 0) for b, _ in results)
    fair = [b["fair_ratio"] for b, _ in results]
    loads = [load for _, load in results]
    print(f"{bench.replace('_posting_bench', ''):<13}{db:<10}{n:>8}{len(results):>5}"
          f"{median(f'us_per_{doc}'):>9.0f}{median(f'baseline_us_per_{doc}'):>10.0f}"
          f"{median('fair_ratio'):>7.2f}{f'{min(fair):.2f}-{max(fair):.2f}':>15}"
          f"{median('cpu_fair_ratio'):>9.2f}{median(f'statements_per_{doc}'):>7.1f}"
          f"{median(f'baseline_statements_per_{doc}'):>8.1f}{median('peak_rss_mb'):>8.0f}"
          f"{f'{min(loads):.1f}-{max(loads):.1f}':>11}")
PY
