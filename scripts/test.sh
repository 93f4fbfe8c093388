#!/usr/bin/env bash
# Installs what is needed, checks the generated assets, builds the game as scripts/play.sh does (GCC) and starts
# it headless, builds once with the sanitizers (clang) and runs every test there, checks the shipped levels,
# fuzzes each outside input, then builds the web folder and plays it in a headless browser.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-generated.sh
# A new user's first command (scripts/play.sh) builds with the system's compiler, the tests below with clang:
# both compilers see the game's code, so an error only one of them reports is caught here.
scripts/build.sh gravenix
played=$(mktemp -d)
build/gravenix --headless --frames 120 --data-dir "$played" >/dev/null
rm -rf "$played"
# One sanitizer build (clang, ASan and UBSan; scripts/configure-san.sh) serves the tests, the level check and
# the fuzzing; the benchmarks are built in it too so they keep compiling, though they are not run here.
scripts/sanitize.sh
build-san/tools/levels/gravenix-levels check assets/gravenix
build-san/tools/levels/gravenix-levels check-daily assets/gravenix
scripts/fuzz.sh "${GRAVENIX_FUZZ_SECONDS:-60}"
scripts/web-test.sh
