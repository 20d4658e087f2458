#!/usr/bin/env bash
# The long form of the posting engines' kill and concurrency tests: hundreds of SIGKILLs per
# engine and database, on bigger document sets, each aimed at the run's writing and followed
# by the ledger's invariants; then the check's own test (broken ledgers it must catch).
#   scripts/posting_soak.sh [kills per engine and database, default 300] [documents, default 40]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
build=${KERV_BUILD_DIR:-$root/build}
pgdir=$(mktemp -d /tmp/kerv-pg.XXXXXX)
trap '"$root/scripts/pg.sh" stop "$pgdir"' EXIT
export KERV_TEST_PG_URL=$("$root/scripts/pg.sh" start "$pgdir")
export KERV_SOAK_KILLS=${1:-300}
export KERV_SOAK_DOCUMENTS=${2:-40}
export KERV_SOAK_SEED=${KERV_SOAK_SEED:-$RANDOM}
echo "kills $KERV_SOAK_KILLS, documents $KERV_SOAK_DOCUMENTS, seed $KERV_SOAK_SEED"
"$build/tests/test_reliability" --gtest_filter='*PostingKill*:*SoakCheck*'
