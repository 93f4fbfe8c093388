#!/usr/bin/env bash
# Installs what is needed, builds, checks the generated assets and the shipped levels, and runs every test,
# then runs them all again under the sanitizers (scripts/sanitize.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
scripts/check-generated.sh
if [ -x build/tools/levels/gravenix-levels ]; then
  build/tools/levels/gravenix-levels check assets/gravenix
fi
ctest --test-dir build --output-on-failure -j"$(nproc)"
scripts/sanitize.sh
