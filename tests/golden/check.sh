#!/usr/bin/env bash
# Runs runs.sh and compares its output with cli-baseline.txt; with --record,
# writes the baseline instead. Usage: check.sh [--record] path/to/kvalon-cli
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
if [ "$1" = "--record" ]; then
  bash "$here/runs.sh" "$2" > "$here/cli-baseline.txt"
  exit 0
fi
bash "$here/runs.sh" "$1" | diff -u "$here/cli-baseline.txt" -
