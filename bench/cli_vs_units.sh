#!/usr/bin/env bash
# One whole kvalon-cli process against one whole GNU units process, both
# converting 2 bar to mmHg. Goal: kvalon-cli is no slower.
#
#   bash bench/cli_vs_units.sh [path/to/kvalon-cli] [runs]
#
# Uses hyperfine when it is installed, else /usr/bin/time over a loop.
# `units` is Debian's package "units", needed by this benchmark only.
set -euo pipefail
cd "$(dirname "$0")/.."

cli=${1:-build/src/cli/kvalon-cli}
runs=${2:-200}
[ -x "$cli" ] || { echo "no kvalon-cli at $cli (build the target kvalon-cli first)" >&2; exit 1; }
if ! command -v units >/dev/null; then
  echo "GNU units is not installed (apt-get install units)" >&2
  exit 1
fi

echo "kvalon-cli: $("$cli" convert pressure 2 бар | grep '^мм.рт.ст.')"
echo "units:      $(units -t "2 bar" "mmHg")"

if command -v hyperfine >/dev/null; then
  # -N: no shell in between, so only the two processes are timed.
  hyperfine -N --warmup 10 --runs "$runs" \
    -n kvalon-cli "$cli convert pressure 2 бар" \
    -n units 'units -t "2 bar" "mmHg"'
  exit 0
fi

timed() {
  local name=$1; shift
  /usr/bin/time -f "$name: %e s for $runs runs (%U s user, %S s system)" \
    bash -c 'for ((i = 0; i < '"$runs"'; i++)); do "$@" >/dev/null; done' _ "$@"
}
timed kvalon-cli "$cli" convert pressure 2 бар
timed units units -t "2 bar" "mmHg"
