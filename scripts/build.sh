#!/usr/bin/env bash
# Configures and builds (Release with debug info, the system's default compiler: GCC on Debian):
# scripts/build.sh [--dir FOLDER] [--jobs N] [TARGET...]. Everything, or only the named targets
# (scripts/build.sh gravenix); the folder defaults to build/, the jobs to the machine's cores.
# Extra CMake options go in GRAVENIX_CMAKE_ARGS.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
jobs=$(nproc)
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --dir) dir=${2:?build.sh: --dir needs a folder}; shift 2 ;;
    --jobs) jobs=${2:?build.sh: --jobs needs a number}; shift 2 ;;
    -*) echo "usage: scripts/build.sh [--dir FOLDER] [--jobs N] [TARGET...]" >&2; exit 2 ;;
    *) targets+=(--target "$1"); shift ;;
  esac
done
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "build.sh: the job count must be a whole number above 0, not '$jobs'" >&2
  exit 2
fi
# shellcheck disable=SC2086
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${GRAVENIX_CMAKE_ARGS:-} >/dev/null
cmake --build "$dir" -j"$jobs" "${targets[@]}"
