#!/usr/bin/env bash
# Compares the program's own elapsed-time figure with a bare loop of the same read calls
# under the same Wine, over files in the page cache: a 1 GiB file at four buffer sizes, a
# 4 GiB sparse file a cluster at a time, and a file of one cluster. Each row interleaves its
# rounds in one program instance (bare, program, bare, program, ...); each round's ratio is
# against the mean of the two bare passes around it, and the median ratio counts. Every bare
# pass runs in a process of the program's thread shape at that moment. Then what the
# platform itself adds (a second thread in the process, where the Wine server runs), the
# program's own per-read code against the bare read in one process, what repaints and pauses
# take of a run in a real window, and how fast the window answers during a run.
# Prints one line per row with PASS or FAIL against its goal, and a verdict.
#
#   bash scripts/bench.sh [--size-mb N] [--scale-mb N] [--rounds N] [--only table]
#   (or SIZE_MB=N, SCALE_MB=N, ROUNDS=N, ONLY=table)
# --only table runs the rows of the table of runs and of Copy all alone.
set -euo pipefail
source "$(dirname "$0")/env.sh"

size_mb="${SIZE_MB:-1024}"
scale_mb="${SCALE_MB:-4096}"
rounds="${ROUNDS:-9}"
only="${ONLY:-}"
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
        --only) only="${2:?--only needs a name}"; shift 2 ;;
        --only=*) only="${1#*=}"; shift ;;
        -h|--help)
            echo "usage: bash scripts/bench.sh [--size-mb N] [--scale-mb N] [--rounds N] [--only table]"
            exit 0 ;;
        *) echo "bench: unknown argument $1" >&2; exit 2 ;;
    esac
done
number "the file size in MiB" "$size_mb"
number "the sparse file size in MiB" "$scale_mb"
number "the round count" "$rounds"
case "$only" in
    ''|table) ;;
    *) echo "bench: --only takes table" >&2; exit 2 ;;
esac
# Whether the rows of a part run: every part, or only the one asked for.
part() { [ -z "$only" ] || [ "$only" = "$1" ]; }

bash "$root/scripts/setup.sh"
build_target x64 >/dev/null
bin="$build/x64/bench"

folder="$build/bench"
data="$folder/read-${size_mb}MiB.bin"
sparse="$folder/sparse-${scale_mb}MiB.bin"
small="$folder/one-cluster.bin"
# Runs long enough for several repaints, without filling the page cache: holes in memory,
# chosen through a link, since the open dialog does not browse the system's device folders.
long_bytes=$((16 * 1073741824))
long_target="/dev/shm/corvale-bench-$$.bin"
long="$folder/long-sparse.bin"
tiny="$folder/ten-thousand.bin"
pieces="$folder/pieces-64MiB.bin"
errors="$folder/errors.log"
mkdir -p "$folder"
: >"$errors"

load() { cut -d' ' -f1-3 /proc/loadavg; }
load_start="$(load)"
started="$(date -u '+%Y-%m-%d %H:%M UTC')"
trap 'stop_desktop; rm -f "$long_target" "$long"' EXIT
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
# The in-process passes are short, so that a loaded machine disturbs a round's passes alike.
if [ ! -f "$pieces" ] || [ "$(stat -c %s "$pieces")" -ne $((64 * 1048576)) ]; then
    head -c $((64 * 1048576)) /dev/urandom >"$pieces.part"
    mv "$pieces.part" "$pieces"
fi
# Holes take no disk; the first read fills the page cache with them.
rm -f "$folder"/sparse-*MiB.bin
truncate -s "$((scale_mb * 1048576))" "$sparse"
if [ -d /dev/shm ]; then
    truncate -s "$long_bytes" "$long_target"
    ln -sfn "$long_target" "$long"
else
    truncate -s "$long_bytes" "$long"
fi
warm() { cat "$1" >/dev/null; }

# Every pass on one processor, the last of those this process may run on: the bare loop and
# the program (which inherits it) meet the same caches, and no pass moves between processors
# halfway. Unpinned, the same bare pass took from 240 to 400 ms at 4 KiB on this machine. The
# set is read, not counted: under taskset the count of processors is not the last one's number.
allowed="$(awk '/^Cpus_allowed_list:/ { print $2 }' "/proc/$$/status")"
if [ -z "$allowed" ]; then
    allowed="$(taskset -cp $$ | sed 's/.*: *//')"
