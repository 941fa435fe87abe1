#!/usr/bin/env bash
# Builds kvalon.exe (the native window program) and kvalon-cli.exe for
# 64-bit Windows (statically linked; -O2 as on Linux, debug information
# stripped from the copies) into dist/windows/. Usage: bash scripts/build-windows.sh [extra cmake options]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-windows-deps.sh

# The resource embedder runs under Wine during the build: in a prefix of
# its own, made once.
export WINEPREFIX=${WINEPREFIX:-$root/build-windows/wineprefix}
export WINEDEBUG=-all
mkdir -p build-windows
[ -e "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1 || true

cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVALON_GUI=ON -DBUILD_TESTING=OFF -DKVALON_WERROR=ON "$@"
cmake --build build-windows -j2 --target kvalon kvalon-cli
mkdir -p dist/windows
cp build-windows/src/win32/kvalon.exe build-windows/src/cli/kvalon-cli.exe dist/windows/
x86_64-w64-mingw32-strip dist/windows/kvalon.exe dist/windows/kvalon-cli.exe
ls -l dist/windows/kvalon.exe dist/windows/kvalon-cli.exe
