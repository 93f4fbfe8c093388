#!/usr/bin/env bash
# Installs what is needed, checks the generated assets, builds once with the sanitizers and runs every test
# there, checks the shipped levels, fuzzes each outside input, then builds the web folder and plays it in a
# headless browser.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-generated.sh
# One sanitizer build (clang, ASan and UBSan) serves the tests, the level check and the fuzzing; the
# benchmarks are built in it too so they keep compiling, though they are not run here.
scripts/sanitize.sh -DGRAVENIX_FUZZ=ON -DGRAVENIX_BENCH=ON
build-san/tools/levels/gravenix-levels check assets/gravenix
build-san/tools/levels/gravenix-levels check-daily assets/gravenix
scripts/fuzz.sh "${GRAVENIX_FUZZ_SECONDS:-60}"
scripts/web-test.sh
