#!/usr/bin/env bash
# Screenshots of kvalon.exe under Wine on Xvfb, values typed as a user types
# them: every tab, and the help window over the main window. Xvfb runs no
# window manager, so the windows show without their title bars.
# Usage: docs/windows/screenshots.sh path/to/kvalon.exe OUTPUT_DIR [ru|en]
# The program speaks the language of Wine's user interface, which follows
# the locale: Russian, or English with "en".
set -euo pipefail

if [ -z "${SHOTS_INNER:-}" ]; then
  program=$(readlink -f "$1")
  out=$(mkdir -p "$2" && readlink -f "$2")
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cp "$program" "$work/kvalon.exe"
  SHOTS_INNER=1 SHOTS_WORK="$work" SHOTS_OUT="$out" SHOTS_LANG="${3:-ru}" \
    xvfb-run -a -s "-screen 0 800x600x24" "$(readlink -f "$0")"
  exit
fi

root=$(cd "$(dirname "$(readlink -f "$0")")/../.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build-windows/wineprefix} WINEDEBUG=-all
cd "$SHOTS_WORK"
if [ "$SHOTS_LANG" = en ]; then
  export LC_ALL=C.UTF-8 title=Kvalon help=Help
else
  export LC_ALL=ru_RU.UTF-8 title=Квалон help=Помощь
fi
wine ./kvalon.exe &
main=$(timeout 30 xdotool search --sync --onlyvisible --name "$title" | head -n 1)
sleep 1

# The place of an X window on the screen: sets X, Y, WIDTH and HEIGHT.
place() { eval "$(xdotool getwindowgeometry --shell "$1")"; }
shot() {  # shot NAME [GEOMETRY]: the main window by default
  sleep 0.8
  place "$main"
  import -window root -crop "${2:-${WIDTH}x${HEIGHT}+${X}+${Y}}" +repage "$SHOTS_OUT/$1.png"
}
type_value() { xdotool type --delay 60 "$1"; }

type_value 2.5
shot pressure
for tab in temperature:36.6 area:1000000 power:100; do
  xdotool key ctrl+Tab
  sleep 0.4
  type_value "${tab#*:}"
  shot "${tab%%:*}"
done
# The further tab: a quantity from the list (two Shift+Tabs back from the
# value field, past the tab strip), then a unit and a value.
further() {  # further QUANTITY UNIT VALUE NAME: positions in the lists
  xdotool key --delay 300 shift+Tab shift+Tab Home
  for _ in $(seq "$1"); do xdotool key --delay 300 Down; done
  xdotool key --delay 300 Tab Tab Tab Home
  for _ in $(seq "$2"); do xdotool key --delay 300 Down; done
  xdotool key --delay 300 shift+Tab ctrl+a
  type_value "$3"
  sleep 1
  shot "$4"
}
xdotool key ctrl+Tab
sleep 0.4
further 0 0 2.5 other-length
further 8 4 1 other-energy
further 3 6 100 other-volume-flow
further 12 1 90 other-angle
xdotool key ctrl+Tab
xdotool mousemove --window "$main" 40 8 click 1  # the help's item, first in the menu bar
help=$(timeout 10 xdotool search --sync --onlyvisible --name "$help" | head -n 1)
xdotool mousemove 790 590
# Both windows whole: the help window lies below the main window's menu bar.
place "$help"
left=$X top=$Y right=$((X + WIDTH)) bottom=$((Y + HEIGHT))
place "$main"
((X < left)) && left=$X
((Y < top)) && top=$Y
((X + WIDTH > right)) && right=$((X + WIDTH))
((Y + HEIGHT > bottom)) && bottom=$((Y + HEIGHT))
shot help "$((right - left))x$((bottom - top))+$left+$top"
wineserver -k
