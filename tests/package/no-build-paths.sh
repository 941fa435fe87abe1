#!/usr/bin/env bash
# Checks that no shipped binary names a folder of the machine that built it:
# neither this tree (the sources and every build directory lie in it) nor
# the builder's home, in single-byte or UTF-16 strings. A .deb is checked
# by the programs it installs.
# Usage: tests/package/no-build-paths.sh FILE.deb|BINARY...
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

needles=("$root")
case "${HOME:-/}" in /|/root|"") ;; *) needles+=("$HOME") ;; esac

binaries=()
for file in "$@"; do
  [ -f "$file" ] || fail "$file does not exist"
  if [[ $file == *.deb ]]; then
    unpacked="$work/$(basename "$file")"
    dpkg-deb -x "$file" "$unpacked"
    while IFS= read -r program; do binaries+=("$program"); done \
      < <(find "$unpacked/usr/bin" -type f)
  else
    binaries+=("$file")
  fi
done
[ ${#binaries[@]} -gt 0 ] || fail "no binary to check"
for binary in "${binaries[@]}"; do
  { strings -a "$binary"; strings -a -el "$binary"; } > "$work/strings"
  for needle in "${needles[@]}"; do
    if grep -F "$needle" "$work/strings" > "$work/found"; then
      fail "$(basename "$binary") names $needle:
$(head -n 5 "$work/found")"
    fi
  done
done
echo "no build path in ${#binaries[@]} binaries"
