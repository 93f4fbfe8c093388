#!/usr/bin/env bash
# Installs what is needed, builds, checks the generated assets and the shipped levels and runs every test;
# then builds once more with the sanitizers, runs every test there and fuzzes each outside input.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
scripts/check-generated.sh
if [ -x build/tools/levels/gravenix-levels ]; then
  build/tools/levels/gravenix-levels check assets/gravenix
fi
ctest --test-dir build --output-on-failure -j"$(nproc)"
# One sanitizer build (clang, ASan and UBSan) serves the second test run and the fuzzing.
scripts/sanitize.sh -DGRAVENIX_FUZZ=ON
scripts/fuzz.sh "${GRAVENIX_FUZZ_SECONDS:-40}"
