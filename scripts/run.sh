#!/usr/bin/env bash
# Installs what is missing, builds Квалон and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target kvalon
exec ./build/src/qt/kvalon "$@"
