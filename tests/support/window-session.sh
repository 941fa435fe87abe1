# The window session both end-to-end tests play (sourced, not run): the
# program run as a user runs it under Xvfb, driven by xdotool, closed as a
# window manager's close box closes it; then its exit codes and the
# "save.ft" it left in the current folder are checked, and the file is
# compared byte for byte with tests/golden/window-session.hex (rewritten
# instead when E2E_RECORD is set).
#
# The sourcing script sets, in the folder the program runs in:
#   program   the command that starts the program (an array)
#   power_tab the x of the tab "Мощность" in the main window
#   ready     a function given the main window's id that returns once the
#             window takes keyboard input
# and then calls play_window_session.

session_dir=$(dirname "${BASH_SOURCE[0]}")

fail() { echo "FAIL: $*" >&2; exit 1; }
window_named() { timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -n 1; }
close_window() { /usr/bin/python3 "$session_dir/../qt/xclose.py" "$1"; }
ends_with_zero() {  # waits for the process and checks its exit code
  local status=0
  wait "$1" || status=$?
  [ "$status" -eq 0 ] || fail "exit code $status"
}
section_value() {  # the DATA of section $1 in save.ft
  awk -v want="[$1]" '{ sub(/\r$/, "") } $0 == want { found = 1; next } /^\[/ { found = 0 }
                      found && /^DATA=/ { print substr($0, 6); exit }' save.ft
}
expect_section() {  # section $1 holds $2 (after $3)
  [ "$(section_value "$1")" = "$2" ] || fail "$1 is '$(section_value "$1")'${3:+ $3}"
}

play_window_session() {
  local info main help transient running

  # "/ih": only the box, no main window, no settings file.
  "${program[@]}" /ih & info=$!
  box=$(window_named 'Сведения') || fail "no information box"
  [ -z "$(xdotool search --onlyvisible --name 'Квалон' || true)" ] || fail "/ih opened the main window"
  close_window "$box"
  ends_with_zero "$info"
  [ ! -e save.ft ] || fail "/ih wrote save.ft"

  # First run: a pressure with a decimal comma, Ctrl+Tab to the
  # temperature tab and a temperature there, a click on the power tab and a
  # power, the help window (owned by the main window) opened from the menu,
  # then the main window closed with the help window still open.
  "${program[@]}" & running=$!
  main=$(window_named 'Квалон') || fail "no main window"
  ready "$main" || fail "the main window never took the keyboard"
  xdotool type --delay 40 '2,5'                             # the comma is the point
  xdotool key ctrl+Tab                                      # the tab "Температура"
  sleep 0.3
  xdotool type --delay 40 -- '-40,5'
  xdotool mousemove --window "$main" "$power_tab" 36 click 1  # the tab "Мощность"
  sleep 0.3
  xdotool type --delay 40 '1e3x'                            # the x is undone
  xdotool mousemove --window "$main" 40 9 click 1           # the menu item "О программе"
  help=$(window_named 'Помощь') || fail "no help window"
  transient=$(xprop -id "$help" WM_TRANSIENT_FOR)
  [ "${transient##* }" = "$(printf '0x%x' "$main")" ] || fail "help window not owned: $transient"
  close_window "$main"
  ends_with_zero "$running"
  [ -z "$(xdotool search --onlyvisible --name 'Помощь' || true)" ] ||
    fail "the help window outlived the program"
  expect_section savedate 2.5
  expect_section savt 0
  expect_section savedate1 -40.5
  expect_section savedate4 1000

  # Second run: the saved values come back (the restore writes them again
  # unchanged) and the program ends cleanly without any input.
  "${program[@]}" & running=$!
  main=$(window_named 'Квалон') || fail "no main window on the second run"
  close_window "$main"
  ends_with_zero "$running"
  expect_section savedate 2.5 "after restart"
  expect_section savedate4 1000 "after restart"

  # The whole file, byte for byte, as this session has always left it.
  local golden=$session_dir/../golden/window-session.hex
  if [ -n "${E2E_RECORD:-}" ]; then
    od -An -tx1 -v save.ft > "$golden"
  elif ! od -An -tx1 -v save.ft | diff -u "$golden" - >&2; then
    fail "save.ft differs from $golden"
  fi
}
