#!/usr/bin/env bash
# Runs the golden table of kvalon-cli runs (tests/golden/runs.sh) with
# kvalon-cli.exe under Wine and compares its output with the Linux
# baseline, byte for byte. Wine ends console lines with CR LF: the wrapper
# below drops the CRs of stdout and stderr (a settings file's bytes are
# compared as they are). Usage: cli-under-wine.sh path/to/kvalon-cli.exe
#
# Then the same program writes to a console (a pseudo-terminal made by
# script(1), which Wine turns into a console): its Cyrillic must come out as
# the text it pipes, not as its UTF-8 bytes read in the console's code page.
#
# Speed: one wineserver serves the whole table (a Wine start without a
# server running costs seconds), and the runs that touch no settings file
# go several at once (KVALON_RUNS_JOBS, default one more than the cores).
# The prefix is a new one of its own: a server of another prefix's user
# that is just ending could fail a run.
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
golden=$here/../golden
exe=$(readlink -f "$1")
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all
export KVALON_RUNS_JOBS=${KVALON_RUNS_JOBS:-$(($(nproc) + 1))}
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT

mkdir -p "$WINEPREFIX"
wineserver -p  # one server for the whole table, not one per run
wineboot -i >/dev/null 2>&1

# runs.sh takes the program as its argument: this stands in for kvalon-cli.
cat >"$work/kvalon-cli" <<WRAPPER
#!/usr/bin/env bash
out=$work/\$\$.out err=$work/\$\$.err  # removed with the work folder
wine "$exe" "\$@" >"\$out" 2>"\$err"
status=\$?
tr -d '\r' <"\$out"
tr -d '\r' <"\$err" >&2
exit \$status
WRAPPER
chmod +x "$work/kvalon-cli"

bash "$golden/runs.sh" "$work/kvalon-cli" >"$work/table.txt"
diff -u "$golden/cli-baseline.txt" "$work/table.txt"

# A console shows what a pipe gets. Wine's console draws the text itself:
# it hides the cursor around each write, ends lines with CR CR LF and turns
# tabs into blanks, so both sides are compared with runs of blanks as one.
console_matches_pipe() {  # a locale, then kvalon-cli's arguments
  local locale=$1
  shift
  local piped shown
  piped=$(LANG=$locale LC_ALL=$locale wine "$exe" "$@" 2>&1 | tr -d '\r' | tr -s ' \t' ' ') || true
  shown=$(LANG=$locale LC_ALL=$locale script -qec "$(printf '%q ' wine "$exe" "$@")" /dev/null \
    | sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' | tr -d '\r' | tr -s ' \t' ' ') || true
  if [ "$piped" != "$shown" ]; then
    echo "kvalon-cli.exe $* under $locale: the console shows" >&2
    echo "$shown" >&2
    echo "where a pipe gets" >&2
    echo "$piped" >&2
    return 1
  fi
}
console_matches_pipe C.UTF-8 convert pressure 2 бар
console_matches_pipe C.UTF-8 convert 2 Мбар Па           # the message, on stderr
console_matches_pipe ru_RU.UTF-8 convert temperature 36.6 °C
console_matches_pipe ru_RU.UTF-8 eval "1/"                # a Russian message
