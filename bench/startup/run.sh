#!/usr/bin/env bash
# Start-up time of the game under Xvfb with Mesa's software OpenGL: the
# probe's own timings, then hyperfine over whole runs (process start to the
# first full frame and exit). Usage: bash bench/startup/run.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${1:-build}"
cmake --build "$BUILD" --target startup_probe vantile -j2 >/dev/null
PROBE="$BUILD/bench/startup/startup_probe"

export LIBGL_ALWAYS_SOFTWARE=1
if [ -z "${DISPLAY:-}" ]; then
  XVFB_DISPLAY=":$((90 + RANDOM % 100))"
  Xvfb "$XVFB_DISPLAY" -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  XVFB_PID=$!
  trap 'kill $XVFB_PID 2>/dev/null || true' EXIT
  export DISPLAY="$XVFB_DISPLAY"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${XVFB_DISPLAY#:}" ] && break; sleep 0.1; done
fi

echo "== in-process timings (5 runs; ms from entering main)"
for _ in 1 2 3 4 5; do "$PROBE"; done
echo "== whole runs"
hyperfine --warmup 2 --runs 10 "$PROBE"
