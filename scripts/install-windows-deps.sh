#!/usr/bin/env bash
# Installs the Debian 12 packages that building Квалон for Windows and
# running it under Wine need (kept apart from install-deps.sh so the Linux
# build does not pay for them); does nothing when all of them are there.
set -euo pipefail

packages=(g++-mingw-w64-x86-64 wine wine64 fonts-wine)  # Wine's Tahoma, MS Sans Serif, Marlett

bash "$(dirname "$0")/apt-install-missing.sh" "${packages[@]}"
