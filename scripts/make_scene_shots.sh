#!/usr/bin/env bash
# Renders the experiences' own scenes in a window under a virtual X server (the desktop renderer,
# stepped like a headless run) and keeps one frame of each in build/scene_shots/, where
# scripts/make_images.py cuts the experience pages' pictures from them:
#
#     scripts/make_scene_shots.sh && scripts/make_images.py
set -euo pipefail
cd "$(dirname "$0")/.."
redvale=${REDVALE:-build/default/app/redvale}
out=build/scene_shots
[ -x "$redvale" ] || { echo "make_scene_shots: build first ($redvale is missing)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "make_scene_shots: xvfb-run is missing (scripts/setup.sh installs it)" >&2; exit 1; }
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# scenario, its screenshot, the picture's name
for shot in "lander_land lander_flight lander" "orbit_win orbit_flight orbit"; do
  set -- $shot
  # The scenario up to its screenshot, with the screen's buttons and texts taken away first.
  python3 - "scenarios/$1.json" "$2" >"$tmp/$1.json" <<'PY'
import json, sys
text = "".join(l for l in open(sys.argv[1], encoding="utf-8") if not l.lstrip().startswith("//"))
script = json.loads(text)
steps = script["steps"] if isinstance(script, dict) else script
out = []
for step in steps:
    if step.get("screenshot") == sys.argv[2]:
        out += [{"hideUI": True}, {"wait": 0.1}, step]
        break
    out.append(step)
if isinstance(script, dict):
    script["steps"] = out
    out = script
print(json.dumps(out))
PY
  xvfb-run -a -s "-screen 0 1280x1024x24" "$redvale" --window --fixed-step --temp-data \
      --script "$tmp/$1.json" --screenshot-dir "$tmp/$1" >"$tmp/$1.log" 2>&1 ||
    { tail -n 20 "$tmp/$1.log" >&2; exit 1; }
  cp "$tmp/$1/$2.png" "$out/$3.png"
  echo "$out/$3.png"
done
