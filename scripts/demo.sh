#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo database kerv.db (when there is none) and
# starts the Kerv desktop on it. The demo user is DEMO; his password is generated when the
# database is created and shown once, here.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
build=${KERV_BUILD_DIR:-$root/build}
db=${KERV_DB:-$root/kerv.db}
if [ ! -f "$db" ]; then
  if ! "$build/host/kerv" init-db --demo --db "$db"; then
    rm -f "$db" "$db-wal" "$db-shm"
    exit 1
  fi
  echo "Ingrese como DEMO con esa clave; para otra, borre $db y vuelva a correr este script."
fi
exec "$build/host/kerv" --db "$db" "$@"
