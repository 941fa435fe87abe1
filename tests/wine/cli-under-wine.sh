#!/usr/bin/env bash
# Runs the golden table of kvalon-cli runs (tests/golden/runs.sh) with
# kvalon-cli.exe under Wine and compares its output with the Linux
# baseline, byte for byte. Wine ends console lines with CR LF: the wrapper
# below drops the CRs of stdout and stderr (a settings file's bytes are
# compared as they are). Usage: cli-under-wine.sh path/to/kvalon-cli.exe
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
