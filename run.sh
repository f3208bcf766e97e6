#!/usr/bin/env bash
# Installs what is missing, builds, starts the board stand-in when no board
# device is present, and starts the control program (scripts/start-program.sh).
# Without a display the program runs on a VNC display of its own that listens
# on the loopback only and asks for the operator's password.
set -euo pipefail
cd "$(dirname "$0")"
# JOBS=N limits the build to N compile jobs at once; all cores by default.
JOBS=${JOBS:-$(nproc)}
if ! [[ "$JOBS" =~ ^[1-9][0-9]*$ ]]; then
  echo "JOBS must be a whole number of at least 1 (got '$JOBS')" >&2
  exit 2
fi
./scripts/deps.sh

BUILD_DIR=${BUILD_DIR:-build/release}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/stelmar-ccache}
# Paths relative to the clone, so that another clone or work tree hits the cache.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTELMAR_BUILD_TESTS=OFF
cmake --build "$BUILD_DIR" -j"$JOBS"
exec ./scripts/start-program.sh "$BUILD_DIR/bin" "$@"
