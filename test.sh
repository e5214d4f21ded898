#!/usr/bin/env bash
# Installs what is missing, builds from the sources and runs every test.
#   ./test.sh             the plain build (build/), then the fuzz targets (build-fuzz/)
#   ./test.sh --sanitize  the AddressSanitizer + UndefinedBehaviorSanitizer build (build-sanitize/)
set -euo pipefail
cd "$(dirname "$0")"

preset=default
if [ "${1:-}" = "--sanitize" ]; then
  preset=sanitize
fi

tools/install-deps
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --preset "$preset" -j "$(nproc)"
if [ "$preset" = default ]; then
  # The fuzz targets: their own clang build, each run for 30 seconds (fuzz/README.md).
  cmake --preset fuzz
  cmake --build --preset fuzz -j "$(nproc)"
  ctest --preset fuzz -j "$(nproc)"
fi
