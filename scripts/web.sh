#!/usr/bin/env bash
# The game in the browser: installs what is needed (scripts/web-deps.sh), builds both browser
# builds (with threads, for a cross-origin isolated page, and without), puts the site together in
# build/web/site and serves it on 127.0.0.1, printing the address.
#
#   bash scripts/web.sh            build and serve (LB_WEB_PORT sets the port, default 8080)
#   bash scripts/web.sh build      build the site only
#   bash scripts/web.sh test       build, then run the browser tests in headless Chromium
#
# Run as root on a fresh Debian 12 machine, like the other scripts.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-serve}
case $mode in
  serve | build | test) ;;
  *)
    echo "usage: bash scripts/web.sh [build|test]" >&2
    exit 2
    ;;
esac

bash scripts/web-deps.sh
export NODE_PATH=/usr/share/nodejs

# The two builds compile side by side, each on half of the cores.
jobs=$((($(nproc) + 1) / 2))
for preset in web web-threads; do
  cmake --preset "$preset" >/dev/null
done
pids=()
for preset in web web-threads; do
  cmake --build --preset "$preset" --target lane-blitz -- -j"$jobs" &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid"
done

site=build/web/site
rm -rf "$site"
mkdir -p "$site"
cp apps/lane-blitz/web/index.html "$site/"
for variant in inline threads; do
  mkdir -p "$site/$variant"
  cp build/web/"$variant"/apps/lane-blitz/lane-blitz.{js,wasm,data} "$site/$variant/"
  if [[ -f build/web/$variant/apps/lane-blitz/lane-blitz.worker.js ]]; then
    cp build/web/"$variant"/apps/lane-blitz/lane-blitz.worker.js "$site/$variant/"
  fi
  # What a browser downloads: each file compressed, as the server sends it.
  for f in "$site/$variant"/*; do
    gzip -9 -k -n "$f"
  done
done
bytes=$(cat "$site"/inline/lane-blitz.{js,wasm,data}.gz | wc -c)
echo "web: the site is in $site; a page without threads downloads $((bytes / 1024)) KiB compressed"

case $mode in
  build) ;;
  test) bash scripts/web-test.sh "$site" ;;
  serve) exec python3 scripts/web_server.py "$site" --port "${LB_WEB_PORT:-8080}" ;;
esac
