#!/usr/bin/env bash
# Checks every translation of Квалон, po/**/*.po: msgfmt --check (the
# header, the format strings and the rest of what msgfmt checks) must pass,
# and no entry may be left untranslated or fuzzy. Prints each file's figures.
# Usage: bash scripts/check-translations.sh [FOLDER]   (FOLDER: po/ of the sources)
set -euo pipefail
if [ $# -gt 0 ]; then
  folder=${1%/}
else
  cd "$(dirname "$0")/.."
  folder=po
fi
shopt -s globstar nullglob
files=("$folder"/**/*.po)
if [ ${#files[@]} -eq 0 ]; then
  echo "no translations under $folder" >&2
  exit 1
fi
failed=0
for po in "${files[@]}"; do
  # msgfmt says its figures on stderr, in English under the C locale:
  # "N translated messages, M fuzzy translations, K untranslated messages."
  if ! figures=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$po" 2>&1); then
    echo "$figures" >&2
    echo "FAIL: $po: msgfmt --check" >&2
    failed=1
    continue
  fi
  summary=$(tail -n 1 <<< "$figures")
  echo "$po: $summary"
  if grep -qE '[0-9]+ (fuzzy translations?|untranslated messages?)' <<< "$summary"; then
    echo "FAIL: $po has fuzzy or untranslated entries:" >&2
    for which in --only-fuzzy --untranslated; do  # their msgids, the header left out
      LC_ALL=C msgattrib "$which" --no-obsolete --no-wrap "$po" | sed '1,/^$/d' \
        | grep -E '^msgid ' >&2 || true
    done
    failed=1
  fi
done
[ "$failed" = 0 ]
