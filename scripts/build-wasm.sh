#!/usr/bin/env bash
# Builds kvalon-cli and the core test programs for WebAssembly with Debian's
# emscripten (cmake/wasm32-emscripten.cmake, -O2) in build-wasm/, runs every
# test program under Node and the golden kvalon-cli table (tests/golden/check.sh)
# with the WebAssembly kvalon-cli, which must give the same bytes as on x86-64.
# test_cli starts kvalon-cli as a child process, which a program under Node
# cannot do: it is built for this machine instead (build-wasm/host) and runs
# the WebAssembly kvalon-cli. GoogleTest for WebAssembly is built once from
# Debian's sources (/usr/src/googletest).
# Usage: bash scripts/build-wasm.sh [test_name ...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/apt-install-missing.sh emscripten node-acorn nodejs libgtest-dev cmake make g++

export NODE_PATH=/usr/share/nodejs  # where Debian's emscripten finds acorn
toolchain=$root/cmake/wasm32-emscripten.cmake
build=build-wasm
gtest=$root/$build/gtest-install
release=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG")
if [ ! -e "$gtest/lib/libgtest.a" ]; then
  cmake -S /usr/src/googletest -B $build/gtest -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    "${release[@]}" -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$gtest" >/dev/null
  cmake --build $build/gtest -j"$(nproc)"
  cmake --install $build/gtest >/dev/null
fi

programs=("$@")
[ ${#programs[@]} != 0 ] || mapfile -t programs < <(bash scripts/core-test-programs.sh)
wasm_programs=()
host_cli_test=0
for program in "${programs[@]}"; do
  if [ "$program" = test_cli ]; then host_cli_test=1; else wasm_programs+=("$program"); fi
done

cmake -S . -B $build -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${release[@]}" \
  -DKVALON_GUI=OFF -DKVALON_WERROR=ON -DBUILD_TESTING=ON -DCMAKE_FIND_ROOT_PATH="$gtest" >/dev/null
grep -q '^KVALON_SOFT_EXTENDED:BOOL=ON' $build/CMakeCache.txt  # 128-bit long double: the portable type
cmake --build $build -j"$(nproc)" --target kvalon-cli "${wasm_programs[@]}"
cli=$root/$build/tests/cli/kvalon-cli-emulated  # node --no-experimental-fetch kvalon-cli.js "$@"

if [ $host_cli_test = 1 ]; then
  cmake -S . -B $build/host -DCMAKE_BUILD_TYPE=Debug -DKVALON_GUI=OFF -DKVALON_WERROR=ON \
    -DBUILD_TESTING=ON -DKVALON_CLI_UNDER_TEST="$cli" >/dev/null
  cmake --build $build/host -j"$(nproc)" --target test_cli
fi

# What cannot run here, by program (a GoogleTest filter of the tests left
# out): the settings tests that start a second process (fork: a competing
# writer, a lock holder, a child as the user nobody), which a program under
# Node cannot, or hold the lock themselves, which emscripten's flock does
# not (it locks nothing); and test_cli's one that holds the lock of the settings file
# against kvalon-cli, since emscripten's flock locks nothing (a Node process
# runs one program).
declare -A skip=(
  [test_settings]="IniFileTest.ConcurrentWritersLoseNoEntry:IniFileTest.KilledWriterNeverLeavesATornFile:IniFileTest.ReadOnlyExecutableDirectoryFallsBackToTheConfigDirectory:StoreTest.AQueueOfWritersIsNoFailure:StoreTest.ExitWaitsForTheLockThenTellsTheLossOnce:StoreTest.FailedWriteIsRetriedByItself:StoreTest.HeldLockDelaysNothingAndLosesNothing:StoreTest.KilledWritersLeaveAtMostOneStrayFile:StoreTest.PendingValueNeverReplacesALaterValueOfAnother:StoreTest.RefusalsNameTheFileInTheWay:StoreTest.TwoCopiesAndARestoringThirdLoseNoUpdate:StoreTest.TheFrontEndHearsWhenEverythingToldUnsavedIsWritten:StoreTest.ExitDuringALockWaitTriesAfreshAndLosesNothing:StoreTest.AtExitAFailureNotToldYetIsToldOnceWithTheLoss:StoreTest.AnotherCopysLaterWriteWinsEvenWithTheOldValue:StoreTest.AnotherUsersLockFileStillLocks"
  [test_cli]="CliSettings.UnwritableFileEndsWithStatus4"
)

# Two programs at a time; each log is shown whole, in order, at the end.
source scripts/two-at-a-time.sh
run_job() {  # a program of the list: what is left out of it here, then its log
  local program=${programs[$1]} exe runner=(node --no-experimental-fetch)
  local filter=${skip[$program]:-}
  [ -z "$filter" ] || echo "left out here: $filter"
  exe=$(find "$build/tests" -path "$build/host" -prune -o -name "$program.js" -type f -print -quit)
  if [ "$program" = test_cli ]; then
    exe=$build/host/tests/cli/test_cli
    runner=()
  fi
  cd "$(dirname "$exe")" &&
    "${runner[@]}" "./$(basename "$exe")" --gtest_brief=1 ${filter:+"--gtest_filter=-$filter"}
}
job_title() { echo "${programs[$1]} (wasm32)"; }
status=0
two_at_a_time ${#programs[@]} || status=1

echo "== the golden kvalon-cli table (wasm32)"
KVALON_RUNS_JOBS=$(($(nproc) + 1)) bash tests/golden/check.sh "$cli" || status=1
exit $status
