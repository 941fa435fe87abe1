#!/usr/bin/env bash
# The end of the session under Wine (wineboot --end-session sends
# WM_QUERYENDSESSION and WM_ENDSESSION, then ends what is left): kvalon.exe
# finishes its pending writes within its bound and ends with 0 itself.
# Another program holds "save.ft.lock" (an fcntl lock, which Wine's
# LockFileEx meets) while a value is typed, so the value is still pending
# when the session ends:
#   - the lock is freed a second later: the value is in "save.ft";
#   - the lock stays: the program ends all the same, within its bound, and
#     tells the loss on stderr, which only its own shutdown does (Wine
#     ending the process would lose the value without a word).
# Usage: end-session-under-wine.sh path/to/kvalon.exe
set -euo pipefail

if [ -z "${END_INNER:-}" ]; then
  exe=$(readlink -f "$1")
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cp "$exe" "$work/kvalon.exe"
  END_INNER=1 END_WORK="$work" \
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$(readlink -f "$0")"
  exit
fi

export WINEPREFIX=$END_WORK/prefix WINEDEBUG=-all
# The program speaks the language of the user's interface: Russian here,
# as the window's caption and the message looked for below are.
if locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then export LC_ALL=ru_RU.UTF-8; fi
cd "$END_WORK"
mkdir -p "$WINEPREFIX"
wineserver -p  # one server for every run below
wineboot -i >/dev/null 2>&1
trap 'wineserver -k 2>/dev/null || true' EXIT

failures=0
# $1: how long the lock is held after the value is typed (seconds).
run() {
  rm -f save.ft save.ft.lock held
  /usr/bin/python3 -c '
import fcntl, sys, time
lock = open("save.ft.lock", "a+")
fcntl.lockf(lock, fcntl.LOCK_EX)
open("held", "w").close()
time.sleep(float(sys.argv[1]))
' "$1" &
  holder=$!
  while [ ! -e held ]; do sleep 0.05; done
  wine ./kvalon.exe >output 2>&1 &
  program=$!
  window=
  for _ in $(seq 200); do
    window=$( (xdotool search --onlyvisible --name 'Версия' 2>/dev/null || true) | head -1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  # Without a window manager the keys go to the window under the pointer.
  xdotool mousemove --window "$window" 230 330
  xdotool windowfocus "$window" 2>/dev/null || true
  sleep 1
  xdotool type --delay 50 58
  sleep 2.5  # the writer's own wait for the lock is over: the value is pending
  local started=$SECONDS
  wineboot --end-session
  status=0
  wait "$program" || status=$?
  took=$((SECONDS - started))
  kill "$holder" 2>/dev/null || true
  wait "$holder" 2>/dev/null || true
  saved=$(tr -d '\r' 2>/dev/null <save.ft | grep -A1 '^\[savedate\]$' | tail -1 || true)
  told=$(grep -c 'Последние изменения не сохранены' output || true)
}

# The lock is freed 1 s into the end of the session (typed at 1 s, the end at 3.5 s).
run 4.5
if [ "$status" -ne 0 ] || [ "$saved" != "DATA=58" ] || [ "$told" -ne 0 ]; then
  echo "FAIL lock freed: exit status $status, savedate line '$saved'" >&2
  cat output >&2
  failures=$((failures + 1))
else
  echo "ok lock freed during the end of the session: saved"
fi

run 30
if [ "$status" -ne 0 ] || [ -n "$saved" ] || [ "$told" -ne 1 ] || [ "$took" -gt 10 ]; then
  echo "FAIL lock held: exit status $status after ${took}s, savedate line '$saved', told $told times" >&2
  cat output >&2
  failures=$((failures + 1))
else
  echo "ok lock held for good: ended with 0 after ${took}s, the loss told once"
fi
exit "$failures"
