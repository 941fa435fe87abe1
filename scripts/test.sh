#!/usr/bin/env bash
# Installs what is missing, builds everything (warnings are errors) and runs
# every test. A second run rebuilds only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DKVALON_WERROR=ON -DKVALON_BENCH=ON >/dev/null
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
