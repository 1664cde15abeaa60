#!/usr/bin/env bash
# Compares the program's own elapsed-time figure with a bare loop of the same read calls
# under the same Wine, over files in the page cache: a 1 GiB file at four buffer sizes, and
# a 4 GiB sparse file a cluster at a time. Each row interleaves its rounds in one program
# instance (bare, program, bare, program, ...); each round's ratio is against the mean of
# the two bare passes around it, and the median ratio counts. Prints one table.
#
#   bash scripts/bench.sh [--size-mb N] [--scale-mb N] [--rounds N]
#   (or SIZE_MB=N, SCALE_MB=N, ROUNDS=N)
set -euo pipefail
source "$(dirname "$0")/env.sh"

size_mb="${SIZE_MB:-1024}"
scale_mb="${SCALE_MB:-4096}"
rounds="${ROUNDS:-3}"
number() {
    case "$2" in ''|*[!0-9]*|0) echo "bench: $1 must be a whole number above 0" >&2; exit 2 ;; esac
}
while [ $# -gt 0 ]; do
    case "$1" in
        --size-mb) size_mb="${2:?--size-mb needs a number}"; shift 2 ;;
        --size-mb=*) size_mb="${1#*=}"; shift ;;
        --scale-mb) scale_mb="${2:?--scale-mb needs a number}"; shift 2 ;;
        --scale-mb=*) scale_mb="${1#*=}"; shift ;;
        --rounds) rounds="${2:?--rounds needs a number}"; shift 2 ;;
        --rounds=*) rounds="${1#*=}"; shift ;;
        -h|--help)
            echo "usage: bash scripts/bench.sh [--size-mb N] [--scale-mb N] [--rounds N]"
            exit 0 ;;
        *) echo "bench: unknown argument $1" >&2; exit 2 ;;
    esac
done
number "the file size in MiB" "$size_mb"
number "the sparse file size in MiB" "$scale_mb"
number "the round count" "$rounds"

bash "$root/scripts/setup.sh"
build_target x64 >/dev/null
bin="$build/x64/bench"

folder="$build/bench"
data="$folder/read-${size_mb}MiB.bin"
sparse="$folder/sparse-${scale_mb}MiB.bin"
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
# Holes take no disk; the first read fills the page cache with them.
rm -f "$folder"/sparse-*MiB.bin
truncate -s "$((scale_mb * 1048576))" "$sparse"
warm() { cat "$1" >/dev/null; }

start_desktop
# A path as the program sees it: drive Z: is the root.
winpath() { local p="$1"; echo "Z:${p//\//\\}"; }

# The drive's real cluster size, as the program asks for it.
cluster="$(wine "$bin/bare_read.exe" --cluster "$(winpath "$data")" 2>>"$errors" | tr -d '\r')"
case "$cluster" in ''|*[!0-9]*) echo "bench: could not read the cluster size" >&2; cat "$errors" >&2; exit 1 ;; esac

rows=()
row() {
    local file="$1" size="$2" label="$3" out
    echo "bench: $label, buffer $size: $rounds rounds, bare pass around each" >&2
    warm "$file"
    if ! out="$(wine "$bin/drive_run.exe" "$(winpath "$file")" "$size" "$rounds" 2>>"$errors" | tr -d '\r')"; then
        echo "bench: the run failed at $label, buffer $size:" >&2
        grep '^drive_run\|^bare' "$errors" >&2 || cat "$errors" >&2
        exit 1
    fi
    # bare b0, program p1, bare b1, ...: ratio i = p_i / ((b_(i-1) + b_i) / 2).
    rows+=("$(awk -v size="$size" -v label="$label" '
        BEGIN { nb = 0; np = 0 }
        $1 == "bare" { bare[nb++] = $2 }
        $1 == "program" { prog[np] = $2; peak[np] = $3; lines[np] = $4; np++ }
        function median(a, n,   i, j, t, s) {
            for (i = 0; i < n; i++) s[i] = a[i]
            for (i = 1; i < n; i++) for (j = i; j > 0 && s[j - 1] > s[j]; j--) { t = s[j]; s[j] = s[j - 1]; s[j - 1] = t }
            return s[int((n - 1) / 2)]
        }
        END {
            if (np == 0 || nb != np + 1) { print "bench: incomplete output" > "/dev/stderr"; exit 1 }
            top = 0; rounds = ""
            for (i = 0; i < np; i++) {
                around[i] = (bare[i] + bare[i + 1]) / 2
                ratio[i] = prog[i] / around[i]
                rounds = (i ? rounds " " : "") sprintf("%.2f", ratio[i])
                if (peak[i] > top) top = peak[i]
            }
            m = median(ratio, np)
            for (i = 0; i < np; i++) if (ratio[i] == m) k = i
            printf "%s|%s|%d|%.1f|%.2f|%s|%.3f|%.3f|%.1f\n", label, size, prog[k], around[k], m, rounds,
                prog[k] * 1000 / lines[k], (prog[k] - around[k]) * 1000 / lines[k], top / 1048576
        }' <<<"$out")")
}

for size in "$cluster" 65536 1048576 16777216; do
    row "$data" "$size" "${size_mb} MiB"
done
row "$sparse" "$cluster" "${scale_mb} MiB sparse"

echo
echo "machine: $(nproc) cores; files in the page cache; $rounds rounds per row, interleaved"
printf '%-16s %9s %10s %9s %7s %-16s %8s %9s %9s\n' \
    file buffer "program ms" "bare ms" ratio "each round" "us/line" "extra us" "peak MiB"
for r in "${rows[@]}"; do
    IFS='|' read -r label size program bare ratio each per extra peak <<<"$r"
    printf '%-16s %9s %10s %9s %7s %-16s %8s %9s %9s\n' \
        "$label" "$size" "$program" "$bare" "$ratio" "$each" "$per" "$extra" "$peak"
done
echo "program ms: the program's own elapsed-time line, a run driven through its window; each"
echo "  later round reopens the file with redo in the same instance, the log keeping every line"
echo "bare ms: mean of the bare ReadFile passes just before and after that run, same Wine,"
echo "  same open flags, a VirtualAlloc buffer allocated fresh for the row and kept, as the"
echo "  program keeps its own"
echo "ratio: median over the rounds of program / bare; each round: the rounds in order"
echo "us/line: program ms per log line; extra us: (program - bare) per log line"
echo "peak MiB: PeakWorkingSetSize of the program's process over its rounds"
echo "goals: ratio <= 1.5 at 4 KiB (1 GiB and 4 GiB, every round), <= 1.2 at 64 KiB,"
echo "  <= 1.05 at 1 MiB and 16 MiB; peak at 4 GiB within 16 MiB of the peak at 1 GiB, 4 KiB"
