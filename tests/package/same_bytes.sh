#!/usr/bin/env bash
# The two packings of build_twice.sh gave the same files, byte for byte, and no program in
# them names the folder it was built in.
#   same_bytes.sh WORK
set -euo pipefail
work="$1"
first="$work/first/corvale" second="$work/second/checkout/corvale"
bad=0

names_first="$(cd "$first/dist" && ls)"
names_second="$(cd "$second/dist" && ls)"
if [ "$names_first" != "$names_second" ]; then
    printf 'the packings differ in their files:\n%s\n--\n%s\n' "$names_first" "$names_second"
    exit 1
fi
[ -n "$names_first" ] || { echo "no packages in $first/dist"; exit 1; }

for name in $names_first; do
    if cmp -s "$first/dist/$name" "$second/dist/$name"; then
        echo "same bytes: $name"
    else
        echo "differs: $name (offset, then the octal bytes of each)"
        cmp -l "$first/dist/$name" "$second/dist/$name" | head -n 12 || true
        case "$name" in
            *.zip)
                # Which member, or which of the archive's own fields, is not the same.
                for member in $(unzip -Z1 "$first/dist/$name"); do
                    cmp -s <(unzip -p "$first/dist/$name" "$member") \
                        <(unzip -p "$second/dist/$name" "$member") ||
                        echo "  member $member differs"
                done
                diff <(zipinfo -v "$first/dist/$name" | sed 1d) \
                    <(zipinfo -v "$second/dist/$name" | sed 1d) | grep '^[<>]' | head -n 12 || true
                ;;
        esac
        bad=1
    fi
done

# The programs as packed, from both packings: neither may carry either build folder, as
# bytes or as UTF-16 text.
extracted="$work/extracted"
rm -rf "$extracted"
mkdir -p "$extracted"
for packing in first second; do
    [ "$packing" = first ] && dist="$first/dist" || dist="$second/dist"
    for zip in "$dist"/*.zip; do
        exe="$extracted/$packing-$(basename "$zip" .zip).exe"
        unzip -p "$zip" corvale.exe >"$exe"
        [ -s "$exe" ] || { echo "no corvale.exe in $zip"; bad=1; continue; }
        for folder in "$first" "$second"; do
            if LC_ALL=C grep -q -a -F -e "$folder" "$exe" ||
                strings -a -e l "$exe" | grep -q -F -e "$folder"; then
                echo "$zip: corvale.exe names the build folder $folder"
                bad=1
            fi
        done
    done
done
exit "$bad"
