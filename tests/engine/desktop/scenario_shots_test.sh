#!/usr/bin/env bash
# Plays a scenario in a window under Xvfb, stepped like a headless run, and checks each picture
# its "screenshot" steps take: every named one must exist, have the window's size and not be blank.
# With REDVALE_ARGS="--check-layout ..." each screenshot's layout is checked too.
# Skipped (77) where xvfb-run is not installed.
set -euo pipefail
redvale=$1 checker=$2 scenario=$3 out=$4
shift 4
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is not installed: skipping the window test (scripts/setup.sh installs it)"
  exit 77
fi
rm -rf "$out"
mkdir -p "$out"
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"  # see xvfb_test.sh
# REDVALE_ARGS: more options for the run (a language, the layout check). REDVALE_UNTIL: a log text
# that ends the window's run there, once its pictures are taken (the rest plays headless).
until=()
if [[ -n "${REDVALE_UNTIL:-}" ]]; then until=(--until "$REDVALE_UNTIL"); fi
# shellcheck disable=SC2086
if ! xvfb-run -a -s "-screen 0 1280x1024x24" "$redvale" --window --fixed-step --temp-data --script "$scenario" \
     --screenshot-dir "$out" ${REDVALE_ARGS:-} "${until[@]}" >"$out/run.log" 2>&1; then
  grep -a '\[layout\]' "$out/run.log" || true
  tail -n 20 "$out/run.log"
  exit 1
fi
status=0
for name in "$@"; do
  "$checker" "$out/$name.png" 540 960 || status=1
done
exit $status