fi
# The processors of a list such as 0-3,8,10-11, one a line.
processors() {
    local part
    for part in ${1//,/ }; do
        case "$part" in
            *-*) seq "${part%-*}" "${part#*-}" ;;
            *) echo "$part" ;;
        esac
    done
}
mapfile -t set < <(processors "$allowed")
if [ "${#set[@]}" -eq 0 ]; then
    echo "bench: cannot read the processors this process may run on" >&2
    exit 1
fi
cpu="${BENCH_CPU:-${set[-1]}}"
if ! printf '%s\n' "${set[@]}" | grep -qx -- "$cpu"; then
    echo "bench: processor $cpu is not among those this process may run on ($allowed)" >&2
    exit 2
fi
# The processors of the set but the passes' one, as a list taskset reads (0-9,11-13).
others="$(printf '%s\n' "${set[@]}" | { grep -vx -- "$cpu" || true; } | sort -n | awk '
    function close_run() { list = list (list == "" ? "" : ",") (first == last ? first : first "-" last) }
    NR == 1 { first = last = $1; next }
    $1 == last + 1 { last = $1; next }
    { close_run(); first = last = $1 }
    END { if (NR) close_run(); print list }')"
echo "bench: processors allowed $allowed; the passes and the Wine server on $cpu, the server's other place ${others:-none}" >&2

start_desktop
# The Wine server of this prefix, which answers every look at the window's queue.
server_pid() {
    local want p
    want="server-$(stat -c %D "$WINEPREFIX")-$(printf %x "$(stat -c %i "$WINEPREFIX")")"
    for p in $(pgrep wineserver); do
        case "$(readlink "/proc/$p/cwd" 2>/dev/null)" in */"$want") echo "$p"; return 0 ;; esac
    done
    return 1
}
# The server runs on the passes' processor too: a run's look at its queue is then a switch
# between two processes, as a system call is on Windows, and not the wake of an idle virtual
# processor elsewhere (the platform row below shows both).
pin_server() { taskset -a -p -c "$1" "$server" >/dev/null; }
if ! server="$(server_pid)"; then
    echo "bench: the Wine server of $WINEPREFIX cannot be found" >&2
    exit 1
fi
pin_server "$cpu"
# A path as the program sees it: drive Z: is the root.
winpath() { local p="$1"; echo "Z:${p//\//\\}"; }

# The drive's real cluster size, as the program asks for it.
cluster="$(wine "$bin/bare_read.exe" --cluster "$(winpath "$data")" 2>>"$errors" | tr -d '\r')"
case "$cluster" in ''|*[!0-9]*) echo "bench: could not read the cluster size" >&2; cat "$errors" >&2; exit 1 ;; esac
head -c "$cluster" "$data" >"$small"
head -c 10000 "$data" >"$tiny"

lines=()
failed=()
# What every row's awk needs: a sorted copy of an array of n figures (from 0), and its median.
stats='
function sorted(a, n, s,   i, j, t) {
    for (i = 0; i < n; i++) s[i] = a[i]
    for (i = 1; i < n; i++) for (j = i; j > 0 && s[j - 1] > s[j]; j--) { t = s[j]; s[j] = s[j - 1]; s[j - 1] = t }
}
function median(a, n,   s) { sorted(a, n, s); return s[int((n - 1) / 2)] }
'
# Runs one of the benchmark's programs; its output, or the end of the benchmark.
drive() {
    local what="$1" out
    shift
    if ! out="$(taskset -c "$cpu" wine "$@" 2>>"$errors" | tr -d '\r')"; then
        echo "bench: $what failed:" >&2
        grep '^drive_run\|^read_pieces\|^bare' "$errors" >&2 || cat "$errors" >&2
        exit 1
    fi
    printf '%s\n' "$out"
}
# Adds a line to the table and notes a row that missed its goal.
verdict() {
    local line="$1" name="$2"
    lines+=("$line")
    case "$line" in *FAIL) failed+=("$name") ;; esac
}

