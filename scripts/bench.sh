#!/usr/bin/env bash
# Runs the posting benchmarks on SQLite and on a durable PostgreSQL server (fsync and
# synchronous_commit on, a private cluster started here) and prints one table of their figures,
# each with the load average of the machine when its run started.
#   scripts/bench.sh [N ...]          documents per run; default 1000 10000 (100000 takes long)
#   KERV_BENCH_DBS="sqlite postgres"  the databases to run on
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" >/dev/null
build=${KERV_BUILD_DIR:-$root/build}
[ $# -gt 0 ] && sizes=("$@") || sizes=(1000 10000)
dbs=${KERV_BENCH_DBS:-sqlite postgres}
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
      # The machine's load average over the last minute when the run starts, printed beside it.
      cut -d' ' -f1 /proc/loadavg >"$out/$bench-$db-$n.load"
      KERV_BENCH_PG_URL=$url "$build/bench/$bench" --benchmark_filter="/$n/" \
        --benchmark_format=json >"$out/$bench-$db-$n.json"
    done
  done
done
python3 - "$out" <<'PY'
import json, pathlib, sys
print(f"{'benchmark':<13}{'db':<10}{'N':>8}{'us/doc':>9}{'baseline':>10}{'fair':>7}{'cpu fair':>9}"
      f"{'stmts':>7}{'base st':>8}{'rss MB':>8}{'load':>6}")
for f in sorted(pathlib.Path(sys.argv[1]).glob("*.json"), key=lambda p: (p.name.split("-")[0], p.name.split("-")[1], int(p.stem.split("-")[2]))):
    bench, db, n = f.stem.split("-")
    load = f.with_suffix(".load").read_text().strip()
    for b in json.loads(f.read_text())["benchmarks"]:
        doc = next(k for k in ("order", "commitment", "note", "instalment") if f"us_per_{k}" in b)
        print(f"{bench.replace('_posting_bench', ''):<13}{db:<10}{n:>8}{b[f'us_per_{doc}']:>9.0f}"
              f"{b[f'baseline_us_per_{doc}']:>10.0f}{b['fair_ratio']:>7.2f}{b.get('cpu_fair_ratio', 0):>9.2f}"
              f"{b.get(f'statements_per_{doc}', 0):>7.1f}{b.get(f'baseline_statements_per_{doc}', 0):>8.1f}"
              f"{b.get('peak_rss_mb', 0):>8.0f}{load:>6}")
PY
