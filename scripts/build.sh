#!/usr/bin/env bash
# Configures and builds everything (Release with debug info): scripts/build.sh [build folder] [jobs].
# The folder defaults to build/, the jobs to the machine's cores; extra CMake options go in GRAVENIX_CMAKE_ARGS.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
jobs=${2:-$(nproc)}
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "build.sh: the job count must be a whole number above 0, not '$jobs'" >&2
  exit 2
fi
# shellcheck disable=SC2086
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${GRAVENIX_CMAKE_ARGS:-} >/dev/null
cmake --build "$dir" -j"$jobs"
