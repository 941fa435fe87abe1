#!/usr/bin/env bash
# Installs the Debian 12 packages that building Квалон for Windows and
# running it under Wine need (kept apart from install-deps.sh so the Linux
# build does not pay for them); does nothing when all of them are there.
set -euo pipefail

packages=(g++-mingw-w64-x86-64 wine wine64)

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
