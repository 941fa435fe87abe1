#!/usr/bin/env bash
# Writes on stdout the PO template of the desktop entry and the AppStream
# data (packaging/kvalon.desktop.in, packaging/org.example.kvalon.metainfo.xml.in):
# every text po/meta/en.po translates, found by the same rules msgfmt uses
# to merge them. After changing those texts:
#   bash scripts/meta-pot.sh > meta.pot && msgmerge -U po/meta/en.po meta.pot
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# xgettext tells the kind of a file by its name: a link without ".in".
mkdir "$work/packaging"
ln -s "$PWD/packaging/kvalon.desktop.in" "$work/packaging/kvalon.desktop"
ln -s "$PWD/packaging/org.example.kvalon.metainfo.xml.in" \
  "$work/packaging/org.example.kvalon.metainfo.xml"
cd "$work"
xgettext --from-code=UTF-8 --package-name=kvalon-meta -o - \
  packaging/kvalon.desktop packaging/org.example.kvalon.metainfo.xml
