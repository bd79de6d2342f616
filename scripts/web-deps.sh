#!/usr/bin/env bash
# Installs what the browser build needs and lays out its third-party sources in build/web-deps:
# the compiler (Debian's emscripten), the header-only libraries and the font from Debian's packages,
# and SDL2, Bullet, SQLite, utf8proc and zlib from Debian's source packages (apt-get source, after adding a deb-src
# entry for the archive the machine installs from when it has none). Nothing is downloaded from
# anywhere else. Run as root; a second run finds everything in place and does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
deps=build/web-deps

packages=(
  emscripten cmake ninja-build build-essential dpkg-dev tcl python3
  libglm-dev nlohmann-json3-dev libstb-dev libtweeny-dev fonts-dejavu-core
)
bash scripts/apt-install.sh "${packages[@]}"

# The source packages, each unpacked once (with Debian's patches) under build/web-deps/src.
sources=(libsdl2 bullet sqlite3 utf8proc zlib)
need_sources=()
for s in "${sources[@]}"; do
  if [[ $s == sqlite3 ]]; then
    # SQLite's tree is needed only until its single file is generated (below), which drops it.
    [[ -f $deps/sqlite/sqlite3.c ]] && continue
    compgen -G "$deps/src/sqlite3-*/" >/dev/null || rm -f "$deps/src/sqlite3.unpacked"
  fi
  [[ -f $deps/src/$s.unpacked ]] || need_sources+=("$s")
done
if ((${#need_sources[@]})); then
  if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    # The sources come from the archive the machine already installs its packages from.
    archive=$(bash scripts/apt-archive.sh "$codename") || {
      echo "web-deps: no archive for $codename in /etc/apt to fetch source packages from" >&2
      exit 1
    }
    cat >/etc/apt/sources.list.d/lane-blitz-deb-src.sources <<EOF
Types: deb-src
URIs: $archive
Suites: $codename
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    apt-get update -qq
  fi
  mkdir -p "$deps/src"
  for s in "${need_sources[@]}"; do
    (cd "$deps/src" && apt-get source -qq "$s" >"$s.log" 2>&1) || {
      cat "$deps/src/$s.log" >&2
      echo "web-deps: cannot fetch the source package $s" >&2
      exit 1
    }
    touch "$deps/src/$s.unpacked"
  done
fi

# SQLite's single-file form is generated from its source tree by the tree's own build (which needs
# tclsh and the host compiler).
if [[ ! -f $deps/sqlite/sqlite3.c ]]; then
  tree=$(find "$deps/src" -maxdepth 1 -type d -name 'sqlite3-*' | head -1)
  mkdir -p "$deps/sqlite-build"
  (root=$PWD && cd "$deps/sqlite-build" && "$root/$tree/configure" --disable-tcl >configure.log 2>&1 &&
    make -j"$(nproc)" sqlite3.c >make.log 2>&1) || {
    echo "web-deps: cannot generate sqlite3.c (see $deps/sqlite-build)" >&2
    exit 1
  }
  mkdir -p "$deps/sqlite"
  cp "$deps/sqlite-build/sqlite3.c" "$deps/sqlite-build/sqlite3.h" "$deps/sqlite/"
  # The tree is needed only to generate the single file, and is most of the sources' size: it goes
  # with its package files, and is fetched again if the file is ever missing.
  rm -rf "$deps/sqlite-build" "$tree" "$deps"/src/sqlite3_* "$deps/src/sqlite3.unpacked"
fi
echo "web-deps: ready in $deps"
