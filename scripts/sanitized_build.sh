#!/usr/bin/env bash
# Configures and builds the sanitized tree (clang, AddressSanitizer and UndefinedBehaviorSanitizer
# on every library, the tests and the fuzz targets) into build-sanitize/ (or
# $KERV_SANITIZE_BUILD_DIR). Args: the targets to build (default: everything). The sanitized
# suite (scripts/sanitize.sh) and the fuzz targets (scripts/fuzz.sh) share this one build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KERV_SANITIZE_BUILD_DIR:-$root/build-sanitize}
"$root/scripts/deps.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKERV_FUZZ=ON -DKERV_BUILD_TESTS=ON -DKERV_BUILD_BENCH=OFF >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j "${KERV_JOBS:-$(nproc)}" "${targets[@]}"
