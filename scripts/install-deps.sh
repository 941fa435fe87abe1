#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Квалон
# need; does nothing when all of them are there already.
set -euo pipefail

packages=(
  build-essential cmake g++ clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev libmuparser-dev
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-translations-l10n libgl-dev
  fonts-liberation fonts-urw-base35
  xvfb xauth xdotool x11-utils imagemagick python3 python3-xlib
  locales strace
  gettext appstream  # msgfmt and the AppStream ITS rules: the desktop entry and AppStream data
)

bash "$(dirname "$0")/apt-install-missing.sh" "${packages[@]}"

# Tests check that numbers ignore a comma-decimal locale.
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  $sudo sed -i 's/^# *ru_RU.UTF-8 UTF-8/ru_RU.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
fi
