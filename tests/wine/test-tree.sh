# What the Windows test scripts share (sourced, not run): the compiler and
# Wine installed, the Wine prefix of build-windows/ made once, GoogleTest for
# Windows built once from Debian's sources (/usr/src/googletest, package
# libgtest-dev) into build-windows/gtest-install, and the names
#   root  toolchain  gtest  build
# for the tree scripts/build-windows.sh builds in, where the tests are built
# too, so the program's objects are compiled once for all.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
bash scripts/install-windows-deps.sh
toolchain=$root/cmake/mingw-w64-x86_64.cmake
gtest=$root/build-windows/gtest-install
build=build-windows
export WINEPREFIX=${WINEPREFIX:-$root/build-windows/wineprefix} WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
[ -e "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1 || true

if [ ! -e "$gtest/lib/libgtest.a" ]; then
  cmake -S /usr/src/googletest -B build-windows/gtest -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX="$gtest"
  cmake --build build-windows/gtest -j2
  cmake --install build-windows/gtest
fi
