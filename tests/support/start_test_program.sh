#!/usr/bin/env bash
# Runs a test program under the emulator: start_test_program.sh wine program.exe [arguments].
# Under load Wine now and then fails to start a program at all (its start ends with an
# internal error before the program's first instruction). Every test program's first act is
# to create the file named by CORVALE_TEST_STARTED (tests/support/start_mark.cpp); a run that
# left no such file never ran and is started again, at most twice, each time said on standard
# error and in the file CORVALE_START_LOG names. A program that ran is never started again,
# whatever its result.
set -u
starts=3
folder="$(mktemp -d "${TMPDIR:-/tmp}/corvale-start.XXXXXX")" || exit 1
trap 'rm -rf "$folder"' EXIT
program="${2:-$1}"
code=0
for start in $(seq 1 "$starts"); do
    mark="$folder/started-$start"
    CORVALE_TEST_STARTED="Z:${mark//\//\\}" "$@"
    code=$?
    if [ -e "$mark" ]; then
        exit "$code"
    fi
    note="the platform did not start ${program##*/} ($*): no start mark, exit code $code, start $start of $starts"
    if [ "$start" -lt "$starts" ]; then
        note="$note; starting it again"
    fi
    echo "start_test_program: $note" >&2
    if [ -n "${CORVALE_START_LOG:-}" ]; then
        echo "$note" >>"$CORVALE_START_LOG"
    fi
done
# Never started: a failure, whatever the last start's exit code.
[ "$code" -ne 0 ] || code=1
exit "$code"
