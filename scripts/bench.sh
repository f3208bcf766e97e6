#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them. Arguments go to the
# benchmark executable (e.g. --benchmark_filter=Frame). BUILD_DIR picks
# another build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh

BUILD_DIR=${BUILD_DIR:-build/bench}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/stelmar-ccache}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSTELMAR_BUILD_BENCH=ON -DSTELMAR_BUILD_TESTS=OFF -DSTELMAR_BUILD_GUI=OFF
cmake --build "$BUILD_DIR" -j"$(nproc)" --target stelmar_bench
"$BUILD_DIR/bin/stelmar_bench" "$@"
