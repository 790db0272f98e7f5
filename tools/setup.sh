#!/usr/bin/env bash
# Installs the Debian 12 packages that Parabola needs to build, run and test,
# only those that are missing. Uses sudo when not run as root.
# tools/setup.sh --program: only what building and running the program needs;
# --package: that and what building its Debian package needs.
set -euo pipefail

program_packages=(
  g++ make cmake pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev qt6-translations-l10n libpng-dev
  fonts-liberation2 fonts-dejavu-core
  libboost-dev
)
packages=("${program_packages[@]}")
if [ "${1:-}" = --package ]; then
  packages+=(dpkg-dev file)
elif [ "${1:-}" != --program ]; then
packages+=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev llvm
  poppler-utils
  xvfb xauth openbox x11-utils dbus at-spi2-core
  g++-aarch64-linux-gnu qemu-user googletest
  dpkg-dev file desktop-file-utils appstream lintian devscripts
  emscripten nodejs chromium
  python3-sympy
)
# A node from another source may bring its own npm, which Debian's would conflict with.
if ! command -v npm >/dev/null; then packages+=(npm); fi
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
