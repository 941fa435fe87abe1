#!/usr/bin/env bash
# scripts/check-translations.sh on small PO files made here: it passes a
# complete translation and fails each kind of unfinished or broken one.
# Usage: check-translations.sh path/to/scripts/check-translations.sh
set -uo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0 passed=0

header='msgid ""
msgstr ""
"Project-Id-Version: kvalon\n"
"PO-Revision-Date: 2026-12-14 12:00+0000\n"
"Last-Translator: Квалон developers\n"
"Language-Team: English\n"
"Language: en\n"
"MIME-Version: 1.0\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Content-Transfer-Encoding: 8bit\n"
'
done_entry='
msgid "Давление"
msgstr "Pressure"
'

# expect NAME STATUS (0 passes, 1 fails) FILE=ENTRIES...: a folder with
# each FILE (a path under it) holding the header and its entries.
expect() {
  local name=$1 want=$2 dir="$work/$1" got
  shift 2
  mkdir -p "$dir"
  for file in "$@"; do
    mkdir -p "$(dirname "$dir/${file%%=*}")"
    printf '%s%s' "$header" "${file#*=}" > "$dir/${file%%=*}"
  done
  bash "$check" "$dir" > "$work/$name.out" 2>&1
  got=$?
  if [ "$got" = "$want" ]; then
    passed=$((passed + 1))
  else
    echo "FAIL: $name: status $got, expected $want" >&2
    cat "$work/$name.out" >&2
    failed=$((failed + 1))
  fi
}

expect complete 0 "en.po=$done_entry" "meta/en.po=$done_entry"
expect untranslated 1 "en.po=$done_entry
msgid \"Площадь\"
msgstr \"\"
"
expect fuzzy 1 "en.po=$done_entry
#, fuzzy
msgid \"Площадь\"
msgstr \"Area\"
"
expect fuzzy-in-a-subfolder 1 "en.po=$done_entry" "meta/en.po=
#, fuzzy
msgid \"Мощность\"
msgstr \"Power\"
"
expect format-mismatch 1 "en.po=
#, c-format
msgid \"%d бар\"
msgstr \"bar\"
"
expect syntax-error 1 "en.po=
msgid \"Давление\"
msgstr Pressure
"
expect obsolete-is-no-fault 0 "en.po=$done_entry
#~ msgid \"Сила\"
#~ msgstr \"\"
"
mkdir -p "$work/empty"
bash "$check" "$work/empty" > /dev/null 2>&1 && { echo "FAIL: a folder without PO files passes" >&2; failed=$((failed + 1)); } \
  || passed=$((passed + 1))

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
