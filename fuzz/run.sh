#!/usr/bin/env bash
# Runs every fuzz target of a build for about 60 seconds in all, each on a
# copy of its seed corpus (fuzz/corpus/<name>, never written to). Exits
# non-zero when a target finds a crash; the crashing input is kept in
# <build-dir>/fuzz-artifacts/.
#   fuzz/run.sh <build-dir>
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: fuzz/run.sh <build-dir>" >&2
  exit 2
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$1" && pwd)"
mapfile -t targets < <(find "$build/fuzz" -mindepth 2 -maxdepth 2 -type f -name 'fuzz_*' -perm -u+x | sort)
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz/run.sh: no fuzz targets in $build/fuzz" >&2
  exit 1
fi
seconds=$((60 / ${#targets[@]}))
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
for target in "${targets[@]}"; do
  name="$(basename "$target")"
  name="${name#fuzz_}"
  work="$build/corpus-run/$name"
  rm -rf "$work"
  mkdir -p "$work"
  if [ -d "$root/fuzz/corpus/$name" ]; then
    cp "$root/fuzz/corpus/$name/." "$work/" -r
  fi
  echo "== fuzz $name for ${seconds}s"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$target" -max_total_time="$seconds" -print_final_stats=1 -max_len=14000 \
    -artifact_prefix="$artifacts/$name-" "$work"
done
echo "== fuzzing found nothing"
