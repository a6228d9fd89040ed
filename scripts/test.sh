#!/usr/bin/env bash
# Builds everything and runs every test: the full suite (window tests under
# Xvfb with Mesa's software OpenGL; the install suite starts the installed
# game as an unprivileged player), the packaging checks and the Debian
# package, the 32-bit build of the core with its suites, every suite again
# under AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzzers for
# a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh all
JOBS="$(nproc)"

echo "== build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTILE_BUILD_TESTS=ON -DVANTILE_BUILD_BENCH=ON >/dev/null
cmake --build build -j"$JOBS"

echo "== tests (Xvfb, software OpenGL)"
source scripts/xvfb.sh
start_xvfb always
(cd build && ctest --no-tests=error --output-on-failure -j"$JOBS")

echo "== installed game: menu entry, metainfo, manual page, Debian package"
bash scripts/packaging.sh build

echo "== 32-bit core (-m32)"
bash scripts/m32.sh

echo "== every suite again under ASan and UBSan"
# Assertions on, optimised at -O1 as the sanitizers recommend: the window
# suites drive the instrumented game under software OpenGL, which at -O0 is
# too slow to answer a player's clicks in time.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DVANTILE_SANITIZE=ON -DVANTILE_BUILD_GAME=ON \
  -DVANTILE_BUILD_TESTS=ON -DVANTILE_BUILD_BENCH=OFF -DVANTILE_BUILD_TOOLS=OFF >/dev/null
cmake --build build-asan -j"$JOBS"
export UBSAN_OPTIONS=print_stacktrace=1
# The headless suites run with leak checking; the window suites without,
# since Mesa and Xlib keep allocations for the life of the process.
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --no-tests=error --output-on-failure -j"$JOBS" -L 'engine|persistence')
(cd build-asan && ASAN_OPTIONS=detect_leaks=0 ctest --no-tests=error --output-on-failure -j"$JOBS" -LE 'engine|persistence')

if [ -n "$(ls fuzz/*/CMakeLists.txt 2>/dev/null)" ]; then
  echo "== fuzzing"
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTILE_FUZZ=ON \
    -DVANTILE_BUILD_GAME=OFF -DVANTILE_BUILD_TESTS=OFF -DVANTILE_BUILD_BENCH=OFF \
    -DVANTILE_BUILD_TOOLS=OFF >/dev/null
  cmake --build build-fuzz -j"$JOBS"
  bash fuzz/run.sh build-fuzz
fi
echo "== all tests passed"
