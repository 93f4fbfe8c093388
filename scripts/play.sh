#!/usr/bin/env bash
# Installs what is needed, builds the game and launches it (headless when there is no display). CI builds and
# starts it the same way (scripts/test.sh), so what a new user's first command compiles is compiled there too.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh gravenix
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/gravenix --headless --frames 120 "$@"
fi
exec build/gravenix "$@"
