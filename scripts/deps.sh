#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages the game, its tests and tools need.
set -euo pipefail
PACKAGES=(build-essential cmake pkg-config
  libglfw3-dev libx11-dev libglew-dev libfreetype-dev libsoil-dev libgl1-mesa-dri
  libgtest-dev libgmock-dev libbenchmark-dev libcadical-dev clang libclang-rt-14-dev
  xvfb xauth python3 python3-fonttools python3-pil python3-numpy fonts-dejavu-core fonts-liberation2 hyperfine)
# End-to-end tests: real X input events.
PACKAGES+=(xdotool)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
