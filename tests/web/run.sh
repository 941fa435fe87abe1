#!/usr/bin/env bash
# The browser front end's tests: Node's test runner drives Debian's chromium,
# headless, through puppeteer-core against the page served on 127.0.0.1
# (serve.sh: installs what is needed, builds the page unless told it is
# built, starts the server).
# Usage: bash tests/web/run.sh [--built] [TEST FILE...]
#   --built     dist/web (or $KVALON_WEB_DIST) holds the page; do not build it
#   TEST FILE   only these (e.g. tests/web/session.test.mjs); all by default
# Environment: see serve.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/web/serve.sh
tests=("$@")
[ ${#tests[@]} != 0 ] || tests=(tests/web/*.test.mjs)
node --test "${tests[@]}"
