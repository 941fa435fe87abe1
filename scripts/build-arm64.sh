#!/usr/bin/env bash
# Cross-builds kvalon-cli and the core test programs for 64-bit ARM Linux
# (statically linked; cmake/aarch64-linux-gnu.cmake) in build-arm64/, runs
# every test program under qemu-aarch64 and the golden kvalon-cli table
# (tests/golden/check.sh) with the ARM kvalon-cli, which must give the same
# bytes as on x86-64. GoogleTest for ARM is built once from Debian's sources
# (/usr/src/googletest). Usage: bash scripts/build-arm64.sh [test_name ...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/apt-install-missing.sh g++-aarch64-linux-gnu qemu-user libgtest-dev cmake make

toolchain=$root/cmake/aarch64-linux-gnu.cmake
build=build-arm64
gtest=$root/$build/gtest-install
if [ ! -e "$gtest/lib/libgtest.a" ]; then
  cmake -S /usr/src/googletest -B $build/gtest -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX="$gtest" >/dev/null
  cmake --build $build/gtest -j2
  cmake --install $build/gtest >/dev/null
fi

programs=("$@")
[ ${#programs[@]} != 0 ] || mapfile -t programs < <(bash scripts/core-test-programs.sh)

cmake -S . -B $build -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKVALON_GUI=OFF -DKVALON_WERROR=ON -DBUILD_TESTING=ON -DCMAKE_FIND_ROOT_PATH="$gtest" >/dev/null
grep -q '^KVALON_SOFT_EXTENDED:BOOL=ON' $build/CMakeCache.txt  # no x87 here: the portable type
cmake --build $build -j2 --target kvalon-cli "${programs[@]}"

# Two programs at a time; each log is shown whole, in order, at the end.
source scripts/two-at-a-time.sh
run_job() {  # a program of the list
  local program=${programs[$1]} exe
  exe=$(find "$build/tests" -name "$program" -type f -print -quit)
  cd "$(dirname "$exe")" && qemu-aarch64 "./$program" --gtest_brief=1
}
job_title() { echo "${programs[$1]} (aarch64)"; }
status=0
two_at_a_time ${#programs[@]} || status=1

echo "== the golden kvalon-cli table (aarch64)"
KVALON_RUNS_JOBS=$(($(nproc) + 1)) bash tests/golden/check.sh $build/tests/cli/kvalon-cli-emulated ||
  status=1
exit $status
