#!/usr/bin/env bash
# Builds the sanitized tree (scripts/sanitized_build.sh) and runs every test on both databases
# under AddressSanitizer and UndefinedBehaviorSanitizer. Extra args go to ctest.
# Uses the PostgreSQL server of KERV_TEST_PG_URL when set, else starts a private one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KERV_SANITIZE_BUILD_DIR:-$root/build-sanitize}
"$root/scripts/sanitized_build.sh"
if [ -z "${KERV_TEST_PG_URL:-}" ]; then
  pgdir=$(mktemp -d /tmp/kerv-pg.XXXXXX)
  trap '"$root/scripts/pg.sh" stop "$pgdir"' EXIT
  export KERV_TEST_PG_URL=$("$root/scripts/pg.sh" start "$pgdir")
fi
export QT_QPA_PLATFORM=offscreen
# Any report fails its test; leaks of the font library (caches it keeps for the process) are
# suppressed by name in lsan.supp, nothing else.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
cd "$build"
ctest --output-on-failure -j "${KERV_JOBS:-$(nproc)}" "$@"
