#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the game need; safe to run again.
set -euo pipefail
pkgs=(build-essential cmake pkg-config clang libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libcurl4-openssl-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-core fonts-noto-cjk fonts-dejavu-core python3 python3-pil python3-numpy xvfb xauth
  xdg-utils)
"$(dirname "$0")"/need-packages.sh "${pkgs[@]}"
