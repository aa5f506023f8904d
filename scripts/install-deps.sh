#!/usr/bin/env bash
# Installs the Debian packages the build, the tests (the format check among them), the
# benchmarks and the package need.
# Safe to run again: it only installs what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools libgl-dev libqt6svg6 qt6-svg-dev
  # The summary's chart; Qt Charts' CMake files need Qt OpenGL's, which its package leaves out.
  qt6-charts-dev libqt6opengl6-dev
  qt6-l10n-tools qt6-translations-l10n
  libbenchmark-dev
  clang libclang-rt-14-dev clang-format lld
  xvfb xauth xdotool x11-utils imagemagick openbox trayer
  libxcb1-dev libxss-dev
  faketime
  fonts-dejavu-core fonts-liberation2
  poppler-utils
  desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl
  appstream lintian man-db dpkg-dev
  python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
