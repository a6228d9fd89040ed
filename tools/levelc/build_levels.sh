#!/usr/bin/env bash
# Rebuilds every campaign level file from its description:
#   tools/levelc/build_levels.sh <build-dir>
set -euo pipefail
cd "$(dirname "$0")/../.."
levelc="${1:-build}/tools/levelc/levelc"
for description in campaign/src/*.txt; do
  key="$(basename "$description" .txt)"
  "$levelc" build "$description" "campaign/$key.vtcamp"
done
