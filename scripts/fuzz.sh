#!/usr/bin/env bash
# Builds the fuzz targets in the sanitized tree (scripts/sanitized_build.sh, build-sanitize/ or
# $KERV_SANITIZE_BUILD_DIR) and runs them from their seed corpora in fuzz/corpus/<target>/.
#   scripts/fuzz.sh smoke [SECONDS]     every target for SECONDS (default 10), all at once:
#                                       the bounded run of CI
#   scripts/fuzz.sh long MINUTES [JOBS] every target for MINUTES, JOBS (default 4) at a time,
#                                       niced (KERV_FUZZ_NICE, default 10), new inputs kept in
#                                       build-sanitize/corpus/<target>/
#   scripts/fuzz.sh build               only builds
# A failure leaves the input that caused it in build-sanitize/crashes/; the run fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KERV_SANITIZE_BUILD_DIR:-$root/build-sanitize}
mode=${1:-smoke}

"$root/scripts/sanitized_build.sh" kerv_fuzz
[ "$mode" = build ] && exit 0

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
mkdir -p "$build/crashes" "$build/logs"
targets=()
for src in "$root"/fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done

# One target: its seeds and the corpus it grew (new inputs go to the latter). A long run keeps
# going past a failure (each one saved in crashes/) and runs a copy of the target, so that a
# rebuild meanwhile does not change it.
run_target() {
  local name=$1 seconds=$2 long=${3:-} grown="$build/corpus/$1" program="$build/fuzz/fuzz_$1"
  local extra=(-print_final_stats=1)
  mkdir -p "$grown"
  if [ -n "$long" ]; then
    mkdir -p "$build/long"
    cp "$program" "$build/long/"
    program="$build/long/fuzz_$name"
    extra=(-fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1)
  fi
  "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    "${extra[@]}" -artifact_prefix="$build/crashes/$name-" "$grown" "$root/fuzz/corpus/$name" \
    >"$build/logs/$name.log" 2>&1
}

failed=()
case "$mode" in
  smoke)
    seconds=${2:-10}
    pids=()
    for t in "${targets[@]}"; do
      run_target "$t" "$seconds" &
      pids+=($!)
    done
    for i in "${!pids[@]}"; do
      t=${targets[$i]}
      if wait "${pids[$i]}"; then
        echo "fuzz $t: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$t.log" | grep -o '[0-9]*$') runs, no failure"
      else
        failed+=("$t")
        tail -n 40 "$build/logs/$t.log"
      fi
    done
    ;;
  long)
    minutes=${2:?minutes}
    jobs=${3:-4}
    pids=() names=()
    for t in "${targets[@]}"; do
      while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 5; done
      nice -n "${KERV_FUZZ_NICE:-10}" bash -c "$(declare -f run_target); build='$build' root='$root' run_target '$t' $((minutes * 60)) long" &
      pids+=($!) names+=("$t")
    done
    for i in "${!pids[@]}"; do wait "${pids[$i]}" || true; done
    # The last progress line of each: executions, corpus, failures.
    for t in "${targets[@]}"; do
      line=$(grep -E '^#[0-9]+: cov:' "$build/logs/$t.log" | tail -n 1)
      crashes=$(ls "$build/crashes" | grep -c "^$t-" || true)
      echo "$t: ${line:-no progress line} | inputs saved: $crashes"
      [ "$crashes" -eq 0 ] || failed+=("$t")
    done
    ;;
  *)
    echo "usage: $0 smoke [SECONDS] | long MINUTES [JOBS] | build" >&2
    exit 2
    ;;
esac
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz targets that failed: ${failed[*]} (inputs in $build/crashes/, logs in $build/logs/)"
  exit 1
fi
