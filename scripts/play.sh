#!/usr/bin/env bash
# Installs what is needed, builds and launches the game (headless when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/gravenix --headless --frames 120 "$@"
fi
exec build/gravenix "$@"
