# shellcheck shell=bash
# Sourced by the scripts that drive the page in a browser (tests/web/run.sh,
# scripts/web-screenshots.sh) from the repository's root, with their
# arguments: installs chromium, Node and npm through apt-get and
# puppeteer-core through `npm ci` (pinned in package-lock.json; it downloads
# no browser), builds the page with scripts/build-web.sh unless the first
# argument is --built (which it takes off), finds a kvalon-cli, and serves
# the page with Python's static server until the script ends.
# Environment: KVALON_WEB_DIST, the built page's folder (dist/web; with
# --built only); KVALON_CLI, the kvalon-cli whose digits the page must show
# (default build/src/cli/kvalon-cli, built in build-webtest/ when missing);
# KVALON_WEB_PORT, the server's port (8181; the offline test serves on the
# next one itself). Exported for the scripts: KVALON_WEB_URL,
# KVALON_WEB_DIST, KVALON_CLI, KVALON_WEB_SPARE_PORT.
root=$(pwd)
built=0
if [ "${1:-}" = --built ]; then built=1; shift; fi

bash scripts/apt-install-missing.sh chromium nodejs python3
command -v npm >/dev/null || bash scripts/apt-install-missing.sh npm
# npm ci again only when the lock file changed since the last one.
if ! cmp -s tests/web/package-lock.json tests/web/node_modules/.kvalon-lock; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error &&
     cp package-lock.json node_modules/.kvalon-lock)
fi

dist=$root/dist/web
if [ $built = 1 ]; then dist=${KVALON_WEB_DIST:-$dist}; else bash scripts/build-web.sh; fi
[ -e "$dist/index.html" ] || { echo "no page in $dist" >&2; exit 1; }

if [ -z "${KVALON_CLI:-}" ]; then
  KVALON_CLI=$root/build/src/cli/kvalon-cli
  if [ ! -x "$KVALON_CLI" ]; then
    cmake -S . -B build-webtest -DKVALON_GUI=OFF -DBUILD_TESTING=OFF >/dev/null
    cmake --build build-webtest -j"$(nproc)" --target kvalon-cli
    KVALON_CLI=$root/build-webtest/src/cli/kvalon-cli
  fi
fi

port=${KVALON_WEB_PORT:-8181}
python3 -m http.server -d "$dist" "$port" --bind 127.0.0.1 >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 0.2)" 2>/dev/null && break
  sleep 0.1
done
export KVALON_CLI KVALON_WEB_URL=http://127.0.0.1:$port/ KVALON_WEB_DIST=$dist
export KVALON_WEB_SPARE_PORT=$((port + 1))