# bare b0, program p1, bare b1, ...: ratio i = p_i / ((b_(i-1) + b_i) / 2).
peak_cluster=""
peak_sparse=""
row() {
    local file="$1" size="$2" label="$3" goal="$4" mode=("${@:5}") bytes out line
    bytes="$(stat -c %s "$file")"
    echo "bench: $label, buffer $size: $rounds rounds, bare pass around each" >&2
    warm "$file"
    out="$(drive "the run at $label, buffer $size" "$bin/drive_run.exe" "${mode[@]}" "$(winpath "$file")" "$size" "$rounds")"
    line="$(awk -v size="$size" -v label="$label" -v goal="$goal" -v bytes="$bytes" "$stats"'
        BEGIN { nb = 0; np = 0 }
        $1 == "bare" { bare[nb] = $2; bt[nb] = $3; nb++ }
        $1 == "program" { prog[np] = $2; peak[np] = $3; lines[np] = $4; pt[np] = $5; np++ }
        function mbps(ms) { return ms > 0 ? sprintf("%.0f", bytes / 1e6 / (ms / 1000)) : "-" }
        END {
            if (np == 0 || nb != np + 1) { print "bench: incomplete output" > "/dev/stderr"; exit 1 }
            top = 0; each = ""; alike = 1
            for (i = 0; i < np; i++) {
                if (bt[i] != pt[i] || bt[i + 1] != pt[i]) alike = 0
                around[i] = (bare[i] + bare[i + 1]) / 2
                ratio[i] = prog[i] / around[i]
                each = (i ? each " " : "") sprintf("%.2f", ratio[i])
                if (peak[i] > top) top = peak[i]
            }
            m = median(ratio, np)
            for (i = 0; i < np; i++) if (ratio[i] == m) k = i
            # What noise only adds to: the fastest run against the fastest bare pass, and how
            # far apart the bare passes themselves lie.
            fastp = prog[0]; for (i = 1; i < np; i++) if (prog[i] < fastp) fastp = prog[i]
            fastb = bare[0]; slowb = bare[0]
            for (i = 1; i < nb; i++) { if (bare[i] < fastb) fastb = bare[i]; if (bare[i] > slowb) slowb = bare[i] }
            # A bare pass in a process of another thread shape compares unlike with unlike.
            shape = pt[k] "/" bt[k] (alike ? "" : "!")
            printf "%-16s %9s %6.2f  <= %.2f  %-24s %7d %6s %9.1f %6s %8.1f %5.2f %6.2f %7s  %s|%.1f\n",
                label, size, m, goal, each, prog[k], mbps(prog[k]), around[k], mbps(around[k]),
                top / 1048576, fastp / fastb, slowb / fastb, shape,
                (m <= goal && alike ? "PASS" : "FAIL"), top / 1048576
        }' <<<"$out")"
    verdict "${line%|*}" "$label at $size"
    [ "$size" = "$cluster" ] && [ "$file" = "$data" ] && [ ${#mode[@]} -eq 0 ] && peak_cluster="${line##*|}"
    [ "$file" = "$sparse" ] && peak_sparse="${line##*|}"
    return 0
}

if part reads; then
for size in "$cluster" 65536 1048576 16777216; do
    case "$size" in
        "$cluster") goal=1.03 ;;
        *) goal=1.02 ;;
    esac
    row "$data" "$size" "${size_mb} MiB" "$goal"
done
row "$sparse" "$cluster" "${scale_mb} MiB sparse" 1.03
# The same goal with the comparison of runs open over twenty runs: it must cost the reads nothing.
row "$data" "$cluster" "${size_mb} MiB cmp" 1.03 --compared

