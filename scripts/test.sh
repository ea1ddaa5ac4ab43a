#!/usr/bin/env bash
# Builds everything and runs the test suite but the long window pictures (label "long": each
# scripted session played in a window under the software rasteriser, minutes apiece).
#   --all       runs them too: the whole suite, as plain `ctest --preset <preset>` does
#   --sanitize  the address + undefined sanitizer build
# REDVALE_ALL_TESTS=1 is --all; REDVALE_UNITY=ON compiles in batches (what the CI does).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=default
all="${REDVALE_ALL_TESTS:-0}"
for arg in "$@"; do
  case "$arg" in
    --sanitize) preset=sanitize ;;
    --all) all=1 ;;
    *) echo "usage: scripts/test.sh [--sanitize] [--all]" >&2; exit 2 ;;
  esac
done
scripts/setup.sh
cmake --preset "$preset" -DREDVALE_UNITY="${REDVALE_UNITY:-OFF}" >/dev/null
cmake --build --preset "$preset"
# As many test jobs as cores, at most the preset's 8: a window test given less than a core can
# outlast its timeout.
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
if [ "$all" = 1 ]; then
  ctest --preset "$preset" -j "$jobs"
else
  ctest --preset "$preset" -j "$jobs" --label-exclude long
fi
