#!/usr/bin/env bash
# Prints the core test programs, one a line: test_<dir> for each tests/<dir>
# with sources but those tests/special-folders.txt names (the front ends'
# own and the support library). For the cross builds (build-arm64.sh,
# build-wasm.sh, tests/wine/core-under-wine.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t special < <(grep -v '^#' tests/special-folders.txt)
for dir in tests/*/; do
  name=$(basename "$dir")
  [[ " ${special[*]} " == *" $name "* ]] && continue
  if compgen -G "$dir*.cpp" >/dev/null; then echo "test_$name"; fi
done