# Each size again, in rounds: three sizes and three rounds from the comparison's button, each
# run against the bare passes at its size before the sequence and after it, at the goals of
# the rows above; and the mean time outside the runs' figures before and between its runs.
sequence_rounds=3
echo "bench: a sequence of three sizes and $sequence_rounds rounds, bare passes before and after" >&2
warm "$data"
out="$(drive "the sequence of rounds" "$bin/drive_run.exe" --sequence "$(winpath "$data")" "$cluster" "$sequence_rounds")"
sequence_line="$(awk -v cluster="$cluster" -v label="${size_mb} MiB" -v want="$((3 * sequence_rounds))" "$stats"'
    $2 == "bare" { if (nb[$1]++) after[$1] = $3; else before[$1] = $3; bt[$1] = $4; next }
    $1 == "program" { size[np] = $2; prog[np] = $3; pt[np] = $4; np++; next }
    $1 == "gap" { gap = $2; seen = 1 }
    END {
        if (np != want || !seen) { print "bench: incomplete output" > "/dev/stderr"; exit 1 }
        pass = gap <= 50; each = ""; alike = 1
        for (s in before) {
            n = 0
            for (i = 0; i < np; i++) if (size[i] == s) {
                r[n++] = prog[i] / ((before[s] + after[s]) / 2)
                if (pt[i] != bt[s]) alike = 0
            }
            goal = (s == cluster ? 1.03 : 1.02)
            m = median(r, n)
            if (m > goal) pass = 0
            each = each sprintf(" %s: %.2f <= %.2f;", s, m, goal)
        }
        if (!alike) pass = 0
        printf "sequence of rounds: %s, 3 sizes x %d rounds, median program/bare by size:%s between runs %.1f ms <= 50%s  %s\n",
            label, np / 3, each, gap, (alike ? "" : " (thread shapes differ)"), (pass ? "PASS" : "FAIL")
    }' <<<"$out")"
verdict "$sequence_line" "the sequence of rounds"

# What the platform adds, charged to neither side above: a bare pass with an idle second
# thread in its process against one alone, in turns.
echo "bench: the bare loop alone and beside an idle thread: $rounds rounds" >&2
out="$(drive "the passes alone and beside a thread" "$bin/bare_read.exe" --threads "$(winpath "$data")" "$cluster" "$rounds")"
threads_line="$(awk -v size="$cluster" -v label="${size_mb} MiB" "$stats"'
    { if ($1 == 1) { one[n1++] = $2 } else { two[n2++] = $2 } }
    END {
        if (n1 == 0 || n1 != n2) { print "bench: incomplete output" > "/dev/stderr"; exit 1 }
        for (i = 0; i < n1; i++) { r[i] = two[i] / one[i]; each = each (i ? " " : "") sprintf("%.2f", r[i]) }
        printf "platform: a bare pass at %s bytes on %s in a process of two threads over one alone: median %.2f (each round: %s; %.1f ms against %.1f), what Wine on Linux adds to each read once a second thread exists; shown apart, no goal\n",
            size, label, median(r, n1), each, median(two, n2), median(one, n1)
    }' <<<"$out")"
lines+=("$threads_line")

# Where the Wine server runs decides what a look at the queue costs: after 20 ms of work, as a
# run's pause looks, with the server on the passes' processor and on the others.
look_gap_ms=20
look_count=100
looks() {
    local where="$1"
    pin_server "$where"
    drive "the looks at the queue" "$bin/bare_read.exe" --look "$look_gap_ms" "$look_count" |
        awk "$stats"'{ v[n++] = $1 } END {
            if (n == 0) { print "bench: incomplete output" > "/dev/stderr"; exit 1 }
            printf "%.0f", median(v, n) }'
}
echo "bench: looks at the queue, the Wine server here and elsewhere" >&2
look_here="$(looks "$cpu")"
if [ -n "$others" ]; then
    elsewhere="$(looks "$others") us with it on $others"
else
    elsewhere="no other processor in the set to put it on"
fi
pin_server "$cpu"
lines+=("platform: one look at the window queue after $look_gap_ms ms of work: median $look_here us with the Wine server on processor $cpu (the passes'), $elsewhere; the rows below keep it on $cpu; shown apart, no goal")

