#!/usr/bin/env bash
# Installs the build into a fresh prefix and starts the installed redvale from an unrelated
# folder: with no source tree in reach it must find its content and play its tour.
set -euo pipefail
build=$1 work=$2
rm -rf "$work"
mkdir -p "$work/prefix" "$work/elsewhere"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
cd "$work/elsewhere"
env -u REDVALE_CONTENT_DIR "$work/prefix/bin/redvale" --headless --temp-data >"$work/tour.txt" 2>"$work/errors.txt" || {
  echo "the installed redvale failed:"; cat "$work/errors.txt"; exit 1
}
grep -q "\[script\] the user closes the video and the page" "$work/tour.txt" || {
  echo "the installed redvale did not play the tour:"; tail -20 "$work/tour.txt"; exit 1
}
grep -q "^redvale: ran " "$work/tour.txt"
rm -rf "$work"
