#!/usr/bin/env bash
# Each zip of the first packing of build_twice.sh holds what the README of that checkout
# says: the files of "Which file to take" (and no extra fields), a program of the zip's
# architecture whose header and imports fit the oldest system its row names, and a
# plain-text read-me (CR LF, ASCII) that names those systems and every control of "Using
# Corvale"; SHA256SUMS lists and matches exactly those zips, and their version starts with
# the program's own version record and names the commit.
#   zips_as_readme.sh WORK
set -euo pipefail
work="$1"
checkout="$work/first/corvale"
dist="$checkout/dist"
readme="$checkout/README.md"
bad=0
fail() { echo "$*"; bad=1; }

# The README's rows: the systems, then the file, with <version> in it.
rows="$(awk -F'|' '$3 ~ /`corvale-<version>-[^`]*[.]zip`/ {
    systems = $2; file = $3
    gsub(/^ +| +$/, "", systems); gsub(/^ +`|` +$/, "", file)
    print systems "|" file }' "$readme")"
[ -n "$rows" ] || { echo "no zip is named in $readme"; exit 1; }
members="$(grep -m 1 'Each zip holds' "$readme" | grep -o '`[^`]*`' | tr -d '`' | sort)"
[ -n "$members" ] || { echo "the README does not say what each zip holds"; exit 1; }
controls="$(awk '/^## Using Corvale/ { on = 1; next } /^## / { on = 0 }
    on && index($0, "| **") == 1 { split($0, c, "[*][*]"); print c[2] }' "$readme")"
[ -n "$controls" ] || { echo "the README lists no control"; exit 1; }

# The version, from the file the first row names.
first_file="$(echo "$rows" | head -n 1 | cut -d'|' -f2)"
prefix="${first_file%%<version>*}" suffix="${first_file##*<version>}"
found=("$dist/$prefix"*"$suffix")
[ "${#found[@]}" -eq 1 ] && [ -f "${found[0]}" ] ||
    { echo "no single $first_file in $dist: $(ls "$dist")"; exit 1; }
version="$(basename "${found[0]}")"
version="${version#"$prefix"}"
version="${version%"$suffix"}"
echo "version: $version"

expected_files="SHA256SUMS"
listed=""
work_zip="$work/zip-check"
rm -rf "$work_zip"
mkdir -p "$work_zip"
while IFS='|' read -r systems file; do
    zip="${file/<version>/$version}"
    expected_files="$expected_files"$'\n'"$zip"
    listed="$listed"$'\n'"$zip"
    echo "== $zip: $systems"
    [ -f "$dist/$zip" ] || { fail "missing: $zip"; continue; }

    got="$(unzip -Z1 "$dist/$zip" | sort)"
    [ "$got" = "$members" ] || fail "$zip holds $(echo $got), not $(echo $members)"
    # Extra fields would carry the packing machine's user and times.
    extra="$(zipinfo -v "$dist/$zip" | grep -c 'length of extra field: *[1-9]' || true)"
    [ "$extra" -eq 0 ] || fail "$zip: $extra members carry extra fields"

    case "$zip" in
        *-x86-64.zip) format=pei-x86-64 objdump=x86_64-w64-mingw32-objdump arch=x86-64 ;;
        *-i686.zip) format=pei-i386 objdump=i686-w64-mingw32-objdump arch=i386 ;;
        *) fail "$zip: no architecture known for this name"; continue ;;
    esac
    exe="$work_zip/${zip%.zip}.exe"
    unzip -p "$dist/$zip" corvale.exe >"$exe" 2>/dev/null || true
    [ -s "$exe" ] || { fail "$zip: no corvale.exe"; continue; }
    "$objdump" -f "$exe" | grep -q "file format $format\$" ||
        fail "$zip: corvale.exe is not $format: $("$objdump" -f "$exe" | grep format)"
    nt="$(echo "$systems" | sed -n 's/.*NT \([0-9]*[.][0-9]*\) and later.*/\1/p')"
    [ -n "$nt" ] || { fail "$zip: the README names no NT version for it"; continue; }
    sh "$checkout/tests/binary/check_imports.sh" "$objdump" "$exe" "$nt" "$arch" \
        "$checkout/tests/binary/nt5_imports.txt" >"$work_zip/imports.log" 2>&1 ||
        fail "$zip: corvale.exe does not fit NT $nt: $(cat "$work_zip/imports.log")"
    # The numbers of the program's own version record start the package's version.
    record="$(strings -a -e l "$exe" | grep -A 1 -x FileVersion | tail -n 1)"
    case "$version" in
        "${record%.0}" | "${record%.0}"-*) ;;
        *) fail "$zip: version $version does not start with the program's $record" ;;
    esac

    text="$work_zip/${zip%.zip}.txt"
    unzip -p "$dist/$zip" readme.txt >"$text" 2>/dev/null || true
    [ -s "$text" ] || { fail "$zip: readme.txt is empty"; continue; }
    if LC_ALL=C grep -q -P '[^\x09\x0a\x0d\x20-\x7e]' "$text"; then
        fail "$zip: readme.txt is not plain ASCII"
    fi
    if grep -q -v $'\r$' "$text" || [ "$(tail -c 2 "$text" | od -An -tx1 | tr -d ' ')" != 0d0a ]; then
        fail "$zip: readme.txt has a line not ended by CR LF"
    fi
    flat="$(tr -s '\r\n ' '   ' <"$text")"
    for words in "$systems" "$version"; do
        case "$flat" in *"$words"*) ;; *) fail "$zip: readme.txt does not say \"$words\"" ;; esac
    done
    while IFS= read -r control; do
        case "$flat" in *"$control"*) ;; *) fail "$zip: readme.txt does not name $control" ;; esac
    done <<<"$controls"
done <<<"$rows"

# The version names the commit, unless the commit carries the tag of those numbers.
head="$(git -C "$checkout" rev-parse HEAD)"
case "$version" in
    *-g"${head:0:12}"*) ;;
    *-*) fail "version $version does not name the commit ${head:0:12}" ;;
    *) [ "$(git -C "$checkout" rev-parse -q --verify "refs/tags/v$version^{commit}")" = "$head" ] ||
        fail "version $version without a commit, and the commit is not tagged v$version" ;;
esac

have="$(cd "$dist" && ls | sort)"
[ "$have" = "$(echo "$expected_files" | sort)" ] || fail "dist holds $(echo $have)"
sums="$(awk '{ print $2 }' "$dist/SHA256SUMS" | sort)"
[ "$sums" = "$(echo "$listed" | sed '/^$/d' | sort)" ] || fail "SHA256SUMS lists $(echo $sums)"
(cd "$dist" && sha256sum --strict --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match"
exit "$bad"