# A file of one cluster: what the program logs, against the bare loop.
small_runs=20
echo "bench: a file of one cluster: $small_runs runs, bare pass around each" >&2
warm "$small"
out="$(drive "the one-cluster runs" "$bin/drive_run.exe" "$(winpath "$small")" "$cluster" "$small_runs")"
small_line="$(awk -v runs="$small_runs" "$stats"'
    $1 == "bare" { bare[nb++] = $2 }
    $1 == "program" { prog[np++] = $2 }
    END {
        if (np != runs) { print "bench: incomplete output" > "/dev/stderr"; exit 1 }
        top = 0; for (i = 0; i < np; i++) if (prog[i] > top) top = prog[i]
        m = median(prog, np)
        printf "one cluster: the program logs %d ms (median of %d runs, at most %d), goal <= 1 ms; bare loop %.3f ms  %s\n",
            m, np, top, median(bare, nb), (m <= 1 ? "PASS" : "FAIL")
    }' <<<"$out")"
verdict "$small_line" "the one-cluster file"

# A small file under a large buffer: a new program's first run after the size was taken, and
# the run after it. The buffer is made when its size is taken, so the first run counts no
# making of it and logs what the second does.
first_pairs=7
first_size=$((128 * 1048576))
echo "bench: a file of 10,000 bytes at 128 MiB: the first run and the second, $first_pairs times" >&2
warm "$tiny"
out="$(drive "the first runs" "$bin/drive_run.exe" --first "$(winpath "$tiny")" "$first_size" "$first_pairs")"
first_line="$(awk -v pairs="$first_pairs" "$stats"'
    BEGIN { n = 0 }
    $1 == "first" { a[n] = $2; b[n] = $3; each = each (n ? " " : "") $2 "/" $3; n++ }
    END {
        if (n != pairs) { print "bench: incomplete output" > "/dev/stderr"; exit 1 }
        f = median(a, n); s = median(b, n)
        # The log counts whole milliseconds: a second run of 0 ms counts as 1 in the ratio,
        # and the goal allows the first two of them more than the second.
        r = f / (s > 1 ? s : 1)
        printf "first run after the size: 10,000 bytes at 128 MiB, the first run %d ms, the second %d (medians of %d pairs, first/second: %s), first / second %.2f, goal first <= second + 2 ms  %s\n",
            f, s, n, each, r, (f <= s + 2 ? "PASS" : "FAIL")
    }' <<<"$out")"
verdict "$first_line" "the first run after the size"

# The program's own per-read code in one process, against the bare read.
piece_rounds=60
echo "bench: the program's per-read pieces in one process: $piece_rounds rounds" >&2
warm "$pieces"
out="$(drive "the in-process rounds" "$bin/read_pieces.exe" --pieces "$(winpath "$pieces")" "$piece_rounds")"
pieces_line="$(awk "$stats"'
    BEGIN { n = 0 }
    $1 == "pieces" { bare[n] = $2; for (i = 3; i <= 6; i++) d[i, n] = $i - $2; n++ }
    function median_of(col,   i, v) {
        for (i = 0; i < n; i++) v[i] = col == 2 ? bare[i] : d[col, i]
        return median(v, n)
    }
    END {
        if (n == 0) { print "bench: incomplete output" > "/dev/stderr"; exit 1 }
        loop = median_of(6)
        printf "in one process, ns per read call (median of %d rounds): bare %.0f; counter each read %+.0f, log append %+.0f, pacer look %+.0f; the program loop %+.0f, goal <= +20  %s\n",
            n, median_of(2), median_of(3), median_of(4), median_of(5), loop, (loop <= 20 ? "PASS" : "FAIL")
    }' <<<"$out")"
verdict "$pieces_line" "the in-process loop"

fi

if part table; then
# The table of runs after a run of many lines: what Copy runs and Save runs as cost.
table_rounds=9
echo "bench: the table of runs after a run over $scale_mb MiB, a cluster at a time: $table_rounds rounds" >&2
warm "$sparse"
out="$(drive "the table of runs" "$bin/read_pieces.exe" --table "$(winpath "$sparse")" "$table_rounds")"
table_line="$(awk "$stats"'
    BEGIN { n = 0 }
    $1 == "table" { lines = $2; rows = $3; chars = $4; copy[n] = $5; bytes = $6; save[n] = $7; if ($8 > grew) grew = $8; n++ }
    END {
        if (n == 0) { print "bench: incomplete output" > "/dev/stderr"; exit 1 }
        c = median(copy, n); s = median(save, n)
        printf "table of runs after a run of %d lines: %d rows, %d characters, copy %.3f ms, its UTF-8 for the save %d bytes %.3f ms (medians of %d), peak memory grew %.0f KiB, goal <= 10 ms each and <= 1024 KiB  %s\n",
            lines, rows, chars, c, bytes, s, n, grew, (c <= 10 && s <= 10 && grew <= 1024 ? "PASS" : "FAIL")
    }' <<<"$out")"
