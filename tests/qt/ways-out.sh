#!/usr/bin/env bash
# Every way out of the running program ends in the same orderly shutdown:
# with a value typed just before, the display going away (the X server
# killed) and SIGTERM, SIGHUP and SIGINT each end the program with exit
# status 0 and leave that value in "save.ft". A notice of a failed save
# ("save.ft" a directory) leaves the keyboard focus in the main window.
# Usage: ways-out.sh path/to/kvalon
set -euo pipefail

binary=$(readlink -f "$1")
work=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# An X server of our own on the first free display from :100 on.
start_server() {
  local n=100
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  server=$!
  export DISPLAY=":$n"
  for _ in $(seq 100); do
    xdotool getmouselocation >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "no X server" >&2
  return 1
}

failures=0
for way in display TERM HUP INT; do
  start_server
  dir="$work/$way"
  mkdir "$dir"
  cp "$binary" "$dir/kvalon"
  QT_QPA_PLATFORM=xcb "$dir/kvalon" >"$dir/output" 2>&1 &
  program=$!
  window=
  for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --name 'Квалон' 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.05
  done
  for _ in $(seq 100); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && break
    sleep 0.05
  done
  xdotool type --delay 30 "$way" >/dev/null 2>&1 || true  # letters are refused: only the digits
  xdotool type --delay 30 "73" >/dev/null 2>&1
  if [ "$way" = display ]; then
    kill "$server"
    wait "$server" 2>/dev/null || true
    server=
  else
    kill -s "$way" "$program" || echo "the program had ended before SIG$way" >>"$dir/output"
  fi
  status=0
  wait "$program" || status=$?
  [ -n "$server" ] && { kill "$server"; wait "$server" 2>/dev/null || true; server=; }
  saved=$(tr -d '\r' <"$dir/save.ft" 2>/dev/null | grep -A1 '^\[savedate\]$' | tail -1 || true)
  if [ "$status" -ne 0 ] || [ "$saved" != "DATA=73" ]; then
    echo "FAIL $way: exit status $status, savedate line '$saved'" >&2
    cat "$dir/output" >&2
    failures=$((failures + 1))
  else
    echo "ok $way"
  fi
done
# The notice of a save that fails shows beside the window the user types in
# and leaves it the keyboard. It comes with the first change typed: the
# start alone, with nothing typed, tells nothing.
start_server
dir="$work/notice"
mkdir -p "$dir/save.ft"
cp "$binary" "$dir/kvalon"
QT_QPA_PLATFORM=xcb "$dir/kvalon" >"$dir/output" 2>&1 &
program=$!
main=
for _ in $(seq 200); do
  main=$( (xdotool search --onlyvisible --name 'Версия' 2>/dev/null || true) | head -1)
  [ -n "$main" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$main" ] && break
  sleep 0.05
done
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
if [ "$quiet" -ne 1 ] || [ "$windows" -lt 2 ] || [ "$focus" != "$main" ]; then
  echo "FAIL notice: $quiet windows at start, $windows after typing, focus $focus," \
    "main window $main" >&2
  failures=$((failures + 1))
else
  echo "ok notice"
fi
exit "$failures"
