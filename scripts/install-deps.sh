#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing the game need. Run as root.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang-format
  libbullet-dev libsdl2-dev libglm-dev libepoxy-dev libstb-dev libsqlite3-dev nlohmann-json3-dev
  zlib1g-dev
  libtweeny-dev libfontconfig-dev libutf8proc-dev fonts-dejavu-core libgl1-mesa-dri
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
)
bash "$(dirname "$0")/apt-install.sh" "${packages[@]}"
