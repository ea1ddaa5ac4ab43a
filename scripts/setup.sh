#!/usr/bin/env bash
# Installs the Debian packages the build needs. Safe to run again: installs only what is missing.
# Packages named as arguments (another build's, e.g. the web one's) are installed too, without their
# recommended extras (a browser's would be hundreds of megabytes).
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config googletest libgtest-dev libgmock-dev libbenchmark-dev
          libglm-dev nlohmann-json3-dev libpng-dev libbullet-dev libfreetype-dev fonts-dejavu-core
          fonts-noto-cjk libsdl2-dev libepoxy-dev libgl-dev libgl1-mesa-dri xvfb xauth clang
          libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev dpkg-dev file)
extras=("$@")
missing_of() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}
mapfile -t missing < <(missing_of "${packages[@]}")
mapfile -t missing_extras < <(missing_of "${extras[@]}")
[ ${#missing[@]} -eq 0 ] && [ ${#missing_extras[@]} -eq 0 ] && exit 0
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || {
    echo "setup: need root or sudo to install: ${missing[*]} ${missing_extras[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
echo "setup: installing ${missing[*]} ${missing_extras[*]}" >&2
"${as_root[@]}" apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi
if [ ${#missing_extras[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing_extras[@]}" >/dev/null
fi
