#!/usr/bin/env bash
# Makes the README's picture of the window, docs/corvale-window.png: the 64-bit program after
# a real run of a few reads, on a Wine desktop under Xvfb so that the window has its frame.
set -euo pipefail
source "$(dirname "$0")/env.sh"

bash "$root/scripts/setup.sh"
build_target x64
trap stop_desktop EXIT INT TERM
start_desktop

shot="$build/x64/corvale-window-after-run.bmp"
rm -f "$shot"
# The test starts the program on the same Wine desktop, runs it and saves the window.
wine explorer /desktop=corvale,640x400 "$build/x64/tests/corvale_e2e_tests.exe" \
    --gtest_filter=WindowPicture.AfterARunWithItsElapsedLine </dev/null
[ -f "$shot" ] || { echo "screenshot: no picture was saved" >&2; exit 1; }
convert "$shot" "$root/docs/corvale-window.png"
echo "screenshot: $root/docs/corvale-window.png"
