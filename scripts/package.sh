#!/usr/bin/env bash
# Builds the Debian package dist/kvalon_<version>_<arch>.deb: installs what
# building and checking it needs, builds a Release configuration with the
# prefix /usr in build-package/ (with Debian's hardening flags), packs it
# with CPack and checks the desktop entry, the AppStream data and the manual
# pages. Usage: bash scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

# What making and checking the package needs beyond building Квалон.
packages=(dpkg-dev file lintian desktop-file-utils appstream man-db groff-base)
bash scripts/apt-install-missing.sh "${packages[@]}"

# Debian's hardening flags; the optimisation stays Release's own.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP="-O2 -g"
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

build=build-package
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DBUILD_TESTING=OFF -DKVALON_WERROR=ON \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build" -j"$(nproc)"

# The digits of the package's kvalon-cli are those of every other build.
bash tests/golden/check.sh "$build/src/cli/kvalon-cli"

(cd "$build" && cpack -G DEB >/dev/null)
mkdir -p dist
deb=$(ls "$build"/kvalon_*.deb)
cp "$deb" dist/
deb="dist/$(basename "$deb")"

# What desktops, software centres and man read from it.
contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$deb" "$contents"
desktop-file-validate "$contents/usr/share/applications/kvalon.desktop"
appstreamcli validate --no-net "$contents"/usr/share/metainfo/*.metainfo.xml
for page in "$contents"/usr/share/man/man1/*.1.gz "$contents"/usr/share/man/ru/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "$warnings" >&2
    echo "$(basename "$page"): warnings" >&2
    exit 1
  fi
done
bash -n "$contents/usr/share/bash-completion/completions/kvalon-cli"

echo "$deb"
