#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang into build/fuzz and runs each one briefly, seeded
# with its folder of tests/corpus/. FUZZ_SECONDS sets the time per target (default 10).
# New inputs the fuzzer finds go to build/fuzz/corpus/<kind>; a crash leaves build/fuzz/crash-<kind>-*.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-10}"
scripts/setup.sh
command -v clang++ >/dev/null || { echo "fuzz: clang++ is missing (scripts/setup.sh installs clang)" >&2; exit 1; }
# -O1 with line tables: the usual level for fuzzing with the sanitizers (quick to build, reports
# with file and line); REDVALE_UNITY=ON compiles in batches as the CI does.
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
      -DREDVALE_FUZZ=ON -DREDVALE_BENCH=OFF -DREDVALE_UNITY="${REDVALE_UNITY:-OFF}" >/dev/null
cmake --build build/fuzz --target fuzz_targets
status=0
for kind in save localization subtitles content styles script wav videosidecar png; do
  mkdir -p "build/fuzz/corpus/$kind"
  log="build/fuzz/fuzz_$kind.log"
  if build/fuzz/fuzz/fuzz_$kind -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="build/fuzz/crash-$kind-" "build/fuzz/corpus/$kind" "tests/corpus/$kind" >"$log" 2>&1; then
    echo "fuzz: $kind: $(grep -Eo 'Done [0-9]+ runs in [0-9]+ second\(s\)' "$log" | tail -1)"
  else
    echo "fuzz: $kind FAILED (log: $log)" >&2
    tail -40 "$log" >&2
    status=1
  fi
done
exit $status
