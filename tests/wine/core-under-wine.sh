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
# shards). Each log is shown whole, in order, at the end.
source scripts/two-at-a-time.sh
jobs=()  # program shard shards
for program in "${programs[@]}"; do
  if [ "$program" = test_cli ]; then jobs+=("$program 0 2" "$program 1 2"); else jobs+=("$program 0 1"); fi
done
run_job() {  # a job of the list
  local program shard shards exe
  read -r program shard shards <<<"${jobs[$1]}"
  exe=$(find "$build/tests" -name "$program.exe" -print -quit)
  (cd "$(dirname "$exe")" &&
    GTEST_SHARD_INDEX=$shard GTEST_TOTAL_SHARDS=$shards wine "./$program.exe" --gtest_brief=1) 2>&1 |
    tr -d '\r'
}
job_title() { echo "${jobs[$1]%% *}.exe"; }
status=0
two_at_a_time ${#jobs[@]} || status=1
exit $status