verdict "$table_line" "the table of runs"

# The comparison of runs after a run of sixteen million lines and a thousand runs over twenty
# sizes: composed from the log's run records and painted, as after each run.
compare_rounds=9
echo "bench: the comparison over a thousand and one runs: $compare_rounds rounds" >&2
out="$(drive "the comparison" "$bin/read_pieces.exe" --compare "$(winpath "$small")" "$compare_rounds")"
compare_line="$(awk "$stats"'
    $1 == "compare" { runs = $2; lines = $3; rows = $4; ms[n] = $5; if ($6 > grew) grew = $6; n++ }
    END {
        if (n == 0) { print "bench: incomplete output" > "/dev/stderr"; exit 1 }
        sorted(ms, n, s); m = median(ms, n)
        printf "runs compared: %d runs, %d log lines, %d rows, composed and painted in %.3f ms (median of %d, slowest %.3f), goal <= 16 ms; the window and its paints grew the peak memory %.0f KiB  %s\n",
            runs, lines, rows, m, n, s[n - 1], grew, (m <= 16 && s[n - 1] <= 16 ? "PASS" : "FAIL")
    }' <<<"$out")"
verdict "$compare_line" "the runs compared"


# The table of runs after many runs of one cluster; Copy all of a long log, and its refusal.
echo "bench: the table of runs at 1,000 and 4,000 runs of one cluster, then Copy all: $table_rounds rounds" >&2
warm "$small"
out="$(drive "the many runs" "$bin/read_pieces.exe" --runs "$(winpath "$small")" "$(winpath "$sparse")" "$table_rounds")"
for count in 1000 4000; do
    runs_line="$(awk -v count="$count" "$stats"'
        BEGIN { n = 0 }
        $1 == "runs" && $2 == count { rows = $3; chars = $4; copy[n] = $5; bytes = $6; save[n] = $7; n++ }
        END {
            if (n == 0) { print "bench: incomplete output" > "/dev/stderr"; exit 1 }
            sorted(copy, n, cs); sorted(save, n, ss)
            c = median(copy, n); s = median(save, n)
            printf "table of %d runs: %d rows, %d characters, copy %.3f ms (best %.3f, spread %.2f), its UTF-8 for the save %d bytes %.3f ms (best %.3f, spread %.2f), medians of %d, goal <= 10 ms each  %s\n",
                count, rows, chars, c, cs[0], cs[n - 1] / cs[0], bytes, s, ss[0], ss[n - 1] / ss[0], n,
                (c <= 10 && s <= 10 ? "PASS" : "FAIL")
        }' <<<"$out")"
    verdict "$runs_line" "the table of $count runs"
done
kept_line="$(awk "$stats"'
    $1 == "kept" { lines = $2; chars = $3; ms = $4; before = $5; after = $6; emptied = $7; n++ }
    END {
        if (n == 0) { print "bench: incomplete output" > "/dev/stderr"; exit 1 }
        printf "Copy all of %d lines (%d characters) in %.0f ms: working set %+.0f KiB while the clipboard holds it, %+.0f KiB once another program took it over, goal <= 1024 KiB then  %s\n",
            lines, chars, ms, after - before, emptied - before, (emptied - before <= 1024 ? "PASS" : "FAIL")
    }' <<<"$out")"
verdict "$kept_line" "the memory Copy all keeps"
refused_line="$(awk "$stats"'
    BEGIN { n = 0 }
    $1 == "refused" { lines = $2; ms[n++] = $3 }
    END {
        if (n == 0) { print "bench: incomplete output" > "/dev/stderr"; exit 1 }
        sorted(ms, n, s); m = median(ms, n)
        printf "Copy all refused for a log of %d lines, too large for the clipboard: %.3f ms (best %.3f, slowest %.3f, median of %d), goal <= 1 ms  %s\n",
            lines, m, s[0], s[n - 1], n, (m <= 1 ? "PASS" : "FAIL")
    }' <<<"$out")"
