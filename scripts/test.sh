#!/usr/bin/env bash
# Installs what is missing, builds, starts a private PostgreSQL server, runs every test
# (each database test on SQLite and on PostgreSQL) and stops the server. Extra args go to
# ctest. The sanitized suite is scripts/sanitize.sh, the fuzz targets scripts/fuzz.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
# Every package a test uses must have come from deps.sh, not from this machine by chance.
"$root/scripts/deps.sh" --check
"$root/scripts/build.sh"
build=${KERV_BUILD_DIR:-$root/build}
pgdir=$(mktemp -d /tmp/kerv-pg.XXXXXX)
trap '"$root/scripts/pg.sh" stop "$pgdir"' EXIT
export KERV_TEST_PG_URL=$("$root/scripts/pg.sh" start "$pgdir")
export QT_QPA_PLATFORM=offscreen
(cd "$build" && ctest --output-on-failure -j "$(nproc)" "$@")
