#!/usr/bin/env bash
# The start script against a stand-in emulator that plays each way a start can end: the
# platform never starts the program (no mark), or the program runs (it leaves the mark) and
# ends with a code. Each case: the starts played in order, then the exit code, the number of
# starts and the number of notes the script must give.
set -u
script="$(dirname "$0")/start_test_program.sh"
work="$(mktemp -d "${TMPDIR:-/tmp}/corvale-start-test.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# The stand-in: plays the next of the starts listed in $work/plays, "ran:CODE" or "none:CODE"
# (the platform's exit code of a start that never reached the program).
cat >"$work/emulator" <<'STANDIN'
#!/usr/bin/env bash
work="$(dirname "$0")"
n=$(( $(cat "$work/count") + 1 ))
echo "$n" >"$work/count"
echo "$*" >>"$work/arguments"
play="$(sed -n "${n}p" "$work/plays")"
case "$play" in
    ran:*)
        mark="${CORVALE_TEST_STARTED#Z:}"
        : >"${mark//\\//}"
        exit "${play#ran:}" ;;
    none:*) exit "${play#none:}" ;;
esac
STANDIN
chmod +x "$work/emulator"

failures=0
# plays (comma-separated) | exit code | starts | notes
while IFS='|' read -r plays code starts notes; do
    echo 0 >"$work/count"
    tr ',' '\n' <<<"$plays" >"$work/plays"
    : >"$work/log"
    : >"$work/arguments"
    CORVALE_START_LOG="$work/log" bash "$script" "$work/emulator" program.exe --flag \
        >/dev/null 2>"$work/stderr"
    got_code=$?
    got_starts="$(cat "$work/count")"
    got_notes="$(grep -c . "$work/log")"
    said="$(grep -c '^start_test_program: the platform did not start program.exe' "$work/stderr")"
    passed="$(grep -cvx 'program.exe --flag' "$work/arguments")"
    if [ "$got_code" != "$code" ] || [ "$got_starts" != "$starts" ] || [ "$passed" != 0 ] ||
        [ "$got_notes" != "$notes" ] || [ "$said" != "$notes" ]; then
        echo "FAILED $plays: exit $got_code (want $code), starts $got_starts (want $starts)," \
            "notes $got_notes and $said on standard error (want $notes), $passed starts given" \
            "other arguments"
        failures=$((failures + 1))
    else
        echo "ok     $plays: exit $got_code, $got_starts starts, $got_notes notes"
    fi
done <<'CASES'
ran:0|0|1|0
ran:7|7|1|0
none:53,ran:0|0|2|1
none:53,ran:4|4|2|1
none:53,none:1,ran:0|0|3|2
none:53,none:53,none:53,ran:0|53|3|3
none:0,none:0,none:0|1|3|3
CASES
[ "$failures" -eq 0 ]
