#!/usr/bin/env bash
# Installs the Debian packages that building and playing the game need, only those that are
# missing. With --test, also the tools the tests and checks use.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libfluidsynth-dev libinih-dev
  timgm6mb-soundfont fonts-vlgothic fonts-dejavu-core librsvg2-dev libcairo2-dev libpng-dev
)
if [ "${1:-}" = --test ]; then
  PACKAGES+=(
    libgtest-dev libbenchmark-dev clang clang-format libclang-rt-14-dev
    xvfb xdotool x11-apps x11-utils imagemagick sox fluidsynth bc
    desktop-file-utils appstream
  )
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
