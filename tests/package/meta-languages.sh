#!/usr/bin/env bash
# The desktop entry and the AppStream data that the build made from their
# Russian templates and po/meta/en.po: each text English by default and
# Russian as its "ru" form (the names Квалон and Сталвер stay as they are),
# every text of the templates translated, and both files valid for the
# desktop's and the software centre's own validators where they are installed.
# Usage: meta-languages.sh path/to/kvalon.desktop path/to/org.example.kvalon.metainfo.xml
set -euo pipefail
desktop=$1
metainfo=$2
root=$(dirname "$(readlink -f "$0")")/../..
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

python3 - "$desktop" "$metainfo" <<'PYTHON' || failed=1
import re
import sys
import xml.etree.ElementTree as ET

NAMES = ("Квалон", "Сталвер")
LANG = "{http://www.w3.org/XML/1998/namespace}lang"
failed = False


def fail(message):
    global failed
    print("FAIL: " + message, file=sys.stderr)
    failed = True


def cyrillic(text):
    for name in NAMES:
        text = text.replace(name, "")
    return re.search("[\u0400-\u04ff]", text) is not None


desktop, metainfo = sys.argv[1:3]
entries = dict(line.split("=", 1) for line in open(desktop, encoding="utf-8").read().splitlines()
               if "=" in line)
for key in ("Name", "GenericName", "Comment", "Keywords"):
    if key not in entries:
        fail(f"{desktop}: no {key}")
    elif cyrillic(entries[key]):
        fail(f"{desktop}: {key} is not English: {entries[key]}")
for key in ("GenericName", "Comment", "Keywords"):
    if not cyrillic(entries.get(key + "[ru]", "")):
        fail(f"{desktop}: no Russian {key}[ru]")
for key in entries:
    if "[" in key and not key.endswith("[ru]"):
        fail(f"{desktop}: {key} is neither the default nor Russian")

TRANSLATED = {"summary", "p", "li", "keyword", "caption"}
for parent in ET.parse(metainfo).iter():
    defaults, russian = {}, {}
    for child in parent:
        if len(child):  # a container: its texts are its children's
            continue
        lang = child.get(LANG)
        text = " ".join("".join(child.itertext()).split())
        if lang is None:
            defaults.setdefault(child.tag, []).append(text)
            if cyrillic(text):
                fail(f"{metainfo}: <{child.tag}> is not English: {text}")
        elif lang == "ru":
            russian.setdefault(child.tag, []).append(text)
            if not cyrillic(text):
                fail(f"{metainfo}: <{child.tag} xml:lang=\"ru\"> is not Russian: {text}")
        else:
            fail(f"{metainfo}: <{child.tag} xml:lang=\"{lang}\">")
    for tag in TRANSLATED & defaults.keys():
        if len(defaults[tag]) != len(russian.get(tag, [])):
            fail(f"{metainfo}: {len(defaults[tag])} <{tag}> in English, "
                 f"{len(russian.get(tag, []))} in Russian")
sys.exit(1 if failed else 0)
PYTHON

# Every text of the templates is in po/meta/en.po, translated.
if ! msgcmp "$root/po/meta/en.po" <(bash "$root/scripts/meta-pot.sh"); then
  fail "po/meta/en.po lacks texts of the templates (bash scripts/meta-pot.sh, then msgmerge)"
fi

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
else
  echo "desktop-file-validate is not installed (desktop-file-utils): not run"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate $metainfo"
else
  echo "appstreamcli is not installed (appstream): not run"
fi
[ "$failed" = 0 ] && echo "the desktop entry and the AppStream data speak English and Russian"
[ "$failed" = 0 ]
