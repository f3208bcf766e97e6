#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (a
# debug build at -O1) and runs its tests through CTest; then builds the
# program optimised (Release, -O3), where the compiler sees faults a debug
# build hides, with its assertions and the standard library's checks on and
# with the print tests and sweeps (label "prints": big prints rebuilt into
# their media and compared, whose time is the print itself, and the dialog
# sweeps repeated for each language over code paths the sanitizer build runs
# once), and runs those. Every test runs in one of the two.
# Warnings are errors in both. BUILD_DIR and RELEASE_BUILD_DIR pick other
# build folders; RELEASE_BUILD_DIR=none skips the optimised build, and the
# print tests then run in the sanitizer build.
# The sanitizer build also makes the benchmarks and runs each once, briefly
# (CTest test stelmar_bench): a benchmark that no longer builds fails the
# build, one that no longer runs fails the test. Their figures are for
# scripts/bench.sh, never judged here.
set -euo pipefail
cd "$(dirname "$0")"
# JOBS=N limits the build (and the test runs) to N jobs at once; all cores by
# default.
JOBS=${JOBS:-$(nproc)}
if ! [[ "$JOBS" =~ ^[1-9][0-9]*$ ]]; then
  echo "JOBS must be a whole number of at least 1 (got '$JOBS')" >&2
  exit 2
fi
./scripts/deps.sh

BUILD_DIR=${BUILD_DIR:-build/test}
RELEASE_BUILD_DIR=${RELEASE_BUILD_DIR:-build/release-check}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/stelmar-ccache}
# Paths relative to the clone, so that another clone or work tree hits the cache.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Leak checks of Qt's own one-time allocations would drown our own.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
# Whatever a test leaves out, it never reaches the user's own program folder.
export XDG_DATA_HOME="$PWD/$BUILD_DIR/test-data"

if [ "$RELEASE_BUILD_DIR" != none ]; then PRINT_TESTS=OFF; else PRINT_TESTS=ON; fi
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DSTELMAR_SANITIZE=ON -DSTELMAR_WERROR=ON -DSTELMAR_BUILD_TESTS=ON -DSTELMAR_PRINT_TESTS=$PRINT_TESTS \
  -DSTELMAR_BUILD_BENCH=ON
cmake --build "$BUILD_DIR" -j"$JOBS"
if [ "$RELEASE_BUILD_DIR" != none ]; then
  cmake -S . -B "$RELEASE_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSTELMAR_WERROR=ON -DSTELMAR_ASSERTIONS=ON -DSTELMAR_BUILD_TESTS=ON -DSTELMAR_PRINT_TESTS=ONLY
  cmake --build "$RELEASE_BUILD_DIR" -j"$JOBS"
fi

# Every test runs once: a test that fails only on a loaded machine is a race
# to mend, not to retry. The print and dialog tests run the real threads
# against the stand-in with a sped-up clock that slows down with the load.
# A CTest test is a share of a test program's tests, run in one process (see
# tests/CMakeLists.txt). The two builds' tests run in one CTest run, from a
# folder whose test list takes in both build folders, so that they share the
# JOBS budget and neither build's longest test waits for the other's to end;
# the run fails when a test of either failed, and ends with the count of the
# tests themselves, for each build folder.
TEST_DIRS=("$BUILD_DIR")
if [ "$RELEASE_BUILD_DIR" != none ]; then TEST_DIRS=("$RELEASE_BUILD_DIR" "$BUILD_DIR"); fi
BOTH_DIR="$BUILD_DIR/both-builds"
mkdir -p "$BOTH_DIR"
: >"$BOTH_DIR/CTestTestfile.cmake"
for dir in "${TEST_DIRS[@]}"; do
  echo "subdirs(\"$(cd "$dir" && pwd)\")" >>"$BOTH_DIR/CTestTestfile.cmake"
done
status=0
ctest --test-dir "$BOTH_DIR" --output-on-failure -j"$JOBS" --timeout 300 "$@" || status=$?
# A test's output in the log follows the folder it ran in, which lies in
# the build folder of the longest name that starts it.
names=$(printf '%s\n' "${TEST_DIRS[@]}")
dirs=$(for dir in "${TEST_DIRS[@]}"; do echo "$(cd "$dir" && pwd)/"; done)
NAMES=$names DIRS=$dirs awk '
  BEGIN { n = split(ENVIRON["NAMES"], name, "\n"); split(ENVIRON["DIRS"], dir, "\n") }
  /^Directory: / {
    mine = 0
    for (i = 1; i <= n; ++i)
      if (index(substr($0, 12) "/", dir[i]) == 1 && (!mine || length(dir[i]) > length(dir[mine]))) mine = i
  }
  mine && /^\[==========\] [0-9]* tests? from [0-9]* test suites? ran/ { tests[mine] += $2 }
  END { for (i = 1; i <= n; ++i) printf "%s: %d tests ran\n", name[i], tests[i] }' \
  "$BOTH_DIR/Testing/Temporary/LastTest.log"
exit $status
