#!/usr/bin/env bash
# Builds the headless core (engine, persistence, catalogue) for 32-bit x86
# with -m32 and runs its engine and persistence suites. Where the kernel
# cannot run 32-bit programs they run under qemu-i386. The engine links
# CaDiCaL: its 32-bit library (libcadical-dev:i386, which cannot be installed
# beside the 64-bit one) is downloaded and unpacked into the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=build-m32
JOBS="$(nproc)"

probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
echo 'int main(void) { return 0; }' > "$probe/probe.c"
gcc -m32 "$probe/probe.c" -o "$probe/probe"
RUN=()
if ! "$probe/probe" 2>/dev/null; then
  RUN=(qemu-i386)
  echo "this kernel runs no 32-bit programs: the suites run under qemu-i386"
fi

CADICAL32="$PWD/$BUILD/cadical-i386"
if [ ! -f "$CADICAL32/usr/lib/i386-linux-gnu/libcadical.a" ]; then
  mkdir -p "$BUILD/debs" "$CADICAL32"
  (cd "$BUILD/debs" && apt-get download libcadical-dev:i386 >/dev/null)
  dpkg-deb -x "$(ls "$BUILD"/debs/libcadical-dev_*_i386.deb | head -n 1)" "$CADICAL32"
fi
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS=-m32 -DCMAKE_CXX_FLAGS=-m32 \
  -DCMAKE_LIBRARY_ARCHITECTURE=i386-linux-gnu -DVANTILE_BUILD_GAME=OFF -DVANTILE_BUILD_TESTS=ON \
  -DVANTILE_BUILD_BENCH=OFF -DVANTILE_BUILD_TOOLS=OFF \
  -DCADICAL_INCLUDE_DIR="$CADICAL32/usr/include" \
  -DCADICAL_LIBRARY="$CADICAL32/usr/lib/i386-linux-gnu/libcadical.a" \
  ${RUN:+-DCMAKE_CROSSCOMPILING_EMULATOR=${RUN[0]}} >/dev/null
cmake --build "$BUILD" -j"$JOBS" --target engine_tests persistence_tests
file "$BUILD/tests/engine/engine_tests" | grep -q 'ELF 32-bit' || { echo "not a 32-bit build" >&2; exit 1; }
# One process per suite: under qemu, starting it per test would cost more
# than the tests.
"${RUN[@]}" "$BUILD/tests/engine/engine_tests" --gtest_brief=1
(cd "$probe" && "${RUN[@]}" "$OLDPWD/$BUILD/tests/persistence/persistence_tests" --gtest_brief=1)
