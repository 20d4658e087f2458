#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo database kerv.db and starts Kerv on it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
build=${KERV_BUILD_DIR:-$root/build}
db=${KERV_DB:-$root/kerv.db}
[ -f "$db" ] || "$build/host/kerv" init-db --demo --db "$db"
exec "$build/host/kerv" --db "$db" "$@"
