#!/usr/bin/env bash
# Installs what the build and the tests need, only what is missing, and
# creates the Wine prefix inside the build folder once (not with --packages-only: packing
# the programs runs none of them).
set -euo pipefail
make_prefix=yes
if [ "${1:-}" = --packages-only ]; then make_prefix=no; fi

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"

packages=(cmake make g++ googletest
          g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
          g++-mingw-w64-x86-64-win32 g++-mingw-w64-i686-win32
          wine wine64 wine32:i386 xvfb xauth x11-utils imagemagick
          zip unzip faketime)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ "${#missing[@]}" -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        "${sudo_cmd[@]}" dpkg --add-architecture i386
    fi
    "${sudo_cmd[@]}" apt-get update -q
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

export WINEDEBUG="${WINEDEBUG:--all}"
# The x64 tests, the program and the benchmark use the first prefix; the x86 tests the second,
# so that both architectures are tested at once.
make_wine_prefix() {
    export WINEPREFIX="$1"
    if [ ! -f "$WINEPREFIX/.created" ]; then
        echo "setup: creating the Wine prefix in $WINEPREFIX"
        mkdir -p "$WINEPREFIX"
        # No display is needed to create the prefix; keep Wine from asking for Mono or Gecko.
        WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY= wineboot -i >/dev/null 2>&1 || true
        wineserver -w || true
        touch "$WINEPREFIX/.created"
    fi
}
if [ "$make_prefix" = yes ]; then
    make_wine_prefix "$build/wineprefix" &
    first=$!
    make_wine_prefix "$build/wineprefix-x86"
    wait "$first"
fi
