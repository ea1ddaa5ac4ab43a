#!/usr/bin/env bash
# The headless tour's app time over wall time, and the cold start to the main menu's first
# interactive frame (the frame its level hides the loading view), each the median of several runs,
# with /bin/true started the same way as the yardstick for process start-up.
# Usage: bench/frame_report.sh [path/to/redvale] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
app=${1:-build/default/app/redvale}
runs=${2:-11}
[ -x "$app" ] || { echo "no executable at $app (build it first: cmake --build --preset default)" >&2; exit 2; }

now_ns() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# Wall nanoseconds of one run of the command.
wall() {
    local start end
    start=$(now_ns)
    "$@" >/dev/null 2>&1
    end=$(now_ns)
    echo $((end - start))
}

# The tour: its last line says how much app time it covered.
summary=$("$app" --headless --temp-data | tail -n 1)
app_seconds=$(sed -n 's/.*(\([0-9.]*\) s of app time).*/\1/p' <<<"$summary")
[ -n "$app_seconds" ] || { echo "the tour did not report its app time: $summary" >&2; exit 1; }
tour_ns=$(for _ in $(seq "$runs"); do wall "$app" --headless --temp-data; done | median)
awk -v app="$app_seconds" -v ns="$tour_ns" \
    'BEGIN { printf "tour: %.1f s of app time in %.1f ms: %.0fx real time\n", app, ns / 1e6, app / (ns / 1e9) }'

# The cold start: the frame in which the main menu hides the loading view, then runs that stop there.
frame=$("$app" --headless --temp-data --trace --seconds 3 | grep -F '[CommonUI] HideLoadingView' | sed -n '2s/^\[\([0-9]*\)\].*/\1/p')
[ -n "$frame" ] || { echo "the main menu never hid the loading view" >&2; exit 1; }
start_ns=$(for _ in $(seq "$runs"); do wall "$app" --headless --temp-data --frames $((frame + 1)); done | median)
true_ns=$(for _ in $(seq "$runs"); do wall /bin/true; done | median)
awk -v f="$frame" -v ns="$start_ns" -v t="$true_ns" \
    'BEGIN { printf "cold start to the main menu (frame %d): %.1f ms (/bin/true: %.1f ms)\n", f, ns / 1e6, t / 1e6 }'
