#!/usr/bin/env bash
# Installs the Debian packages the web build needs (the compiler, its JS optimizer's parser, a browser
# for the tests) beside what scripts/setup.sh installs. Safe to run again: installs only what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
packages=(emscripten node-acorn nodejs chromium dpkg-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "web_setup: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
echo "web_setup: installing ${missing[*]}" >&2
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
