#!/usr/bin/env bash
# Builds Vantile and starts it. Installs only what the game needs and builds
# only the game (no tests, benchmarks or tools).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh game
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTILE_BUILD_TESTS=OFF \
  -DVANTILE_BUILD_BENCH=OFF -DVANTILE_BUILD_TOOLS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target vantile
exec build/bin/vantile
