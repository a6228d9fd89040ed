#!/usr/bin/env bash
# Start-up time of the game under Xvfb with Mesa's software OpenGL: the
# probe's own timings, then hyperfine over whole runs (process start to the
# first full frame and exit). Usage: bash bench/startup/run.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${1:-build}"
cmake --build "$BUILD" --target startup_probe vantile -j2 >/dev/null
PROBE="$BUILD/bench/startup/startup_probe"

source scripts/xvfb.sh
start_xvfb

echo "== in-process timings (5 runs; ms from entering main)"
for _ in 1 2 3 4 5; do "$PROBE"; done
echo "== whole runs"
hyperfine --warmup 2 --runs 10 "$PROBE"
