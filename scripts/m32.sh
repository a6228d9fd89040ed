#!/usr/bin/env bash
# Builds the headless core (engine, persistence, catalogue) for 32-bit x86
# with -m32 and runs its engine and persistence suites. Where the kernel
# cannot run 32-bit programs they run under qemu-i386. When the engine
# uses CaDiCaL, the 32-bit build must link the 32-bit library
# (libcadical-dev:i386) rather than build without it.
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

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS=-m32 -DCMAKE_CXX_FLAGS=-m32 \
  -DCMAKE_LIBRARY_ARCHITECTURE=i386-linux-gnu -DVANTILE_BUILD_GAME=OFF -DVANTILE_BUILD_TESTS=ON \
  -DVANTILE_BUILD_BENCH=OFF -DVANTILE_BUILD_TOOLS=OFF \
  ${RUN:+-DCMAKE_CROSSCOMPILING_EMULATOR=${RUN[0]}} >/dev/null
if grep -qi cadical engine/CMakeLists.txt && ! grep -q '^VANTILE_CADICAL_LINKS:INTERNAL=1' "$BUILD/CMakeCache.txt"; then
  echo "the 32-bit build does not link CaDiCaL (is libcadical-dev:i386 installed?)" >&2
  exit 1
fi
cmake --build "$BUILD" -j"$JOBS" --target engine_tests persistence_tests
file "$BUILD/tests/engine/engine_tests" | grep -q 'ELF 32-bit' || { echo "not a 32-bit build" >&2; exit 1; }
# One process per suite: under qemu, starting it per test would cost more
# than the tests.
"${RUN[@]}" "$BUILD/tests/engine/engine_tests" --gtest_brief=1
(cd "$probe" && "${RUN[@]}" "$OLDPWD/$BUILD/tests/persistence/persistence_tests" --gtest_brief=1)
