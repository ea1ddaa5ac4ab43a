#!/usr/bin/env bash
# Runs a program under a virtual X server; skipped (77) where xvfb-run is not installed.
set -euo pipefail
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is not installed: skipping the window test (scripts/setup.sh installs it)"
  exit 77
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
