#!/usr/bin/env bash
# Runs a program under a virtual X server; skipped (77) where xvfb-run is not installed.
set -euo pipefail
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is not installed: skipping the window test (scripts/setup.sh installs it)"
  exit 77
fi
# The software rasteriser starts a thread per core in every window; window tests run side by
# side, so each keeps to two unless told otherwise.
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
