#!/usr/bin/env bash
# Installs what is missing, builds, starts the board stand-in when no board
# device is present, and starts the control program. Without a display the
# program runs on Qt's VNC platform.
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
BIN="$PWD/$BUILD_DIR/bin"

# The user's settings live outside the build tree; the program fills its
# folder with the defaults of $BIN where they are missing and never
# overwrites them.
if [ -n "${STELMAR_HOME:-}" ]; then
  PROGRAM_FOLDER=$STELMAR_HOME
elif [[ "${XDG_DATA_HOME:-}" == /* ]]; then
  PROGRAM_FOLDER=$XDG_DATA_HOME/stelmar
else
  PROGRAM_FOLDER=$HOME/.local/share/stelmar
fi
echo "Program folder (settings, model files): $PROGRAM_FOLDER"

# The board's device objects are local sockets in this folder.
if [ -z "${STELMAR_DEVICE_DIR:-}" ]; then
  if [ -n "${XDG_RUNTIME_DIR:-}" ]; then
    export STELMAR_DEVICE_DIR="$XDG_RUNTIME_DIR/stelmar/devices"
  else
    export STELMAR_DEVICE_DIR="/tmp/stelmar-$(id -u)/devices"
  fi
fi
mkdir -p "$STELMAR_DEVICE_DIR"
chmod 700 "$STELMAR_DEVICE_DIR"

SIM_PID=""
cleanup() { [ -n "$SIM_PID" ] && kill "$SIM_PID" 2>/dev/null || true; }
trap cleanup EXIT

# A stand-in answers on its control channel; device objects that answer
# nothing there are a real board's, or stale ones of a stand-in that died (the
# stand-in replaces those and leaves a live board alone).
if [ -x "$BIN/vornboard-sim" ] &&
   ! "$BIN/vornboard-sim" --device-dir "$STELMAR_DEVICE_DIR" --control status >/dev/null 2>&1; then
  if ! compgen -G "$STELMAR_DEVICE_DIR/VornPCIe_*" >/dev/null; then
    echo "No board found in $STELMAR_DEVICE_DIR: starting the board stand-in."
  fi
  "$BIN/vornboard-sim" --device-dir "$STELMAR_DEVICE_DIR" 2>/dev/null &
  SIM_PID=$!
  # The program probes the cards once at start: wait until they are served.
  for _ in $(seq 50); do
    "$BIN/vornboard-sim" --device-dir "$STELMAR_DEVICE_DIR" --control status >/dev/null 2>&1 && break
    kill -0 "$SIM_PID" 2>/dev/null || { SIM_PID=""; break; }
    sleep 0.1
  done
fi

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  PORT=${STELMAR_VNC_PORT:-5900}
  export QT_QPA_PLATFORM="vnc:size=1600x1000:port=$PORT"
  echo "No display: the program runs on VNC. Connect a VNC viewer to $(hostname -I 2>/dev/null | awk '{print $1}'):$PORT (or localhost:$PORT)."
fi

"$BIN/Stelmar_x64" "$@"
