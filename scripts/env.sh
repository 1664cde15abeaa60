# Sourced by the scripts: where things are built and which Wine prefix they use.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
export WINEPREFIX="$build/wineprefix"
# The prefix a target's tests run in: the x86 tests have one of their own, so that both
# architectures can be tested at once.
prefix_of() {
    case "$1" in
        x86) echo "$build/wineprefix-x86" ;;
        *) echo "$build/wineprefix" ;;
    esac
}
export WINEDEBUG="${WINEDEBUG:--all}"
# Keep Wine from offering to install Mono or Gecko.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
jobs="$(nproc 2>/dev/null || echo 2)"

# Configures and builds one target: host, x64 or x86; any further arguments name the only
# build targets to make (corvale_program: the shipped program alone).
build_target() {
    local target="$1" dir="$build/$1" toolchain=() only=()
    shift
    if [ $# -gt 0 ]; then only=(--target "$@"); fi
    case "$target" in
        x64) toolchain=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake") ;;
        x86) toolchain=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake") ;;
    esac
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release "${toolchain[@]}" >/dev/null
    fi
    cmake --build "$dir" -j "$jobs" "${only[@]}"
}

# Starts Xvfb on a free display and a persistent Wine server; stop_desktop undoes both.
xvfb_pid=""
start_desktop() {
    local n first="${CORVALE_FIRST_DISPLAY:-91}"
    # Several checkouts may test at once: each can start its search elsewhere.
    for n in $(seq "$first" $((first + 49))); do
        if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then break; fi
    done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    local i
    for i in $(seq 1 50); do
        [ -e "/tmp/.X11-unix/X$n" ] && break
        sleep 0.1
    done
    # In the background, with its output elsewhere: in the foreground it does not return.
    wineserver -p >/dev/null 2>&1 &
    # Wine's helper processes start with the first program; started here, they do not keep
    # a test's captured output open. That program also tells Wine not to hand windows to a
    # window manager: this display has none, and Wine would wait 2 s for a state change
    # nobody reports each time it hides a window.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
        </dev/null >/dev/null 2>&1 || true
    # A program that crashes is ended at once, its crash and its stack written to its error
    # output by the prefix's debugger, instead of being held by the debugger's crash dialog,
    # which nobody answers here, until the test's time runs out.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        </dev/null >/dev/null 2>&1 || true
    # Wine closes the desktop a second after the last program on it has ended, and the next
    # program waits about a second for it to be made again: a program of the tests that only
    # waits holds it open until the Wine server stops.
    local keeper="$build/x64/tests/corvale_desktop_keeper.exe"
    if [ -f "$keeper" ]; then
        wine "$keeper" </dev/null >/dev/null 2>&1 &
    fi
}

stop_desktop() {
    wineserver -k >/dev/null 2>&1 || true
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" >/dev/null 2>&1 || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
    fi
}
