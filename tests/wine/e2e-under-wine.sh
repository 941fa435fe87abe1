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
    xvfb-run -a -s "-screen 0 1280x1024x24" "$(readlink -f "$0")"
  exit
fi

here=$(dirname "$(readlink -f "$0")")
export WINEPREFIX=$E2E_WORK/prefix WINEDEBUG=-all
# The program speaks the language of the user's interface: Russian here.
if locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then export LC_ALL=ru_RU.UTF-8; fi
cd "$E2E_WORK/Мои программы"

mkdir -p "$WINEPREFIX"
wineserver -p  # one server for every run below
wineboot -i >/dev/null 2>&1
trap 'wineserver -k 2>/dev/null || true' EXIT

program=(wine ./kvalon.exe)
power_tab=290
# Without a window manager the keys go to the window under the pointer:
# the pointer goes onto the main window (below its panels, away from any
# control) and the window is given the focus, as a user's click would. Xvfb's
# server reports no focus window xdotool could compare.
ready() {
  xdotool mousemove --window "$1" 230 330
  xdotool windowfocus "$1" 2>/dev/null || true
  sleep 1
}
source "$here/../support/window-session.sh"
play_window_session
echo "end-to-end under Wine: passed"
