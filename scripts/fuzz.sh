#!/usr/bin/env bash
# Builds the fuzzers (clang, libFuzzer with the address and undefined-
# behaviour sanitizers, in build-fuzz/) and runs each for a while.
#
#   scripts/fuzz.sh [-t SECONDS] [-k] [TARGET...]
#
# -t  seconds per fuzzer (default 25, what CI gives each);
# -k  keep what the run found: the inputs that reach new code are merged
#     into the seed folder fuzz/corpus/<target>/ (libFuzzer -merge=1, so
#     only inputs that add coverage come in), ready to be committed;
# TARGET  fuzz_extended, fuzz_formula, fuzz_ini, fuzz_numbers (default: all).
#
# Each fuzzer starts from its seeds, fuzz/corpus/<target>/, and grows its
# own corpus in build-fuzz/corpus/<target>/, which the next run goes on
# from: a long run can be stopped and taken up again.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=25
keep=0
while getopts "t:k" option; do
  case $option in
    t) seconds=$OPTARG ;;
    k) keep=1 ;;
    *) sed -n '2,15p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

CXX=clang++ cmake -S . -B build-fuzz -DKVALON_GUI=OFF -DKVALON_FUZZ=ON -DBUILD_TESTING=OFF \
  -DKVALON_SANITIZE=fuzzer-no-link,address,undefined >/dev/null
if [ $# -gt 0 ]; then
  cmake --build build-fuzz -j"$(nproc)" --target "$@"
else
  cmake --build build-fuzz -j"$(nproc)"
fi

targets=("$@")
if [ ${#targets[@]} = 0 ]; then
  for fuzzer in build-fuzz/fuzz/fuzz_*; do
    [ -x "$fuzzer" ] && targets+=("$(basename "$fuzzer")")
  done
fi
for target in "${targets[@]}"; do
  fuzzer=build-fuzz/fuzz/$target
  seeds=fuzz/corpus/$target
  corpus=build-fuzz/corpus/$target
  mkdir -p "$corpus"
  [ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
  echo "-- $target"
  "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 "$corpus" 2>&1 | tail -n 3
  if [ "$keep" = 1 ]; then
    mkdir -p "$seeds"
    "$fuzzer" -merge=1 "$seeds" "$corpus" 2>&1 | tail -n 1
  fi
done
