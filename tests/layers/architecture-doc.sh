#!/usr/bin/env bash
# docs/ARCHITECTURE.md's table of layers tells what cmake/layers.txt
# declares: one row a core library, kvalon_<layer>, with its source folders
# and the layers it links, and no row for a layer not declared.
# Usage: bash tests/layers/architecture-doc.sh [source tree]
set -euo pipefail
cd "${1:-$(dirname "$0")/../..}"

declare -A layer_of=() dirs=() uses=()
layers=()
while read -r dir layer used; do
  [ "$layer" != - ] || continue
  layer_of[$dir]=$layer
  [[ " ${layers[*]} " == *" $layer "* ]] || layers+=("$layer")
  dirs[$layer]+=" src/$dir/"
  uses[$layer]+=" $used"
done < <(grep -E '^[a-z]' cmake/layers.txt)

words() {  # the words given, sorted, one line
  printf '%s\n' "$@" | sort -u | paste -sd ' '
}

status=0
documented=()
while IFS='|' read -r _ target sources links _; do
  target=$(tr -d '` ' <<<"$target")
  layer=${target#kvalon_}
  [ "$layer" != core ] || continue
  documented+=("$layer")
  if [ -z "${dirs[$layer]+declared}" ]; then
    echo "docs/ARCHITECTURE.md: $target is no layer of cmake/layers.txt" >&2
    status=1
    continue
  fi
  # shellcheck disable=SC2046  # one folder a word
  told=$(words $(grep -oE 'src/[a-z0-9_]+/' <<<"$sources"))
  # shellcheck disable=SC2086  # one folder a word
  declared=$(words ${dirs[$layer]})
  if [ "$told" != "$declared" ]; then
    echo "docs/ARCHITECTURE.md: $target is built of \"$told\", cmake/layers.txt says \"$declared\"" >&2
    status=1
  fi
  linked=()
  for used in ${uses[$layer]}; do
    [ "${layer_of[$used]}" = "$layer" ] || linked+=("${layer_of[$used]}")
  done
  # shellcheck disable=SC2046  # one layer a word
  told=$(words $(tr -d ',—' <<<"$links"))
  declared=$(words "${linked[@]}")
  if [ "$told" != "$declared" ]; then
    echo "docs/ARCHITECTURE.md: $target links \"$told\", cmake/layers.txt says \"$declared\"" >&2
    status=1
  fi
done < <(sed -n '/^## Layers/,/^## /p' docs/ARCHITECTURE.md | grep -E '^\| `kvalon_')

for layer in "${layers[@]}"; do
  if [[ " ${documented[*]} " != *" $layer "* ]]; then
    echo "docs/ARCHITECTURE.md: no row for kvalon_$layer" >&2
    status=1
  fi
done
exit $status
