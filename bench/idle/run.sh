#!/usr/bin/env bash
# What the game costs while nobody touches it: the game runs full-screen on a
# private Xvfb screen of each size with Mesa's software OpenGL (the clocks of
# the options column keep ticking), and after it has settled the CPU time of
# the whole process (every thread, user + system, from /proc) is read over a
# fixed stretch of wall time.
#   bash bench/idle/run.sh [game-folder] [seconds]
set -euo pipefail
cd "$(dirname "$0")/../.."
GAME_DIR="$(cd "${1:-build/bin}" && pwd)"
SECONDS_MEASURED="${2:-30}"
TICKS=$(getconf CLK_TCK)
export LIBGL_ALWAYS_SOFTWARE=1

# utime + stime of a process, in clock ticks (fields 14 and 15 of stat; the
# command name in field 2 has no spaces here).
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

echo "| screen | wall s | process CPU s | share of one core |"
echo "|---|---|---|---|"
for size in 1920x1080 1280x720; do
  number=150
  while [ -e "/tmp/.X${number}-lock" ] || [ -e "/tmp/.X11-unix/X${number}" ]; do number=$((number + 1)); done
  Xvfb ":$number" -screen 0 "${size}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$number" ] && break; sleep 0.1; done
  work=$(mktemp -d)
  cp -r "$GAME_DIR"/. "$work"/
  DISPLAY=":$number" "$work/vantile" >/dev/null 2>&1 &
  game=$!
  DISPLAY=":$number" timeout 60 xdotool search --sync --name '^Vantile$' >/dev/null
  sleep 3  # start-up frames and font builds are not idle time
  before=$(cpu_ticks "$game")
  start=$(date +%s.%N)
  sleep "$SECONDS_MEASURED"
  after=$(cpu_ticks "$game")
  end=$(date +%s.%N)
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  rm -rf "$work"
  awk -v s="$size" -v b="$before" -v a="$after" -v t="$TICKS" -v w0="$start" -v w1="$end" \
    'BEGIN { cpu = (a - b) / t; wall = w1 - w0; printf "| %s | %.1f | %.2f | %.1f %% |\n", s, wall, cpu, 100 * cpu / wall }'
done
