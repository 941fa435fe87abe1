#!/usr/bin/env bash
# Cross-builds every core test program (each tests/<dir> but the Qt ones,
# and tests/cli with kvalon-cli.exe) in build-windows (test-tree.sh) and
# runs them under Wine. Tests that need POSIX say so as skipped.
# Usage: bash tests/wine/core-under-wine.sh [test_name ...]
set -euo pipefail
source "$(dirname "$0")/test-tree.sh"

programs=("$@")
[ ${#programs[@]} != 0 ] || mapfile -t programs < <(bash scripts/core-test-programs.sh)

# The options build-windows.sh gives, for a tree it has not made yet.
options=()
[ -e "$build/CMakeCache.txt" ] ||
  options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVALON_GUI=OFF -DKVALON_WERROR=ON)
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${options[@]}" \
  -DBUILD_TESTING=ON -DCMAKE_FIND_ROOT_PATH="$gtest" >/dev/null
cmake --build "$build" -j2 --target "${programs[@]}"

# Two runs at a time (Wine runs a program mostly on one core). test_cli,
# which starts the program hundreds of times, runs as two halves (GoogleTest
# shards) that go first. Each log is shown whole, in order, at the end.
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
run_one() {  # program, shard, shards: the log goes to $logs, a failure leaves a mark
  set -o pipefail  # in the shell xargs starts, too
  local exe log=$logs/$1.$2
  exe=$(find "$build/tests" -name "$1.exe" -print -quit)
  (cd "$(dirname "$exe")" &&
    GTEST_SHARD_INDEX=$2 GTEST_TOTAL_SHARDS=$3 wine "./$1.exe" --gtest_brief=1) 2>&1 |
    tr -d '\r' >"$log.log" || touch "$log.failed"
}
export build logs
export -f run_one
for program in "${programs[@]}"; do
  if [ "$program" = test_cli ]; then echo "$program 0 2" "$program 1 2"; else echo "$program 0 1"; fi
done | tr ' ' '\n' | xargs -n 3 -P 2 bash -c 'run_one "$@"' run_one

status=0
for program in "${programs[@]}"; do
  echo "== $program.exe"
  for log in "$logs/$program".*.log; do
    cat "$log"
    if [ -e "${log%.log}.failed" ]; then
      echo "FAILED: $program.exe" >&2
      status=1
    fi
  done
done
exit $status
