#!/usr/bin/env bash
# Runs the app in a window under Xvfb for two seconds and checks its screenshot.
set -euo pipefail
redvale=$1 checker=$2 out=$3
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is not installed: skipping the window test (scripts/setup.sh installs it)"
  exit 77
fi
rm -f "$out"
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"  # see xvfb_test.sh
xvfb-run -a -s "-screen 0 1280x1024x24" "$redvale" --window --seconds 2 --temp-data --screenshot "$out" >/dev/null
"$checker" "$out" 540 960
