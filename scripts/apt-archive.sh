#!/usr/bin/env bash
# Prints the address of the archive this machine installs a release's packages from (the first
# binary entry for that release in /etc/apt, in either the one-line or the stanza format), so a
# source entry can point at the same place. Fails when there is none.
# Usage: apt-archive.sh CODENAME
set -euo pipefail
codename=$1

one_line_entries() { # deb [options] URI SUITE COMPONENTS...
  cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
    awk -v suite="$codename" '
      $1 == "deb" {
        i = 2
        if ($i ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
        if ($(i + 1) == suite) print $i
      }'
}

stanza_entries() { # Types, URIs and Suites fields, stanzas separated by blank lines
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f $f ]] || continue
    awk -v suite="$codename" '
      function flush() {
        if ((" " types " ") ~ / deb / && (" " suites " ") ~ (" " suite " ")) { split(uris, u, " "); print u[1] }
        types = ""; uris = ""; suites = ""
      }
      /^[[:space:]]*$/ { flush(); next }
      /^[[:space:]]*#/ { next }
      tolower($1) == "types:" { $1 = ""; types = substr($0, 2) }
      tolower($1) == "uris:" { $1 = ""; uris = substr($0, 2) }
      tolower($1) == "suites:" { $1 = ""; suites = substr($0, 2) }
      END { flush() }' "$f"
  done
}

found=$({ one_line_entries || true; stanza_entries; })
[[ -n $found ]] || exit 1
echo "${found%%$'\n'*}"
