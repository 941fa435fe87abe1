#!/usr/bin/env bash
# Cross-builds kvalon.exe and its view test program test_win32.exe and runs
# the tests under Wine on a virtual X screen (xvfb-run, or the DISPLAY
# given), then asks the program itself for its version.
# Built in build-windows (tests/wine/test-tree.sh). Usage:
#   bash tests/wine/gui-under-wine.sh [gtest options]
set -euo pipefail
source "$(dirname "$0")/test-tree.sh"

cmake -S . -B $build -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKVALON_GUI=ON -DBUILD_TESTING=ON -DKVALON_WERROR=ON -DCMAKE_FIND_ROOT_PATH="$gtest" >/dev/null
cmake --build $build -j2 --target kvalon test_win32

run() {
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s '-screen 0 1024x768x24' "$@"; fi
}
status=0
# The scratch folders of the tests lie in Wine's temporary folder.
run wine "$build/tests/win32/test_win32.exe" --gtest_brief=1 "$@" | tr -d '\r' || status=1
version=$(wine "$build/src/win32/kvalon.exe" --version | tr -d '\r')
if [ "$version" != "kvalon 2.6" ]; then
  echo "kvalon.exe --version printed '$version'" >&2
  status=1
fi
wineserver -k || true
exit $status
