#!/usr/bin/env bash
# Configures and builds Kerv into build/ (or $KERV_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KERV_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${KERV_BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build "$build" -j "${KERV_JOBS:-$(nproc)}"
