#!/usr/bin/env bash
# Installs the Debian package with apt-get as a user would, checks what it
# put where, runs kvalon-cli from /usr/bin against a build tree's kvalon-cli
# and the window program under Xvfb, then removes the package and checks
# that none of its files is left. Runs as root (apt-get); the window program
# runs as "nobody", as an ordinary user whose /usr/bin is not writable, and
# as root, who could write there: neither leaves anything in /usr/bin.
# Usage: check.sh dist/kvalon_VERSION_ARCH.deb path/to/build/kvalon-cli
set -euo pipefail
deb=$(readlink -f "$1")
reference=$(readlink -f "$2")
here=$(dirname "$(readlink -f "$0")")
fail() { echo "FAIL: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "needs root, for apt-get"
export DEBIAN_FRONTEND=noninteractive

if dpkg-query -W -f='${Status}' kvalon 2>/dev/null | grep -q "install ok installed"; then
  fail "kvalon is installed already; remove it first"
fi
work=$(mktemp -d)
installed=""
xvfb=""
program=""
cleanup() {
  if [ -n "$program" ]; then kill "$program" 2>/dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
  # A failed check leaves no package behind either.
  if [ -n "$installed" ]; then apt-get remove -y -q kvalon >/dev/null || true; fi
}
trap cleanup EXIT

echo "-- install"
installed=1
apt-get install -y -q "$deb" >/dev/null
files=$(dpkg -L kvalon)

echo "-- contents"
for path in /usr/bin/kvalon /usr/bin/kvalon-cli \
    /usr/share/man/man1/kvalon.1.gz /usr/share/man/man1/kvalon-cli.1.gz \
    /usr/share/man/ru/man1/kvalon.1.gz /usr/share/man/ru/man1/kvalon-cli.1.gz \
    /usr/share/bash-completion/completions/kvalon-cli \
    /usr/share/applications/kvalon.desktop /usr/share/metainfo/org.example.kvalon.metainfo.xml \
    /usr/share/icons/hicolor/scalable/apps/kvalon.svg \
    /usr/share/doc/kvalon/copyright /usr/share/doc/kvalon/changelog.gz \
    /usr/share/doc/kvalon/index.html; do
  [ -e "$path" ] || fail "$path is missing"
done
for size in 16 24 32 48 64 128 256; do
  icon=/usr/share/icons/hicolor/${size}x${size}/apps/kvalon.png
  file -b "$icon" | grep -q "PNG image data, $size x $size," || fail "$icon is not $size x $size"
done
for page in kvalon kvalon-cli; do
  [ "$(man -w "$page")" = "/usr/share/man/man1/$page.1.gz" ] || fail "man does not find $page(1)"
  [ "$(LC_ALL=ru_RU.UTF-8 man -w "$page")" = "/usr/share/man/ru/man1/$page.1.gz" ] \
    || fail "man does not find the Russian $page(1) under a Russian locale"
done
# The desktop entry speaks English by default and Russian under a Russian locale.
grep -qx 'GenericName=Physical quantity converter' /usr/share/applications/kvalon.desktop \
  && grep -qx 'GenericName\[ru\]=Конвертер физических величин' /usr/share/applications/kvalon.desktop \
  || fail "the desktop entry is not in English and Russian"
bash -c 'source /usr/share/bash-completion/completions/kvalon-cli && complete -p kvalon-cli' >/dev/null \
  || fail "the completion does not load"
# The link button opens the maker's page installed beside the program: the
# program finds it at run time, relative to its own folder.
[ -f /usr/share/doc/kvalon/index.html ] || fail "the maker's page is not installed"
grep -aq '\.\./share/doc/kvalon/index\.html' /usr/bin/kvalon || fail "kvalon does not look for the installed page"

echo "-- kvalon-cli from /usr/bin"
from_usr=$(/usr/bin/kvalon-cli convert pressure 2 бар)
built=$("$reference" convert pressure 2 бар)
[ "$from_usr" = "$built" ] || fail "/usr/bin/kvalon-cli prints
$from_usr
where the build tree's prints
$built"

echo "-- kvalon from /usr/bin under Xvfb"
chown nobody "$work"
Xvfb -displayfd 3 -ac -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>/dev/null & xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=:$(cat "$work/display")
# Runs /usr/bin/kvalon with HOME=$1 (the rest: what runs it, such as
# setpriv), waits for its window, closes it and checks that it ended with 0.
# A UTF-8 locale, as a user's session has: Qt writes the window's title in
# the locale's encoding, and xdotool looks for it there.
run_window() {
  local home=$1 status=0 main
  shift
  env -i DISPLAY="$DISPLAY" HOME="$home" PATH=/usr/bin:/bin QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 \
    "$@" /usr/bin/kvalon & program=$!
  main=$(timeout 90 xdotool search --sync --onlyvisible --name 'Квалон|Kvalon' | head -n 1) \
    || fail "no window of /usr/bin/kvalon ($*)"
  [ -n "$main" ] || fail "no window of /usr/bin/kvalon ($*)"
  /usr/bin/python3 "$here/../qt/xclose.py" "$main"
  timeout 20 tail --pid="$program" -f /dev/null || fail "kvalon did not end after its window closed ($*)"
  wait "$program" || status=$?
  program=""
  [ "$status" -eq 0 ] || fail "kvalon ended with $status ($*)"
}

run_window "$work" setpriv --reuid=nobody --regid=nogroup --clear-groups
# An ordinary user cannot write /usr/bin: save.ft goes to ~/.config/kvalon/.
[ -f "$work/.config/kvalon/save.ft" ] || fail "no save.ft in ~/.config/kvalon/"
[ ! -e /usr/bin/save.ft ] || fail "kvalon wrote /usr/bin/save.ft"

echo "-- kvalon from /usr/bin as root"
# Root could write /usr/bin, but the installed program keeps its settings
# in root's configuration folder too.
mkdir -p "$work/root"
run_window "$work/root" env
[ -f "$work/root/.config/kvalon/save.ft" ] || fail "no save.ft in root's ~/.config/kvalon/"
left_in_bin=$(find /usr/bin -maxdepth 1 -name 'save.ft*')
[ -z "$left_in_bin" ] || fail "kvalon run by root wrote into /usr/bin: $left_in_bin"

echo "-- remove"
apt-get remove -y -q kvalon >/dev/null
installed=""
left=""
while IFS= read -r path; do
  if [ -f "$path" ] || [ -L "$path" ]; then left+="$path"$'\n'; fi
done <<< "$files"
left+=$(find /usr -path /usr/local -prune -o -path '*kvalon*' -print)
[ -z "$left" ] || fail "left after removal:
$left"
echo "package check passed"
