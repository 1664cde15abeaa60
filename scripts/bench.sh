#!/usr/bin/env bash
# Compares the program's own elapsed-time figure with a bare loop of the same read calls
# under the same Wine, and with dd on Linux, for four buffer sizes, over one file in the
# page cache. Prints one table.
#
#   bash scripts/bench.sh [--size-mb N] [--repeats N]      (or SIZE_MB=N, REPEATS=N)
set -euo pipefail
source "$(dirname "$0")/env.sh"

size_mb="${SIZE_MB:-1024}"
repeats="${REPEATS:-3}"
while [ $# -gt 0 ]; do
    case "$1" in
        --size-mb) size_mb="${2:?--size-mb needs a number}"; shift 2 ;;
        --size-mb=*) size_mb="${1#*=}"; shift ;;
        --repeats) repeats="${2:?--repeats needs a number}"; shift 2 ;;
        --repeats=*) repeats="${1#*=}"; shift ;;
        -h|--help)
            echo "usage: bash scripts/bench.sh [--size-mb N] [--repeats N]"
            exit 0 ;;
        *) echo "bench: unknown argument $1" >&2; exit 2 ;;
    esac
done
case "$size_mb" in ''|*[!0-9]*|0) echo "bench: the size must be a whole number of MiB" >&2; exit 2 ;; esac
case "$repeats" in ''|*[!0-9]*|0) echo "bench: the repeat count must be a whole number" >&2; exit 2 ;; esac

bash "$root/scripts/setup.sh"
build_target x64 >/dev/null
bin="$build/x64/bench"

folder="$build/bench"
data="$folder/read-${size_mb}MiB.bin"
errors="$folder/errors.log"
mkdir -p "$folder"
: >"$errors"

trap stop_desktop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

bytes=$((size_mb * 1048576))
if [ ! -f "$data" ] || [ "$(stat -c %s "$data")" -ne "$bytes" ]; then
    rm -f "$folder"/read-*MiB.bin
    free_kb="$(df -Pk "$folder" | awk 'NR == 2 { print $4 }')"
    if [ "$free_kb" -lt $((size_mb * 1024 + 65536)) ]; then
        echo "bench: not enough free space in $folder for $size_mb MiB" >&2
        exit 1
    fi
    echo "bench: making a file of $size_mb MiB in $folder"
    head -c "$bytes" /dev/urandom >"$data.part"
    mv "$data.part" "$data"
fi
warm() { cat "$data" >/dev/null; }
warm

start_desktop
# The path as the program sees it: drive Z: is the root.
winpath="Z:${data//\//\\}"

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }
largest() { sort -g | tail -n 1; }

# The drive's real cluster size, as the program asks for it.
cluster="$(wine "$bin/bare_read.exe" --cluster "$winpath" 2>>"$errors" | tr -d '\r')"
case "$cluster" in ''|*[!0-9]*) echo "bench: could not read the cluster size" >&2; cat "$errors" >&2; exit 1 ;; esac

# One row per buffer size: program ms, bare ms, dd ms, peak bytes.
rows=()
for size in "$cluster" 65536 1048576 16777216; do
    echo "bench: buffer $size: program, bare loop, dd ($repeats runs each)" >&2
    warm
    if ! program_out="$(wine "$bin/drive_run.exe" "$winpath" "$size" "$repeats" 2>>"$errors" | tr -d '\r')"; then
        echo "bench: the program run failed at buffer $size:" >&2
        grep '^drive_run' "$errors" >&2 || cat "$errors" >&2
        exit 1
    fi
    program_ms="$(awk '{ print $1 }' <<<"$program_out" | median)"
    peak="$(awk '{ print $2 }' <<<"$program_out" | largest)"

    warm
    if ! bare_out="$(wine "$bin/bare_read.exe" "$winpath" "$size" "$repeats" 2>>"$errors" | tr -d '\r')"; then
        echo "bench: the bare loop failed at buffer $size:" >&2
        cat "$errors" >&2
        exit 1
    fi
    awk -v want="$bytes" '$2 != want { bad = 1 } END { exit bad }' <<<"$bare_out" || {
        echo "bench: the bare loop did not read the whole file" >&2; exit 1; }
    bare_ms="$(awk '{ print $1 }' <<<"$bare_out" | median)"

    warm
    dd_out=""
    for _ in $(seq "$repeats"); do
        # dd's own figure: "... copied, 0.0987 s, 10.9 GB/s".
        secs="$(LC_ALL=C dd if="$data" of=/dev/null bs="$size" 2>&1 |
                awk -F', ' '/copied/ { split($(NF - 1), a, " "); print a[1] }')"
        dd_out+="$(awk -v s="$secs" 'BEGIN { printf "%.3f", s * 1000 }')"$'\n'
    done
    dd_ms="$(median <<<"$dd_out")"

    rows+=("$size $program_ms $bare_ms $dd_ms $peak")
done

echo
echo "machine: $(nproc) cores; file $size_mb MiB (page cache warm); median of $repeats runs"
printf '%-10s %11s %9s %9s %13s %8s %9s\n' \
    buffer "program ms" "bare ms" "dd ms" program/bare bare/dd "peak MiB"
for row in "${rows[@]}"; do
    read -r size program_ms bare_ms dd_ms peak <<<"$row"
    awk -v b="$size" -v p="$program_ms" -v r="$bare_ms" -v d="$dd_ms" -v m="$peak" 'BEGIN {
        printf "%-10s %11d %9.1f %9.1f %13s %8s %9.1f\n", b, p, r, d,
            (r > 0 ? sprintf("%.2f", p / r) : "-"), (d > 0 ? sprintf("%.2f", r / d) : "-"),
            m / 1048576
    }'
done
echo "program ms: the program's own elapsed-time line, from a run driven through its window"
echo "bare ms: the same ReadFile calls in a program with no window, under the same Wine"
echo "dd ms: dd's own figure on Linux, same block size"
echo "peak MiB: PeakWorkingSetSize of the program's process (GetProcessMemoryInfo), largest run"
echo "goals: program/bare <= 1.10 at 1 MiB and 16 MiB, <= 1.5 at 64 KiB, <= 3 at one cluster"
