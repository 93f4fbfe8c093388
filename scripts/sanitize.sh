#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-san/ (clang, -O1)
# and runs the whole test suite there, driver plays included. Extra arguments go to cmake as they are
# (scripts/sanitize.sh -DGRAVENIX_FUZZ=ON). JOBS sets the parallelism (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
# clang: its sanitizer runtimes come from Debian's libclang-rt-14-dev.
cmake -S . -B build-san -DCMAKE_CXX_COMPILER="${SANITIZE_CXX:-clang++}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DGRAVENIX_SANITIZE=ON -DGRAVENIX_BENCH=OFF "$@" >/dev/null
cmake --build build-san -j"$jobs"
# The test binaries and the game started by the driver plays read these from the environment.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# Leaks inside libraries that are not ours (scripts/lsan-suppressions.txt), so a run with a window ends cleanly.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0}"
ctest --test-dir build-san --output-on-failure -j"$jobs"
