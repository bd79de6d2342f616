#!/usr/bin/env bash
# Fails (and lists the files) when any C++ file the repository tracks is not clang-formatted.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${files[@]}" 2>/dev/null; then
  echo "not clang-formatted (run: clang-format -i FILE):" >&2
  clang-format --dry-run "${files[@]}" 2>&1 | grep -oE '^[^:]+\.(cpp|h)' | sort -u >&2
  exit 1
fi
