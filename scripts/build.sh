#!/usr/bin/env bash
# Configures and builds into build/ (Release with debug info, the system's default compiler: GCC on Debian);
# everything, or only the named targets (scripts/build.sh gravenix).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build -j"$(nproc)" "${targets[@]}"
