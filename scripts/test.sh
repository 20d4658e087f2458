#!/usr/bin/env bash
# Installs what is missing, builds, starts a private PostgreSQL server, runs every test
# (each database test on SQLite and on PostgreSQL) and stops the server. Without arguments
# (as CI runs it) it then runs the whole suite again under ASan and UBSan (scripts/sanitize.sh)
# and every fuzz target for a few seconds (scripts/fuzz.sh smoke); KERV_TEST_QUICK=1 skips
# those two. Extra args go to ctest and run only the first pass.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
build=${KERV_BUILD_DIR:-$root/build}
pgdir=$(mktemp -d /tmp/kerv-pg.XXXXXX)
trap '"$root/scripts/pg.sh" stop "$pgdir"' EXIT
export KERV_TEST_PG_URL=$("$root/scripts/pg.sh" start "$pgdir")
export QT_QPA_PLATFORM=offscreen
(cd "$build" && ctest --output-on-failure -j "$(nproc)" "$@")
if [ $# -eq 0 ] && [ "${KERV_TEST_QUICK:-0}" != 1 ]; then
  "$root/scripts/sanitize.sh"
  "$root/scripts/fuzz.sh" smoke "${KERV_FUZZ_SECONDS:-10}"
fi
