#!/bin/sh
# Checks that the i686 program runs on any i686 processor, one without SSE2 among them (a
# Pentium Pro, a Pentium III, an Athlon XP): no instruction in its code uses an XMM or MMX
# register or is one such a processor lacks (SSE and SSE2's own, the fences, prefetches and
# non-temporal stores, fisttp, popcnt, lzcnt, tzcnt, movbe, rdrand, rdseed, fxsave, emms).
# The link map says where each flagged address comes from; input sections that are allowed
# to hold such bytes, and the few instructions of the runtime that are safe where they sit,
# are named below with the reason.
# usage: check_no_sse2.sh OBJDUMP PROGRAM.exe PROGRAM.map
set -eu
objdump="$1" program="$2" map="$3"

# Input sections of the code section that are not code.
allowed='.gcc_except_table'  # the C++ exception tables: data the linker places among the code

# Instructions of the runtime that never fail on an older processor: the instruction and the
# archive member that holds it.
exceptions='
rdrand libstdc++.a(random.o)
rdseed libstdc++.a(random.o)
tzcnt libmingwex.a(lib32_libmingwex_a-misc.o)
tzcnt libmingwex.a(lib32_libmingwex_a-gmisc.o)
'
# random.o: std::random_device reaches rdrand and rdseed only after cpuid has reported them.
# misc.o, gmisc.o (the number conversion): tzcnt is rep bsf, which an older processor runs as
# bsf, with the same result for the non-zero words it is given there.

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The input sections of the link: start, size, section name, the object it came from.
awk '
    /^ [.][^ ]+$/ { name = $1; next }
    /^ [.][^ ]+ +0x[0-9a-f]+ +0x[0-9a-f]+ / { print $2, $3, $1, $4; name = ""; next }
    name != "" && /^ +0x[0-9a-f]+ +0x[0-9a-f]+ / { print $1, $2, name, $3; name = ""; next }
    { name = "" }' "$map" > "$work/sections"
[ -s "$work/sections" ] || { echo "no input sections in $map"; exit 1; }

"$objdump" -d --no-show-raw-insn "$program" > "$work/code"
lines=$(grep -c '^ *[0-9a-f]*:' "$work/code" || true)
[ "$lines" -gt 1000 ] || { echo "no code disassembled from $program"; exit 1; }

# Flagged instructions: address and text.
grep -E '%x?mm[0-9]|[[:space:]](rdrand|rdseed|tzcnt|lzcnt|popcnt|movbe|fisttpl?l?s?|[lms]fence|prefetch[a-z0-9]*|movnt[a-z]*|maskmovq|maskmovdqu|clflush[a-z]*|emms|femms|fxsave|fxrstor|ldmxcsr|stmxcsr|pause)([[:space:]]|$)' \
    "$work/code" | sed 's/^ *//' > "$work/flagged" || true
# pause is rep nop to a processor without SSE2; it is listed but never fails the check.

awk -v allowed="$allowed" -v exceptions="$exceptions" '
    function hex(s,   i, c, v) {
        v = 0; s = tolower(s); sub(/^0x/, "", s)
        for (i = 1; i <= length(s); i++) v = v * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1
        return v
    }
    FNR == NR { start[NR] = hex($1); size[NR] = hex($2); sec[NR] = $3; obj[NR] = $4; n = NR; next }
    {
        address = hex(substr($1, 1, length($1) - 1))
        where = "?"; name = ""
        for (i = 1; i <= n; i++)
            if (address >= start[i] && address < start[i] + size[i]) { name = sec[i]; where = sec[i] " in " obj[i]; break }
        split(allowed, ok, " ")
        fine = ($0 ~ /[[:space:]]pause/)
        for (k in ok) if (name == ok[k]) fine = 1
        # The instruction: the first word after the address.
        split($0, words, /[[:space:]]+/)
        m = split(exceptions, pairs, "\n")
        for (k = 1; k <= m; k++) {
            if (split(pairs[k], pair, " ") != 2 || pair[1] != words[2]) continue
            member = obj[i]
            if (i <= n && substr(member, length(member) - length(pair[2]) + 1) == pair[2]) fine = 1
        }
        printf "%s %s: %s\n", fine ? "allowed" : "SSE", where, $0
        if (!fine) bad++
    }
    END { printf "%d flagged instructions outside the allowed sections\n", bad; exit bad > 0 }
' "$work/sections" "$work/flagged"
