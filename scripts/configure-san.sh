#!/usr/bin/env bash
# Configures build-san/, the one sanitizer build: scripts/sanitize.sh tests in it and scripts/fuzz.sh fuzzes in
# it, so whichever runs first, the other finds the same cache. clang (its sanitizer runtimes and libFuzzer come
# from Debian's libclang-rt-14-dev), AddressSanitizer and UndefinedBehaviorSanitizer at -O1, with the fuzz
# harnesses and the benchmarks, which are built so they keep compiling though only CI's fuzzing runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
# CMAKE_CXX_FLAGS is set empty so that a cache made by an older script, which put sanitizer flags there, is
# brought back to this one configuration.
cmake -S . -B build-san -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS= \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DGRAVENIX_SANITIZE=ON -DGRAVENIX_FUZZ=ON -DGRAVENIX_BENCH=ON >/dev/null
