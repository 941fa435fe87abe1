#!/usr/bin/env bash
# End-to-end test of kvalon.exe under Wine on Xvfb, the way a Windows user
# runs it: the .exe copied alone into a folder named in Cyrillic, started
# from there, driven by xdotool, closed as a close box closes it. Then its
# exit code and the "save.ft" it left beside itself are checked: the same
# session as the Linux window test, so the same bytes (Windows-1251, CR LF).
# Usage: e2e-under-wine.sh path/to/kvalon.exe
set -euo pipefail

if [ -z "${E2E_INNER:-}" ]; then
  exe=$(readlink -f "$1")
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir "$work/Мои программы"
  cp "$exe" "$work/Мои программы/kvalon.exe"
  E2E_INNER=1 E2E_WORK="$work" \
    xvfb-run -a -s "-screen 0 1024x768x24" "$(readlink -f "$0")"
  exit
fi

here=$(dirname "$(readlink -f "$0")")
golden=$here/../golden/window-session.hex
export WINEPREFIX=$E2E_WORK/prefix WINEDEBUG=-all
cd "$E2E_WORK/Мои программы"

fail() { echo "FAIL: $*" >&2; exit 1; }
window_named() { timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -n 1; }
close_window() { /usr/bin/python3 "$here/../qt/xclose.py" "$1"; }
ends_with_zero() {  # waits for the process and checks its exit code
  local status=0
  wait "$1" || status=$?
  [ "$status" -eq 0 ] || fail "exit code $status"
}
section_value() {  # the DATA of section $1 in save.ft
  awk -v want="[$1]" '{ sub(/\r$/, "") } $0 == want { found = 1; next } /^\[/ { found = 0 }
                      found && /^DATA=/ { print substr($0, 6); exit }' save.ft
}

mkdir -p "$WINEPREFIX"
wineserver -p  # one server for every run below
wineboot -i >/dev/null 2>&1
trap 'wineserver -k 2>/dev/null || true' EXIT

# "/ih": only the box, no main window, no settings file.
wine ./kvalon.exe /ih & info=$!
box=$(window_named 'Сведения') || fail "no information box"
[ -z "$(xdotool search --onlyvisible --name 'Квалон' || true)" ] || fail "/ih opened the main window"
close_window "$box"
ends_with_zero "$info"
[ ! -e save.ft ] || fail "/ih wrote save.ft"

# First run: a pressure with a decimal comma, Ctrl+Tab to the temperature
# tab and a temperature there, a click on the power tab and a power, the
# help window opened from the menu, then the main window closed with the
# help window still open.
wine ./kvalon.exe & program=$!
main=$(window_named 'Квалон') || fail "no main window"
sleep 1
xdotool type --delay 40 '2,5'                       # the comma is the point
xdotool key ctrl+Tab                                # the tab "Температура"
sleep 0.3
xdotool type --delay 40 -- '-40,5'
xdotool mousemove --window "$main" 290 36 click 1   # the tab "Мощность"
sleep 0.3
xdotool type --delay 40 '1e3x'                      # the x is undone
xdotool mousemove --window "$main" 40 9 click 1     # the menu item "О программе"
help=$(window_named 'Помощь') || fail "no help window"
transient=$(xprop -id "$help" WM_TRANSIENT_FOR)
[ "${transient##* }" = "$(printf '0x%x' "$main")" ] || fail "help window not owned: $transient"
close_window "$main"
ends_with_zero "$program"
[ -z "$(xdotool search --onlyvisible --name 'Помощь' || true)" ] || fail "the help window outlived the program"

[ "$(section_value savedate)" = "2.5" ] || fail "savedate is '$(section_value savedate)'"
[ "$(section_value savt)" = "0" ] || fail "savt is '$(section_value savt)'"
[ "$(section_value savedate1)" = "-40.5" ] || fail "savedate1 is '$(section_value savedate1)'"
[ "$(section_value savedate4)" = "1000" ] || fail "savedate4 is '$(section_value savedate4)'"

# Second run: the saved values come back and the program ends cleanly.
wine ./kvalon.exe & program=$!
main=$(window_named 'Квалон') || fail "no main window on the second run"
close_window "$main"
ends_with_zero "$program"
[ "$(section_value savedate)" = "2.5" ] || fail "savedate after restart is '$(section_value savedate)'"
[ "$(section_value savedate4)" = "1000" ] || fail "savedate4 after restart is '$(section_value savedate4)'"

# The whole file, byte for byte: the bytes the Linux window program leaves
# after the same session.
if ! od -An -tx1 -v save.ft | diff -u "$golden" - >&2; then
  fail "save.ft differs from $golden"
fi
echo "end-to-end under Wine: passed"
