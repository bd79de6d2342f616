#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing the game need. Run as root.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
packages=(
  build-essential cmake ninja-build pkg-config clang-format
  libbullet-dev libsdl2-dev libglm-dev libepoxy-dev libstb-dev libsqlite3-dev nlohmann-json3-dev
  libtweeny-dev libfontconfig-dev libutf8proc-dev fonts-dejavu-core libgl1-mesa-dri
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
