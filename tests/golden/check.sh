#!/usr/bin/env bash
# Runs runs.sh and compares its output with cli-baseline.txt; with --record,
# writes the baseline instead. With --factors=table, every convert and show
# computes with the tables' factors and the baseline is
# cli-baseline-table.txt.
# Usage: check.sh [--record] [--factors=table] path/to/kvalon-cli
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
record=0
baseline=$here/cli-baseline.txt
export KVALON_RUNS_FACTORS=
while [ $# -gt 1 ]; do
  case $1 in
    --record) record=1 ;;
    --factors=table)
      KVALON_RUNS_FACTORS=table
      baseline=$here/cli-baseline-table.txt
      ;;
    *) echo "check.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
if [ "$record" = 1 ]; then
  bash "$here/runs.sh" "$1" > "$baseline"
  exit 0
fi
bash "$here/runs.sh" "$1" | diff -u "$baseline" -
