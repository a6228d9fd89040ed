#!/usr/bin/env bash
# Builds the benchmark programs in Release (build-bench) and runs every one
# of them, five repetitions each, printing the aggregates.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVANTILE_BUILD_GAME=OFF \
  -DVANTILE_BUILD_TESTS=OFF -DVANTILE_BUILD_TOOLS=OFF -DVANTILE_BUILD_BENCH=ON >/dev/null
cmake --build build-bench -j2
found=0
while IFS= read -r program; do
  found=1
  echo "== $program"
  "$program" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
done < <(find build-bench/bench -type f -executable -not -path '*/CMakeFiles/*' | sort)
if [ "$found" = 0 ]; then
  echo "no benchmark programs under build-bench/bench" >&2
  exit 1
fi
