#!/usr/bin/env bash
# Records a scripted session played in a window under Xvfb (stepped like a headless run), replays
# the recording headless, and compares the two traces line for line. Lines a script's own steps
# write ("[script] ...") and the window's own lines ("[Window] ...", its audio device) are not
# input and are left out of both. Skipped (77) where xvfb-run is not installed.
set -euo pipefail
redvale=$1 scenario=$2 out=$3
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is not installed: skipping the window test (scripts/setup.sh installs it)"
  exit 77
fi
rm -rf "$out"
mkdir -p "$out"
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"  # see tests/engine/desktop/xvfb_test.sh
xvfb-run -a -s "-screen 0 1280x1024x24" "$redvale" --window --fixed-step --temp-data --trace --lang es \
  --script "$scenario" --record "$out/recording.json" >"$out/window.log" 2>"$out/window.err"
"$redvale" --headless --temp-data --trace --script "$out/recording.json" >"$out/replay.log" 2>"$out/replay.err"
# Each run has a data folder of its own: its name is left out too.
keep() { grep -av -e '\[script\]' -e '\[Window\]' -e 'Desktop audio' "$1" | sed -E 's/redvale-data-[0-9]+-[0-9]+/redvale-data/g'; }
if ! diff <(keep "$out/window.log") <(keep "$out/replay.log") >"$out/trace.diff"; then
  echo "the replay's trace differs from the recorded run's:"
  head -n 40 "$out/trace.diff"
  exit 1
fi
grep -q 'landing succeeded' "$out/replay.log" || { echo "the replay did not land"; exit 1; }
echo "$(keep "$out/replay.log" | wc -l) trace lines alike"
# As a run that died mid-line would leave it: the replay plays what is there, with one warning.
head -c -40 "$out/recording.json" >"$out/cut.json"
"$redvale" --headless --temp-data --trace --script "$out/cut.json" >"$out/cut.log" 2>"$out/cut.err"
[ "$(grep -c 'Warning: \[script\] the recording is cut off at line' "$out/cut.log")" = 1 ] ||
  { echo "a cut recording did not replay with one warning"; tail -n 5 "$out/cut.log" "$out/cut.err"; exit 1; }
