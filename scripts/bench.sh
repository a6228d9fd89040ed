#!/usr/bin/env bash
# Builds the benchmark programs in Release (build-bench) and runs every
# Google Benchmark program under build-bench/bench (named *_bench), five
# repetitions each, printing the aggregates. The drawing benchmarks need a
# display: without one, an Xvfb server with Mesa's software OpenGL is used.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVANTILE_BUILD_GAME=ON -DVANTILE_BUILD_TESTS=OFF \
  -DVANTILE_BUILD_TOOLS=OFF -DVANTILE_BUILD_BENCH=ON >/dev/null
cmake --build build-bench -j"$(nproc)"

source scripts/xvfb.sh
start_xvfb

mapfile -t programs < <(find build-bench/bench -type f -executable -name '*_bench' \
  -not -path '*/CMakeFiles/*' | sort)
if [ "${#programs[@]}" = 0 ]; then
  echo "no benchmark programs under build-bench/bench" >&2
  exit 1
fi
for program in "${programs[@]}"; do
  echo "== $program"
  "$program" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
done
