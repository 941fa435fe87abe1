#!/usr/bin/env bash
# Cross-builds the core test programs that build for Windows today and runs
# them under Wine. GoogleTest is built for Windows from Debian's sources
# (/usr/src/googletest, package libgtest-dev) into build-windows/gtest-install.
# The settings tests are not among them yet: they use fork, mount and POSIX
# permissions. Usage: bash tests/windows/core-under-wine.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
bash scripts/install-windows-deps.sh
toolchain=$root/cmake/mingw-w64-x86_64.cmake
gtest=$root/build-windows/gtest-install
export WINEPREFIX=${WINEPREFIX:-$root/build-windows/wineprefix} WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
[ -e "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1 || true

if [ ! -e "$gtest/lib/libgtest.a" ]; then
  cmake -S /usr/src/googletest -B build-windows/gtest -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX="$gtest"
  cmake --build build-windows/gtest -j2
  cmake --install build-windows/gtest
fi

programs=(test_runtime test_mathparse test_elements)
cmake -S . -B build-windows-tests -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVALON_GUI=OFF -DBUILD_TESTING=ON \
  -DCMAKE_FIND_ROOT_PATH="$gtest"
cmake --build build-windows-tests -j2 --target "${programs[@]}"

status=0
cd build-windows-tests/tests
for program in "${programs[@]}"; do
  echo "== $program.exe"
  wine "./$program.exe" --gtest_brief=1 | tr -d '\r' || status=1
done
exit $status
