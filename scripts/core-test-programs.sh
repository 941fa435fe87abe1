#!/usr/bin/env bash
# Prints the core test programs, one a line: test_<dir> for each tests/<dir>
# with sources but the front ends' own and the support library. For the
# cross builds (build-arm64.sh, build-wasm.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
for dir in tests/*/; do
  name=$(basename "$dir")
  case $name in support | qt | win32views | wine | golden | package) continue ;; esac
  if compgen -G "$dir*.cpp" >/dev/null; then echo "test_$name"; fi
done
