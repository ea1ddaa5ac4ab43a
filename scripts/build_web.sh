#!/usr/bin/env bash
# Builds the web version into build/web with Debian's Emscripten, against the wasm libraries that
# scripts/web_deps.sh builds and caches (nothing is downloaded at build time). Arguments go to the build
# (e.g. --target engine).
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=$(scripts/web_deps.sh | tail -n 1)
# The toolchain's JS optimizer needs Debian's acorn.
export NODE_PATH=/usr/share/nodejs
if [ ! -e build/web/build.ninja ]; then
  emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DREDVALE_WEB_PREFIX="$prefix" \
    -DREDVALE_BENCH=OFF >/dev/null
fi
cmake --build build/web -j "${REDVALE_WEB_JOBS:-3}" "$@"
