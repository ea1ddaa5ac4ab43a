#!/usr/bin/env bash
# The window and media backends are modules: a headless run to the main menu neither links nor
# loads them (nor SDL2, GL or FFmpeg), and a window asked for with a video driver SDL lacks loads
# the window's module (every symbol bound to the executable's engine) and fails in SDL, not in the
# loader.
set -euo pipefail
app=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
heavy='libSDL2|libepoxy|libGL|libavcodec|libavformat|libswscale|window\.so|media\.so'

if ldd "$app" | grep -E "$heavy"; then
  echo "redvale links a window or media library"; exit 1
fi
LD_DEBUG=files "$app" --headless --temp-data --frames 32 >"$work/out.txt" 2>"$work/loader.txt"
if grep -E "file=.*($heavy)" "$work/loader.txt"; then
  echo "a headless run to the main menu loaded a window or media library"; exit 1
fi

if [ "${REDVALE_HAS_WINDOW_MODULE:-0}" = 1 ]; then
  status=0
  SDL_VIDEODRIVER=no_such_driver "$app" --window --temp-data --frames 1 >"$work/out.txt" 2>"$work/err.txt" || status=$?
  if [ "$status" != 2 ] || ! grep -q "SDL cannot start: no_such_driver" "$work/err.txt"; then
    echo "--window with no usable video driver: exit $status, expected 2 with SDL's reason:"; cat "$work/err.txt"; exit 1
  fi
fi
rm -rf "$work"
