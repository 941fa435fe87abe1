#!/usr/bin/env bash
# Builds the browser front end with Debian's emscripten (cmake/wasm32-web.cmake)
# in build-web/ and fills dist/web/ with the page: index.html, kvalon.js,
# kvalon.wasm and every file of src/web/page/, and the maker's page as
# site.html (what the link button opens). The service worker's cache is
# named by a hash of the other files, so a new build replaces the old one,
# and it holds each file's hash, to take the page's own copies.
# Serve dist/web with any static server, e.g.
#   python3 -m http.server -d dist/web 8123 --bind 127.0.0.1
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/apt-install-missing.sh emscripten node-acorn nodejs cmake make gettext

export NODE_PATH=/usr/share/nodejs  # where Debian's emscripten finds acorn
build=build-web
dist=dist/web
# -O2 with link-time optimization: a keystroke's conversions and its save
# take about a third of their time at -Os, for 15 KB more of kvalon.wasm
# gzipped.
cmake -S . -B $build -DCMAKE_TOOLCHAIN_FILE="$root/cmake/wasm32-web.cmake" \
  -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -flto -DNDEBUG" \
  -DKVALON_WEB=ON -DKVALON_GUI=OFF -DKVALON_WERROR=ON -DBUILD_TESTING=OFF -DKVALON_SITE_URL= >/dev/null
grep -q '^KVALON_SOFT_EXTENDED:BOOL=ON' $build/CMakeCache.txt  # 128-bit long double: the portable type
cmake --build $build -j"$(nproc)" --target kvalon-web

rm -rf $dist
mkdir -p $dist
cp src/web/page/* $dist/
# The page's own files go without their comments: a sixth of their bytes
# on the first visit (lines that are only a comment in the scripts, every
# comment in the stylesheet).
sed -i -E '/^[[:space:]]*\/\/( |$)/d' $dist/*.js
python3 -c 'import re, sys; p = sys.argv[1]; s = open(p, encoding="utf-8").read()
open(p, "w", encoding="utf-8").write(re.sub(r"/\*.*?\*/\n?", "", s, flags=re.S))' $dist/kvalon.css
cp $build/src/web/kvalon.js $build/src/web/kvalon.wasm $dist/
cp $build/docs/index.html $dist/site.html  # docs/index.html.in, made by cmake
# The manifest in English, its texts from po/en.po (the page links it when
# it speaks English).
python3 - po/en.po $dist/manifest.webmanifest $dist/manifest.en.webmanifest <<'PY'
import gettext, io, json, subprocess, sys
mo = subprocess.run(["msgfmt", "-o", "-", sys.argv[1]], check=True, capture_output=True).stdout
english = gettext.GNUTranslations(io.BytesIO(mo)).gettext
manifest = json.load(open(sys.argv[2], encoding="utf-8"))
for key in ("name", "short_name", "description"):
    manifest[key] = english(manifest[key])
manifest["lang"] = "en"
with open(sys.argv[3], "w", encoding="utf-8") as out:
    json.dump(manifest, out, ensure_ascii=False, indent=2)
    out.write("\n")
PY
if [ -f $dist/sw.js ]; then
  hash=$(cd $dist && ls | grep -v '^sw\.js$' | sort | xargs cat | sha256sum | cut -c1-16)
  sed -i "s/@KVALON_BUILD@/$hash/g" $dist/sw.js
  # Each file's hash, so the worker may take the copy the page has just
  # loaded from the browser's cache instead of fetching it again.
  integrity=$(cd $dist && python3 -c '
import base64, hashlib, sys
def sri(name):
    return "sha256-" + base64.b64encode(hashlib.sha256(open(name, "rb").read()).digest()).decode()
print(", ".join("\"%s\": \"%s\"" % (name, sri(name)) for name in sorted(sys.argv[1:])))
' $(ls | grep -v '^sw\.js$'))
  sed -i "s|/\*@KVALON_INTEGRITY@\*/|$integrity|" $dist/sw.js
fi
echo "dist/web: $(du -sk $dist | cut -f1) KB; serve it with: python3 -m http.server -d $dist 8123 --bind 127.0.0.1"
