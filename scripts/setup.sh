#!/usr/bin/env bash
# Installs the Debian packages the build needs. Safe to run again: installs only what is missing.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config googletest libgtest-dev libgmock-dev libbenchmark-dev
          libglm-dev nlohmann-json3-dev libpng-dev libbullet-dev libfreetype-dev fonts-dejavu-core
          fonts-noto-cjk libsdl2-dev libepoxy-dev libgl-dev libgl1-mesa-dri xvfb xauth clang
          libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev dpkg-dev file)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
echo "setup: installing ${missing[*]}" >&2
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
