#!/usr/bin/env bash
# Builds the two shipped programs (the ones the tests drive) and packs each with its
# read-me: dist/corvale-<version>-x86-64.zip, dist/corvale-<version>-i686.zip and
# dist/SHA256SUMS. The same commit gives the same bytes in any folder, at any time.
#   bash scripts/dist.sh        (DIST_DIR=folder puts the packages elsewhere)
set -euo pipefail
source "$(dirname "$0")/env.sh"
out="${DIST_DIR:-$root/dist}"

bash "$root/scripts/setup.sh" --packages-only

# The version: the numbers of the version record, then, unless the commit carries their
# tag, what git says of the commit (fixed abbreviation: the name must not depend on how
# many objects a clone happens to hold).
record="$root/app/corvale.rc"
number() { sed -n "s/^#define CORVALE_VERSION_$1 \([0-9][0-9]*\)\$/\1/p" "$record"; }
numbers="$(number MAJOR).$(number MINOR).$(number PATCH)"
case "$numbers" in
    *[0-9].*[0-9].*[0-9]) ;;
    *) echo "dist: no version numbers found in $record" >&2; exit 1 ;;
esac
if ! describe="$(git -C "$root" describe --tags --match "v$numbers" --abbrev=12 --dirty --always)"; then
    echo "dist: $root is not a git checkout; the version names its commit" >&2
    exit 1
fi
case "$describe" in
    "v$numbers") version="$numbers" ;;
    "v$numbers-"*) version="$numbers-${describe#"v$numbers-"}" ;;
    *) version="$numbers-g$describe" ;;
esac
# Every file in the packages carries the commit's time, whenever and wherever it is packed.
epoch="${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}"

# Both programs at once, each in the build folder the tests use.
logs="$build/dist"
rm -rf "$logs"
mkdir -p "$logs"
build_target x64 corvale_program >"$logs/x64.log" 2>&1 &
x64=$!
build_target x86 corvale_program >"$logs/x86.log" 2>&1 &
x86=$!
failed=""
wait "$x64" || failed="$failed x64"
wait "$x86" || failed="$failed x86"
for target in $failed; do
    echo "dist: the $target program did not build:" >&2
    tail -n 40 "$logs/$target.log" >&2
done
[ -z "$failed" ] || exit 1

mkdir -p "$out"
out="$(cd "$out" && pwd)"
rm -f "$out"/corvale-*.zip "$out/SHA256SUMS"
zips=()
pack() {
    local arch="$1" program="$2" systems="$3" stage="$logs/$1" zip
    zip="corvale-$version-$arch.zip"
    mkdir -p "$stage"
    cp "$program" "$stage/corvale.exe"
    # Plain text with CR LF line ends, which Notepad shows on every system the program runs on.
    sed -e "s|@VERSION@|$version|g" -e "s|@ARCH@|$arch|g" -e "s|@SYSTEMS@|$systems|g" \
        -e 's|$|\r|' "$root/docs/readme.txt.in" >"$stage/readme.txt"
    # Nothing of the packing machine in the archive: fixed times (stored as local time, so
    # in UTC), fixed modes, a fixed order, no extra fields (they hold the owner and times).
    chmod 0644 "$stage/corvale.exe" "$stage/readme.txt"
    touch -d "@$epoch" "$stage/corvale.exe" "$stage/readme.txt"
    (cd "$stage" && TZ=UTC zip -q -X -D -9 "$out/$zip" corvale.exe readme.txt)
    zips+=("$zip")
}
pack x86-64 "$build/x64/corvale.exe" "64-bit Windows XP x64, Server 2003 and later (NT 5.2 and later)"
pack i686 "$build/x86/corvale.exe" "Windows 2000 and later (NT 5.0 and later), 32-bit or 64-bit"
(cd "$out" && sha256sum "${zips[@]}" >SHA256SUMS)
echo "dist: corvale $version in $out:"
cat "$out/SHA256SUMS"
