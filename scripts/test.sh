#!/usr/bin/env bash
# Installs what is needed, builds, checks the generated assets and the shipped levels, runs every test,
# then fuzzes each outside input.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
scripts/check-generated.sh
if [ -x build/tools/levels/gravenix-levels ]; then
  build/tools/levels/gravenix-levels check assets/gravenix
fi
ctest --test-dir build --output-on-failure -j"$(nproc)"
# Every outside input under libFuzzer with ASan and UBSan, 60 s a harness (about 6 minutes in all).
scripts/fuzz.sh "${GRAVENIX_FUZZ_SECONDS:-60}"
