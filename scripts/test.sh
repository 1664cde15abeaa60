#!/usr/bin/env bash
# Builds the three targets and runs every test: the pure routines natively under the
# sanitizers, then, under Wine on Xvfb for both architectures, the system-call tests and the
# end-to-end tests of the real window.
set -euo pipefail
source "$(dirname "$0")/env.sh"

bash "$root/scripts/setup.sh"

for target in host x64 x86; do
    echo "== build $target"
    build_target "$target"
done

trap stop_desktop EXIT INT TERM
start_desktop

parallel=$(( jobs < 6 ? jobs : 6 ))
status=0
for target in host x64 x86; do
    echo "== test $target"
    if ! ctest --test-dir "$build/$target" --output-on-failure -j "$parallel" --timeout 300; then
        status=1
    fi
done
exit "$status"
