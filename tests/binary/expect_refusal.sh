#!/bin/sh
# Runs check_imports.sh on a program it must refuse: passes when the check fails and names
# every expected refusal.
# usage: expect_refusal.sh CHECK_ARGUMENTS... -- EXPECTED_LINE...
set -u
here="$(dirname "$0")"
args=""
while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do
    args="$args '$1'"
    shift
done
shift
output="$(eval sh "'$here/check_imports.sh'" "$args" 2>&1)" && {
    echo "$output"
    echo "the check passed a program it must refuse"
    exit 1
}
echo "$output"
for expected in "$@"; do
    echo "$output" | grep -qxF -- "$expected" || { echo "not refused: $expected"; exit 1; }
done
