#!/bin/sh
# Checks a built program against the oldest system it promises: the PE header's OS and
# subsystem versions, and every imported dll!function against the reviewed allow-list: known,
# exported by that system's DLL of the program's architecture, and not one of the functions
# the program takes at run time; and every function the list marks as required is imported.
# usage: check_imports.sh OBJDUMP PROGRAM.exe MAX_VERSION ARCH ALLOW_LIST
#   MAX_VERSION: 4.0 for the i686 program, 5.2 for the x86-64 one; ARCH: i386 or x86-64
set -eu
objdump="$1" program="$2" max="$3" arch="$4" list="$5"

headers="$("$objdump" -p "$program")"

echo "$headers" | awk -v max="$max" '
    function value(v,   p) { split(v, p, "."); return p[1] * 100 + p[2] }
    $1 == "MajorOSystemVersion" { os = $2 "." os } $1 == "MinorOSystemVersion" { os = os $2 }
    $1 == "MajorSubsystemVersion" { sub_ = $2 "." sub_ } $1 == "MinorSubsystemVersion" { sub_ = sub_ $2 }
    END {
        bad = 0
        if (os == "" || sub_ == "") { print "no PE header fields found"; exit 1 }
        if (value(os) > value(max)) { print "OS version " os " is above " max; bad = 1 }
        if (value(sub_) > value(max)) { print "subsystem version " sub_ " is above " max; bad = 1 }
        printf "OS version %s, subsystem version %s, allowed up to %s\n", os, sub_, max
        exit bad
    }' || status=1

# Each import as "dll!function" (lower-case dll); by ordinal as "dll!#ordinal".
imports="$(mktemp)"
trap 'rm -f "$imports"' EXIT
echo "$headers" | awk -F'\t' '
    /DLL Name:/ { split($0, p, ": "); dll = tolower(p[2]); next }
    dll != "" && NF == 3 && $2 ~ /^[0-9a-f]+$/ {
        n = split($3, q, " ")
        print dll "!" (n >= 2 ? q[2] : "#" q[1])
    }' | sort -u > "$imports"

awk -v max="$max" -v arch="$arch" '
    function value(v,   p) { split(v, p, "."); return p[1] * 100 + p[2] }
    FNR == NR {
        if ($0 ~ /^#/ || NF == 0) next
        if (NF < 5 || $3 !~ /^[0-9]+[.][0-9]+$/ || $4 !~ /^(both|i386|x86-64)$/ ||
            $5 !~ /^(-|run-time|required)$/) {
            print "malformed allow-list line " FNR ": " $0; bad = 1; next
        }
        key = tolower($1) "!" $2
        since[key] = $3; where[key] = $4; use[key] = $5
        if ($5 == "run-time") runtime = runtime " " $2
        if ($5 == "required") {
            # What the note says the program needs it for.
            why = $0
            for (i = 1; i <= 5; i++) sub(/^[ \t]*[^ \t]+/, "", why)
            sub(/^[ \t]+/, "", why)
            required[key] = why
        }
        next
    }
    {
        imported[$0] = 1
        count[substr($0, 1, index($0, "!") - 1)]++
        total++
        if (!($0 in since)) { print "not on the allow-list: " $0; bad = 1 }
        else if (use[$0] == "run-time") {
            print "imported, but taken at run time so that older systems load the program: " $0
            bad = 1
        } else if (where[$0] != "both" && where[$0] != arch) {
            print "exported by the " where[$0] " DLL only, not on " arch ": " $0; bad = 1
        } else if (value(since[$0]) > value(max)) {
            print "needs Windows " since[$0] ": " $0; bad = 1
        }
    }
    END {
        if (count["kernel32.dll"] == 0) { print "no kernel32 imports found"; bad = 1 }
        for (key in required)
            if (!(key in imported)) {
                print "not imported, though the program needs it: " key
                print "  " required[key]
                bad = 1
            }
        for (d in count) printf "%s: %d\n", d, count[d]
        printf "%d imports; taken at run time:%s\n", total, runtime
        exit bad
    }' "$list" "$imports" || status=1

exit "${status:-0}"
