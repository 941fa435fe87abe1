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
# Its texts are Russian, as the locale asks, even where that locale is missing.
[ -n "${LC_ALL:-}" ] || export LC_MESSAGES=ru_RU.UTF-8
program=(./kvalon)
power_tab=330
ready() {  # waits until window $1 has the keyboard focus
  for _ in $(seq 200); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
    sleep 0.05
  done
  return 1
}
source "$here/../support/window-session.sh"
play_window_session
echo "end-to-end: passed"
