#!/usr/bin/env bash
# Every way out of the running program ends in the same orderly shutdown:
# with a value typed just before, and with nothing else, a tool-tip (shown
# and hidden again), the help window or a field's context menu shown
# before, the display going away (the X server killed) and SIGTERM, SIGHUP
# and SIGINT each end the program with exit status 0 and leave that value
# in "save.ft". A notice of a failed save ("save.ft" a directory) leaves the
# keyboard focus in the main window; the box telling the loss at exit does
# not wait for a click when the program is being ended.
# Usage: ways-out.sh path/to/kvalon
set -euo pipefail
# The windows are found by their Russian captions: the program speaks the
# locale's language.
export LC_ALL=ru_RU.UTF-8

binary=$(readlink -f "$1")
here=$(dirname "$(readlink -f "$0")")
work=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# An X server of our own on a display it picks itself (other tests may
# start theirs at the same time).
start_server() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  server=$!
  for _ in $(seq 100); do
    if [ -s "$work/display" ]; then
      export DISPLAY=":$(head -1 "$work/display")"
      xdotool getmouselocation >/dev/null 2>&1 && return 0
    fi
    sleep 0.05
  done
  echo "no X server" >&2
  return 1
}

stop_server() {
  [ -z "$server" ] && return 0
  kill "$server"
  wait "$server" 2>/dev/null || true
  server=
}

# Starts a copy of the program in $dir and waits until its main window has
# the keyboard: sets $program and $window.
start_program() {
  cp "$binary" "$dir/kvalon"
  QT_QPA_PLATFORM=xcb "$dir/kvalon" >"$dir/output" 2>&1 &
  program=$!
  window=
  for _ in $(seq 200); do
    window=$( (xdotool search --onlyvisible --name 'Версия' 2>/dev/null || true) | head -1)
    [ -n "$window" ] && break
    sleep 0.05
  done
  for _ in $(seq 100); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && break
    sleep 0.05
  done
}

# The main window opens at 100, 100 (screen pixels) without a window
# manager's frame: the places below are in its client area.
show() {
  case "$1" in
    nothing) ;;
    tooltip)  # the link button's tip shows after 0.5 s; the pointer leaves
      xdotool mousemove 440 185
      sleep 1.5
      xdotool mousemove 300 500
      sleep 0.3
      ;;
    help)  # "О программе" in the menu bar
      xdotool mousemove 140 108 click 1
      sleep 0.8
      ;;
    menu)  # the value field's context menu, left open
      xdotool mousemove 140 189 click 3
      sleep 0.8
      ;;
  esac
}

end_program() {
  if [ "$1" = display ]; then
    stop_server
  else
    kill -s "$1" "$program" || echo "the program had ended before SIG$1" >>"$dir/output"
  fi
}

# Sets $status to the exit status of $program, or 124 when it has not
# ended within 10 s (it is killed then).
wait_for_program() {
  for _ in $(seq 200); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$program" 2>/dev/null; then
    kill -KILL "$program"
    wait "$program" 2>/dev/null || true
    status=124
    return
  fi
  status=0
  wait "$program" || status=$?
}

failures=0
fail() {
  echo "FAIL $1" >&2
  cat "$dir/output" >&2
  failures=$((failures + 1))
}

for shown in nothing tooltip help menu; do
  for way in display TERM HUP INT; do
    start_server
    dir="$work/$shown-$way"
    mkdir "$dir"
    start_program
    xdotool type --delay 30 "$way" >/dev/null 2>&1 || true  # letters are refused: only the digits
    xdotool type --delay 30 "73" >/dev/null 2>&1
    show "$shown"
    end_program "$way"
    wait_for_program
    stop_server
    saved=$(tr -d '\r' 2>/dev/null <"$dir/save.ft" | grep -A1 '^\[savedate\]$' | tail -1 || true)
    if [ "$status" -ne 0 ] || [ "$saved" != "DATA=73" ]; then
      fail "$shown, then $way: exit status $status, savedate line '$saved'"
    else
      echo "ok $shown, then $way"
    fi
  done
done

# The notice of a save that fails shows beside the window the user types in
# and leaves it the keyboard. It comes with the first change typed: the
# start alone, with nothing typed, tells nothing.
start_server
dir="$work/notice"
mkdir -p "$dir/save.ft"
start_program
sleep 0.5
quiet=$( (xdotool search --onlyvisible --name 'Квалон' 2>/dev/null || true) | wc -l)
xdotool type --delay 30 "42" >/dev/null 2>&1
windows=
for _ in $(seq 200); do
  windows=$( (xdotool search --onlyvisible --name 'Квалон' 2>/dev/null || true) | wc -l)
  [ "$windows" -ge 2 ] && break
  sleep 0.05
done
focus=$(xdotool getwindowfocus)
kill -s TERM "$program"
wait "$program" || true
stop_server
if [ "$quiet" -ne 1 ] || [ "$windows" -lt 2 ] || [ "$focus" != "$window" ]; then
  fail "notice: $quiet windows at start, $windows after typing, focus $focus, main window $window"
else
  echo "ok notice"
fi

# The user closes the window with a loss to tell: the box waits for a
# click, but when the program is then ended, it ends at once with 0.
for way in TERM display; do
  start_server
  dir="$work/box-$way"
  mkdir -p "$dir/save.ft"
  start_program
  xdotool type --delay 30 "42" >/dev/null 2>&1
  /usr/bin/python3 "$here/xclose.py" "$window"
  box=
  for _ in $(seq 200); do
    box=$( (xdotool search --onlyvisible --name 'Квалон' 2>/dev/null || true) | head -1)
    [ -n "$box" ] && ! xdotool search --onlyvisible --name 'Версия' >/dev/null 2>&1 && break
    box=
    sleep 0.05
  done
  end_program "$way"
  wait_for_program
  stop_server
  if [ -z "$box" ] || [ "$status" -ne 0 ]; then
    fail "the box at exit, then $way: box '$box', exit status $status"
  else
    echo "ok the box at exit, then $way"
  fi
done
exit "$failures"
