#!/usr/bin/env bash
# Installs what is needed, builds the game and starts it in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target lane-blitz
exec ./build/default/apps/lane-blitz/lane-blitz "$@"