verdict "$refused_line" "the refusal of Copy all"
fi

if part reads; then
# Repaints and pauses in a real window with the program's log list.
long_gib=$((long_bytes / 1073741824))
echo "bench: repaints and pauses of $rounds runs over $long_gib GiB of holes in a real window" >&2
out="$(drive "the runs in a window" "$bin/read_pieces.exe" --shown "$(winpath "$long")" "$rounds")"
shown_line="$(awk "$stats"'
    $1 == "shown" { ms += $2; repaints += $4; repaint += $5; if ($6 > slowest) slowest = $6; pauses += $7; pause += $8; if ($9 > gap) gap = $9; quiet += $10; quietMs += $11; n++ }
    $1 == "repaints" { for (i = 2; i <= NF; i++) { each[r++] = $i; if (r == 1) first = $i } }
    END {
        if (n == 0 || repaints == 0 || quiet == 0) { print "bench: incomplete output" > "/dev/stderr"; exit 1 }
        share = (repaint + pause) * 100 / ms
        quietUs = quietMs * 1000 / quiet
        mid = median(each, r)
        printf "repaints and pauses over %d runs of %.0f ms: %.2f %% of the run (%d repaints, %.1f ms: median %.1f, slowest %.1f, the first of the process %.1f; %d pauses, %.1f ms; a pause that found nothing %.0f us), goal <= 1.5 %%, the median repaint <= 5 ms, a pause that found nothing <= 100 us; longest without a repaint %.0f ms, goal <= 1000  %s\n",
            n, ms / n, share, repaints, repaint, mid, slowest, first, pauses, pause, quietUs, gap,
            (share <= 1.5 && mid <= 5 && quietUs <= 100 && gap <= 1000 ? "PASS" : "FAIL")
    }' <<<"$out")"
verdict "$shown_line" "the repaints and pauses"

# How fast the window answers a sent message while a run reads.
echo "bench: messages sent during $rounds runs over $long_gib GiB of holes" >&2
out="$(drive "the latency runs" "$bin/drive_run.exe" --latency "$(winpath "$long")" "$cluster" "$rounds")"
latency_line="$(awk "$stats"'
    $1 == "latency" { v[n++] = $2 }
    END {
        if (n == 0) { print "bench: incomplete output" > "/dev/stderr"; exit 1 }
        sorted(v, n, s)
        p50 = s[int((n - 1) * 0.50)]; p99 = s[int((n - 1) * 0.99)]; top = s[n - 1]
        printf "events during a run: a sent message answered in p50 %.1f ms, p99 %.1f, max %.1f (%d messages), goal p99 <= 30 and max <= 35  %s\n",
            p50, p99, top, n, (p99 <= 30 && top <= 35 ? "PASS" : "FAIL")
    }' <<<"$out")"
verdict "$latency_line" "the event latency"

# Another program scrolling the log for as long as a run reads: against a bare pass whose
# process another program scrolls the same way (like for like), and the runs and passes left
# alone beside them, which show what such a stream of messages costs the platform.
echo "bench: runs over $long_gib GiB of holes scrolled by another program, and left alone: $rounds each, a bare pass before each" >&2
out="$(drive "the scrolled runs" "$bin/drive_run.exe" --scrolled "$(winpath "$long")" "$cluster" "$rounds")"
scrolled_line="$(awk "$stats"'
    BEGIN { nb = 0; na = 0; nbs = 0; ns = 0 }
    $1 == "bare" { bare[nb++] = $2 }
    $1 == "alone" { alone[na++] = $2 }
    $1 == "barescrolled" { bares[nbs] = $2; bsent += $3; nbs++ }
    $1 == "scrolled" { scrolled[ns] = $2; sent += $3; ns++ }
    END {
        if (ns == 0 || ns != nbs || na != ns || nb != na) { print "bench: incomplete output" > "/dev/stderr"; exit 1 }
        for (i = 0; i < ns; i++) {
            r[i] = scrolled[i] / bares[i]; each = each (i ? " " : "") sprintf("%.2f", r[i])
            p[i] = bares[i] / bare[i]; q[i] = scrolled[i] / alone[i]
        }
        m = median(r, ns)
        printf "scrolled by another program: a run whose log another program scrolls (a wheel turn posted every ms, a page up sent at every pause; %d messages a run) over a bare pass whose process it scrolls alike: median %.2f (each round: %s; %.0f ms against %.0f), goal <= 1.03; shown apart, what such a stream costs any process: the bare pass scrolled over one left alone %.2f, the program scrolled over left alone %.2f  %s\n",
            sent / ns, m, each, median(scrolled, ns), median(bares, nbs), median(p, ns), median(q, ns), (m <= 1.03 ? "PASS" : "FAIL")
    }' <<<"$out")"
