#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-san/ (clang, -O1; the
# configuration is scripts/configure-san.sh's, shared with scripts/fuzz.sh) and runs the whole test suite
# there, driver plays included. JOBS sets the parallelism (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
if (($#)); then
  echo "usage: scripts/sanitize.sh (build-san/ has one configuration: scripts/configure-san.sh)" >&2
  exit 2
fi
scripts/configure-san.sh
cmake --build build-san -j"$jobs"
# The test binaries and the game started by the driver plays read these from the environment.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# Leaks inside libraries that are not ours (scripts/lsan-suppressions.txt), so a run with a window ends cleanly.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0}"
ctest --test-dir build-san --output-on-failure -j"$jobs"
