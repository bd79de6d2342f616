#!/usr/bin/env bash
# The browser tests: installs headless Chromium, the sqlite3 program (the tests read the page's
# stored settings with it) and the tests' npm packages (tests/web/package-lock.json), then runs
# tests/web in Chromium against the site given (default build/web/site, made by scripts/web.sh).
# Run as root, like the other scripts.
set -euo pipefail
cd "$(dirname "$0")/.."
site=$(realpath "${1:-build/web/site}")
packages=(chromium sqlite3 python3)
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
bash scripts/apt-install.sh "${packages[@]}"
cd tests/web
npm ci --no-audit --no-fund --loglevel=error
LB_WEB_SITE=$site node --test --test-concurrency=1