verdict "$scrolled_line" "the scrolled runs"

memory_line="$(awk -v a="$peak_cluster" -v b="$peak_sparse" -v s="$scale_mb" -v z="$size_mb" 'BEGIN {
    printf "memory: peak %.1f MiB at %s MiB sparse against %.1f at %s MiB, a cluster at a time, goal within 16 MiB  %s\n",
        b, s, a, z, (b - a <= 16 ? "PASS" : "FAIL") }')"
verdict "$memory_line" "the memory"

fi

mem_gib="$(awk '/^MemTotal:/ { printf "%.1f", $2 / 1048576 }' /proc/meminfo)"
model="$(awk -F': *' '/^model name/ { print $2; exit }' /proc/cpuinfo)"
echo
echo "machine: ${model:-unknown processor}, $(nproc --all) cores (this run allowed $allowed), $mem_gib GiB, $(wine --version 2>/dev/null | tr -d '\r'), $started; load average $load_start at start, $(load) at end"
echo "files in the page cache; $rounds rounds per row, interleaved: bare, program, bare, ..."
printf '%-16s %9s %6s  %-7s %-24s %7s %6s %9s %6s %8s %5s %6s %7s\n' \
    file buffer ratio goal "each round" "prog ms" "MB/s" "bare ms" "MB/s" "peak MiB" best spread threads
for line in "${lines[@]}"; do
    echo "$line"
done
echo "ratio: median over the rounds of program / bare; each round: the rounds in order"
echo "prog ms: the program's own elapsed-time line in the median round, a run driven through its"
echo "  window; each later round reopens the file with redo in the same instance, the log keeping"
echo "  every line; bare ms: mean of the bare ReadFile passes just before and after that run"
echo "  (same Wine, same open flags, a VirtualAlloc buffer kept for the row); MB/s: 10^6 bytes"
echo "cmp: the same file and buffer with the comparison of runs open, twenty runs in it by the end"
echo "peak MiB: PeakWorkingSetSize of the program's process over its rounds"
echo "threads: the program's process / the bare pass's, in the median round; each bare pass"
echo "  runs in a process given idle threads until it has as many as the program then (the"
echo "  open dialog leaves the system's RPC thread in the program, and under Wine on Linux a"
echo "  read costs more in a process of more than one thread: the platform row shows how"
echo "  much); a ! marks a round whose shapes differed, which fails the row"
echo "best: the fastest program run over the fastest bare pass (noise only adds time); spread:"
echo "  the slowest bare pass over the fastest: a spread much wider than the goal's margin means"
echo "  the machine, not the program, decides the ratio; every pass runs on processor $cpu,"
echo "  and so does the Wine server"
echo "in one process: passes over a 64 MiB file through one handle, each round in another order;"
echo "  each figure the median over the rounds of that pass minus the bare pass of its round"
# The goals are promised up to a load average of 4.
if awk -v l="${load_start%% *}" 'BEGIN { exit !(l > 4) }'; then
    echo "load: the load average was above 4 at the start: the goals hold up to 4"
fi
echo "repaints: each a repaint of the program's log list inside a run's timed span, in one process"
echo "  that holds the list; the first of the process: the first repaint that process made"
if [ "${#failed[@]}" -eq 0 ]; then
    echo "verdict: PASS, every row met its goal"
else
    echo "verdict: FAIL, ${#failed[@]} rows missed their goal: $(IFS=';'; echo "${failed[*]}" | sed 's/;/; /g')"
fi
