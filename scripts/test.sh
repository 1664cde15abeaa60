#!/usr/bin/env bash
# Builds the three targets and runs every test: the pure routines natively under the
# sanitizers, then, under Wine on Xvfb for both architectures, the system-call tests and the
# end-to-end tests of the real window. The two architectures run side by side, each on a
# display and in a Wine prefix of its own, so that neither sees the other's windows,
# clipboard or drives.
set -euo pipefail
source "$(dirname "$0")/env.sh"

bash "$root/scripts/setup.sh"

for target in host x64 x86; do
    echo "== build $target"
    build_target "$target"
done

parallel=$(( jobs < 6 ? jobs : 6 ))
status=0

echo "== test host"
if ! ctest --test-dir "$build/host" --output-on-failure -j "$parallel" --timeout 300; then
    status=1
fi

# One architecture's tests in its own prefix and on its own display; its output goes to a log
# of its own, shown whole once both have ended.
test_under_wine() {
    local target="$1"
    export WINEPREFIX="$(prefix_of "$target")"
    export CORVALE_FIRST_DISPLAY="$2"
    # The starts of test programs that the platform failed, each started again
    # (tests/support/start_test_program.sh).
    export CORVALE_START_LOG="$build/$target/starts-again.log"
    : >"$CORVALE_START_LOG"
    trap stop_desktop EXIT
    start_desktop
    local result=0
    ctest --test-dir "$build/$target" --output-on-failure -j "$parallel" --timeout 300 || result=$?
    if [ -s "$CORVALE_START_LOG" ]; then
        echo "test programs the platform did not start, each started again:"
        cat "$CORVALE_START_LOG"
    else
        echo "every test program started at its first start"
    fi
    return "$result"
}

pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' INT TERM
first="${CORVALE_FIRST_DISPLAY:-91}"
for target in x64 x86; do
    test_under_wine "$target" "$first" >"$build/$target/test.log" 2>&1 &
    pids+=($!)
    first=$((first + 25))
done
i=0
for target in x64 x86; do
    pid="${pids[$i]}"
    i=$((i + 1))
    if ! wait "$pid"; then
        status=1
    fi
    echo "== test $target"
    cat "$build/$target/test.log"
done
exit "$status"
