#!/usr/bin/env bash
# Builds the 64-bit program, and nothing else, and starts it under Wine, on the user's
# desktop when there is one, otherwise under Xvfb with a screenshot to look at.
set -euo pipefail
source "$(dirname "$0")/env.sh"

bash "$root/scripts/setup.sh"
build_target x64 corvale_program
exe="$build/x64/corvale.exe"
echo "run: the program is $exe"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    # On a desktop the window manager frames the window, as for any other program (the
    # test displays, which have none, set this the other way).
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d Y /f >/dev/null 2>&1 || true
    exec wine "$exe"
fi

echo "run: no X display here; starting the program under Xvfb instead."
trap stop_desktop EXIT INT TERM
start_desktop
wine "$exe" &
program=$!
shot="$build/corvale-window.png"
sleep 4
import -window root "$shot" 2>/dev/null && echo "run: screenshot of the window: $shot"
echo "run: the program runs on $DISPLAY; press Ctrl+C to stop it."
wait "$program" || true
