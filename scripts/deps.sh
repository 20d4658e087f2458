#!/usr/bin/env bash
# Installs the Debian packages Kerv needs to build, run and test, when any is missing.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libpq-dev postgresql libcairo2-dev libfontconfig-dev fonts-liberation
  qt6-base-dev qt6-qpa-plugins libxlsxwriter-dev libfmt-dev libcli11-dev
  libsodium-dev libcurl4-openssl-dev libwmf-bin xdg-utils unzip
  clang libclang-rt-dev llvm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
