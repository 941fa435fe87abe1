#!/usr/bin/env bash
# Remakes the pictures of the browser front end in docs/web: every tab, the
# calculator, the page's menu, the help and the licence window, at a
# desktop's size (NAME-desktop.png) and in the layout for the finger at
# 360 × 740 (NAME-phone.png, three device pixels to one) and 412 × 915
# (NAME-phone-large.png), taken by headless chromium from the page served
# on 127.0.0.1 (tests/web/serve.sh: installs what is needed and builds the
# page first, unless --built); the same in English in docs/web/en.
# Usage: bash scripts/web-screenshots.sh [--built]
set -euo pipefail
cd "$(dirname "$0")/.."
source tests/web/serve.sh
node tests/web/screenshots.mjs docs/web
node tests/web/screenshots.mjs docs/web/en en
ls docs/web docs/web/en
