#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages Vantile needs.
#   scripts/deps.sh game   what building and running the game needs (play.sh),
#                          and nothing it merely recommends
#   scripts/deps.sh all    that, and what the tests, benchmarks, fuzzer,
#                          asset generators and packaging checks need
#                          (test.sh), with the 32-bit libraries of the core
set -euo pipefail
WHAT="${1:-all}"
# Building and running the game, installed without recommended packages:
# what it needs at run time beyond the libraries it links is named here. The
# GL driver (Mesa's, also for software rendering), and the X extensions GLFW
# opens when it starts: monitors and video modes (XRandR, Xinerama), cursors
# and input (Xcursor, XInput2), the video mode extension.
GAME_PACKAGES=(build-essential cmake pkg-config
  libglfw3-dev libx11-dev libglew-dev libfreetype-dev libsoil-dev libcadical-dev
  libgl1-mesa-dri libglx-mesa0 libxrandr2 libxinerama1 libxcursor1 libxi6 libxxf86vm1)
# Tests and tools: GoogleTest, Google Benchmark, the libFuzzer target, a
# private X screen with real input events (xdotool), the asset generators,
# whole-run timing, the menu entry, metainfo and manual page checks, the Debian
# package (dpkg-shlibdeps) and its lintian check, and the 32-bit build of the
# core (run through qemu where the kernel cannot run 32-bit programs).
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  xvfb xauth xdotool python3 python3-fonttools python3-pil python3-numpy
  fonts-dejavu-core fonts-liberation2 hyperfine
  desktop-file-utils appstream dpkg-dev man-db file lintian
  gcc-multilib g++-multilib)
# Without its recommended binfmt hook: the tests call qemu-i386 themselves.
QEMU_PACKAGES=(qemu-user)
# The core's libraries for the 32-bit build. CaDiCaL's 32-bit package cannot
# be installed beside the 64-bit one: scripts/m32.sh unpacks it privately.
I386_PACKAGES=(libgtest-dev:i386)

case "$WHAT" in
  game) PACKAGES=("${GAME_PACKAGES[@]}") ;;
  all) PACKAGES=("${GAME_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${I386_PACKAGES[@]}" "${QEMU_PACKAGES[@]}") ;;
  *) echo "usage: scripts/deps.sh [game|all]" >&2; exit 2 ;;
esac

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
updated=0
if [ "$WHAT" = all ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
  updated=1
fi
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] || [ "$updated" -eq 1 ]; then
  $SUDO apt-get update -qq
fi
plain=()
bare=()
for p in "${missing[@]}"; do
  if [[ " ${QEMU_PACKAGES[*]} " == *" $p "* || " ${GAME_PACKAGES[*]} " == *" $p "* ]]; then
    bare+=("$p")
  else
    plain+=("$p")
  fi
done
if [ ${#plain[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${plain[@]}"
fi
if [ ${#bare[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${bare[@]}"
fi
