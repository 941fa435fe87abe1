#!/usr/bin/env bash
# Screenshots of the real program under Xvfb, values typed as a user types
# them: every tab, the menu under the pointer, both child windows.
# Usage: docs/screenshots.sh path/to/kvalon OUTPUT_DIR
# docs/kvalon.png (shown in the README) is the pressure tab of this series.
set -euo pipefail

if [ -z "${SHOTS_INNER:-}" ]; then
  binary=$(readlink -f "$1")
  out=$(mkdir -p "$2" && readlink -f "$2")
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cp "$binary" "$work/kvalon"
  SHOTS_INNER=1 SHOTS_WORK="$work" SHOTS_OUT="$out" \
    exec xvfb-run -a -s "-screen 0 800x600x24" "$(readlink -f "$0")"
fi

here=$(dirname "$(readlink -f "$0")")
cd "$SHOTS_WORK"
./kvalon & program=$!
main=$(timeout 20 xdotool search --sync --onlyvisible --name 'Квалон' | head -n 1)
sleep 0.5

shot() {  # shot NAME: the main window's area, plus the child windows over it
  sleep 0.4
  import -window root -crop "${2:-470x330+96+96}" +repage "$SHOTS_OUT/$1.png"
}
tab() { xdotool mousemove --window "$main" "$1" 36 click 1; sleep 0.3; }
unit() {  # unit N: the N-th unit of the list next to the focused value field
  xdotool key Tab Home
  for _ in $(seq "$1"); do xdotool key Down; done
  xdotool key shift+Tab
}

xdotool type --delay 40 '2.5'
shot pressure
tab 150; xdotool type --delay 40 '36.6'; shot temperature
tab 245; unit 5; xdotool type --delay 40 '1'; shot area
tab 330; unit 1; xdotool type --delay 40 '100'; shot power
# The further tab: a quantity chosen from its list, then a value and a unit.
quantity() {  # quantity N: the N-th quantity of the list, then the value field
  xdotool mousemove --window "$main" 330 92 click 1; sleep 0.3
  xdotool key Home
  for _ in $(seq "$1"); do xdotool key Down; done
  xdotool key Return; sleep 0.2
  xdotool mousemove --window "$main" 40 90 click 1; sleep 0.2
}
tab 410; quantity 0; xdotool type --delay 40 '2.5'; shot other-length
quantity 8; unit 4; xdotool type --delay 40 '1'; shot other-energy
quantity 3; unit 6; xdotool type --delay 40 '100'; shot other-volume-flow
quantity 12; unit 1; xdotool type --delay 40 '90'; shot other-angle
xdotool mousemove --window "$main" 120 9; shot menu-hover 470x60+96+96
xdotool mousemove --window "$main" 40 9 click 1; shot help 520x400+30+96
for w in $(xdotool search --onlyvisible --name 'Помощь'); do /usr/bin/python3 "$here/../tests/qt/xclose.py" "$w"; done
xdotool mousemove --window "$main" 200 9 click 1; shot licence 520x400+30+96
/usr/bin/python3 "$here/../tests/qt/xclose.py" "$main"
wait "$program"
