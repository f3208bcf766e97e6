#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them. Arguments go to the
# benchmark executable (e.g. --benchmark_filter=Frame). BUILD_DIR picks
# another build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
# JOBS=N limits the build to N compile jobs at once; all cores by default.
JOBS=${JOBS:-$(nproc)}
if ! [[ "$JOBS" =~ ^[1-9][0-9]*$ ]]; then
  echo "JOBS must be a whole number of at least 1 (got '$JOBS')" >&2
  exit 2
fi
./scripts/deps.sh

BUILD_DIR=${BUILD_DIR:-build/bench}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/stelmar-ccache}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSTELMAR_BUILD_BENCH=ON -DSTELMAR_BUILD_TESTS=OFF -DSTELMAR_BUILD_GUI=OFF
cmake --build "$BUILD_DIR" -j"$JOBS" --target stelmar_bench
"$BUILD_DIR/bin/stelmar_bench" "$@"
