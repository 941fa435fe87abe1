#!/usr/bin/env bash
# End-to-end test of the real program under Xvfb: a copy of the binary in a
# temporary directory, driven by xdotool as a user would drive it, closed as
# a window manager's close box closes it, then its exit code and the
# "save.ft" it left are checked. Usage: e2e.sh path/to/kvalon
set -euo pipefail

if [ -z "${E2E_INNER:-}" ]; then
  binary=$(readlink -f "$1")
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cp "$binary" "$work/kvalon"
  E2E_INNER=1 E2E_WORK="$work" xvfb-run -a -s "-screen 0 1024x768x24" "$(readlink -f "$0")"
  exit
fi

here=$(dirname "$(readlink -f "$0")")
cd "$E2E_WORK"
export QT_QPA_PLATFORM=xcb
# Under a comma-decimal locale, as a Russian user runs it: Qt applies the
# locale to the C library, and no number may pass through it.
if locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then export LC_ALL=ru_RU.UTF-8; fi
fail() { echo "FAIL: $*" >&2; exit 1; }
window_named() { timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1; }
has_focus() {  # waits until window $1 has the keyboard focus
  for _ in $(seq 200); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
    sleep 0.05
  done
  return 1
}
close_window() { /usr/bin/python3 "$here/xclose.py" "$1"; }
ends_with_zero() {  # waits for the process and checks its exit code
  local status=0
  wait "$1" || status=$?
  [ "$status" -eq 0 ] || fail "exit code $status"
}
section_value() {  # the DATA of section $1 in save.ft
  awk -v want="[$1]" '{ sub(/\r$/, "") } $0 == want { found = 1; next } /^\[/ { found = 0 }
                      found && /^DATA=/ { print substr($0, 6); exit }' save.ft
}

# "/ih": only the box, no main window, no settings file.
mkdir info && cp kvalon info/ && (cd info && ./kvalon /ih) & info=$!
box=$(window_named 'Сведения') || fail "no information box"
[ -z "$(xdotool search --onlyvisible --name 'Квалон' || true)" ] || fail "/ih opened the main window"
close_window "$box"
ends_with_zero "$info"
[ ! -e info/save.ft ] || fail "/ih wrote save.ft"

# First run: type a pressure with a decimal comma, Ctrl+Tab to the
# temperature tab and type one there, switch to the power tab, type a power,
# open the help window (owned by the main window), close the main window
# with the help window still open.
./kvalon & program=$!
main=$(window_named 'Квалон') || fail "no main window"
has_focus "$main" || fail "the main window never got the keyboard focus"
xdotool type --delay 40 '2,5'                       # the comma is the point
xdotool key ctrl+Tab                                # the tab "Температура"
sleep 0.3
xdotool type --delay 40 -- '-40,5'
xdotool mousemove --window "$main" 330 36 click 1   # the tab "Мощность"
sleep 0.3
xdotool type --delay 40 '1e3x'                      # the x is undone
xdotool mousemove --window "$main" 40 9 click 1     # the menu item "О программе"
help=$(window_named 'Помощь') || fail "no help window"
transient=$(xprop -id "$help" WM_TRANSIENT_FOR)
[ "${transient##* }" = "$(printf '0x%x' "$main")" ] || fail "help window not owned: $transient"
close_window "$main"
ends_with_zero "$program"

[ "$(section_value savedate)" = "2.5" ] || fail "savedate is '$(section_value savedate)'"
[ "$(section_value savt)" = "0" ] || fail "savt is '$(section_value savt)'"
[ "$(section_value savedate1)" = "-40.5" ] || fail "savedate1 is '$(section_value savedate1)'"
[ "$(section_value savedate4)" = "1000" ] || fail "savedate4 is '$(section_value savedate4)'"

# Second run: the saved values come back (the restore writes them again
# unchanged) and the program ends cleanly without any input.
./kvalon & program=$!
main=$(window_named 'Квалон') || fail "no main window on the second run"
close_window "$main"
ends_with_zero "$program"
[ "$(section_value savedate)" = "2.5" ] || fail "savedate after restart is '$(section_value savedate)'"
[ "$(section_value savedate4)" = "1000" ] || fail "savedate4 after restart is '$(section_value savedate4)'"

# The whole file, byte for byte, as this session has always left it.
golden="$here/../golden/window-session.hex"
if [ -n "${E2E_RECORD:-}" ]; then
  od -An -tx1 -v save.ft > "$golden"
elif ! od -An -tx1 -v save.ft | diff -u "$golden" - >&2; then
  fail "save.ft differs from $golden"
fi
echo "end-to-end: passed"
