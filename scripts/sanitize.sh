#!/usr/bin/env bash
# The sanitizer build: the client, its tests and the fuzz targets, built by clang with
# AddressSanitizer and UndefinedBehaviorSanitizer into build-asan (the libraries shared, so that
# each program holds only its own code; the client's libraries also carry the fuzzer's coverage).
#   scripts/sanitize.sh        builds
#   scripts/sanitize.sh test   builds, then runs the whole suite there; the first report of
#                              either sanitizer fails the test that made it
#   SANITIZE_BUILT=1 skips the build (CI, which has just built the folder)
#   SANITIZE_ARGS further cmake arguments of the folder (CI: -DCLIENT_TEST_UNITY=ON)
#   TEST_SHARDS  each test program runs as this many ctest entries (default 4), each a process
#                running its share of the program's tests: an instrumented program takes about
#                a second to start, too long to start once per test
# clang rather than g++: it builds this configuration in about half the time, and one build
# serves the tests and the fuzz targets (scripts/fuzz.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# The folder has no sample package, which the scenario tests play: they are left out.
if [ "${SANITIZE_BUILT:-0}" != 1 ]; then
  BUILD_TYPE=Debug "$root/scripts/build.sh" build-asan -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DCLIENT_SANITIZE=ON -DCLIENT_FUZZ=ON -DCLIENT_BENCH=OFF \
    -DCLIENT_SCENARIO_TESTS=OFF -DCLIENT_TEST_SHARDS="${TEST_SHARDS:-4}" ${SANITIZE_ARGS:-}
fi
if [ "${1:-}" = test ]; then
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$root/build-asan" --output-on-failure -j"$(nproc)"
fi
