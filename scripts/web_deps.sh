#!/usr/bin/env bash
# Builds the libraries the web build links (Bullet, FreeType, libpng, zlib) for wasm from Debian's source
# packages, the versions this machine's own packages have, and caches them outside the checkout:
#   ${REDVALE_WEB_CACHE:-~/.cache/redvale-web}/<toolchain>/prefix   (include/, lib/)
# A private apt configuration under the cache holds the deb-src entries, so the machine's own sources stay
# as they are. Safe to run again: a library already built for these versions is not built again.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web_setup.sh
export NODE_PATH=/usr/share/nodejs

jobs=${REDVALE_WEB_JOBS:-3}
cache=${REDVALE_WEB_CACHE:-$HOME/.cache/redvale-web}
toolchain=$(emcc -dumpversion)
root="$cache/emscripten-$toolchain"
prefix="$root/prefix"
apt_dir="$cache/apt"
mkdir -p "$prefix" "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/sources.list.d" "$root/stamps"

# The deb-src entries mirror the machine's deb entries (same archive, suites and key), written to our own
# list; apt reads nothing else, and its lists and downloads stay under the cache.
{
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    sed -n 's/^Types:[[:space:]]*deb\b.*/Types: deb-src/;p' "$f"
    echo
  done
} >"$apt_dir/sources.list.d/redvale.sources"
[ -s "$apt_dir/sources.list.d/redvale.sources" ] || {
  sed -n 's/^deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$apt_dir/sources.list.d/redvale.list" 2>/dev/null || true
}
cat >"$apt_dir/apt.conf" <<CONF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$apt_dir/sources.list.d";
Dir::State::Lists "$apt_dir/lists";
Dir::Cache "$apt_dir";
Dir::Cache::Archives "$apt_dir/archives";
Dir::Cache::pkgcache "";
Dir::Cache::srcpkgcache "";
APT::Sandbox::User "root";
CONF
export APT_CONFIG="$apt_dir/apt.conf"

# source package : binary package whose installed version to match
libraries=(zlib:zlib1g-dev libpng1.6:libpng-dev freetype:libfreetype-dev bullet:libbullet-dev)
need_update=1
for entry in "${libraries[@]}"; do
  source=${entry%%:*} binary=${entry#*:}
  version=$(dpkg-query -W -f='${Version}' "$binary")
  stamp="$root/stamps/$source-$version"
  [ -e "$stamp" ] && continue
  if [ $need_update -eq 1 ]; then
    apt-get update -qq
    need_update=0
  fi
  work=$(mktemp -d "$cache/build-$source.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  # The installed version's source where the archive still has it, else the newest one it serves (a later
  # Debian revision of the same release: security fixes only).
  fetched=
  for candidate in "$version" $(apt-cache showsrc "$source" | sed -n 's/^Version: //p' | sort -r -V -u); do
    if (cd "$work" && apt-get source -qq "$source=$candidate" >/dev/null 2>&1); then fetched=$candidate; break; fi
  done
  [ -n "$fetched" ] || { echo "web_deps: no source package of $source could be fetched" >&2; exit 1; }
  src=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  echo "web_deps: building $source $fetched" >&2
  args=(-S "$src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF)
  case $source in
    zlib)
      # Debian's zlib source drops the files its CMake list names for Windows; its own configure builds it.
      (cd "$src" && emconfigure ./configure --static --prefix="$prefix" >"$work/configure.log" 2>&1 &&
        emmake make -j "$jobs" libz.a >"$work/build.log" 2>&1 && emmake make install >/dev/null 2>&1) ||
        { cat "$work/configure.log" "$work/build.log" >&2 2>/dev/null; exit 1; }
      rm -rf "$work"
      touch "$stamp"
      continue ;;
    libpng1.6)
      args+=(-DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF
             -DZLIB_ROOT="$prefix" -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a") ;;
    freetype)
      args+=(-DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON
             -DFT_DISABLE_BROTLI=ON) ;;
    bullet)
      args+=(-DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF
             -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON
             -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_DOUBLE_PRECISION=OFF) ;;
  esac
  emcmake cmake "${args[@]}" >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; exit 1; }
  cmake --build "$work/build" -j "$jobs" >"$work/build.log" 2>&1 || { tail -n 60 "$work/build.log" >&2; exit 1; }
  cmake --install "$work/build" >/dev/null
  rm -rf "$work"
  trap - EXIT
  touch "$stamp"
done
# The header-only libraries are the machine's, linked one by one so no other native header is seen.
for header in glm nlohmann; do ln -sfn "/usr/include/$header" "$prefix/include/$header"; done
# The downloaded source archives are not needed once built.
rm -f "$apt_dir/archives/"*.tar.* "$apt_dir/archives/"*.dsc 2>/dev/null || true
echo "$prefix"
