#!/usr/bin/env bash
# Packs the program twice from clean, as two machines would: two checkouts of the same
# commit in folders of different depth, the second packed later, with its clock a day ahead,
# in a time zone of its own and with another umask.
# What the checkout holds beyond its commit (edits, new files) goes into both.
#   build_twice.sh SOURCE WORK   (WORK/first/corvale and WORK/second/checkout/corvale)
set -euo pipefail
source="$1" work="$2"

rm -rf "$work"
mkdir -p "$work"
head="$(git -C "$source" rev-parse HEAD)"

checkout() {
    local dest="$1" f
    # --shared reads the objects where they are: nothing of the source repository changes.
    git clone -q --shared --no-checkout "$source" "$dest"
    git -C "$dest" checkout -q --detach "$head"
    git -C "$source" ls-files -z --modified --others --exclude-standard |
        while IFS= read -r -d '' f; do
            if [ -e "$source/$f" ]; then
                mkdir -p "$(dirname "$dest/$f")"
                cp -p "$source/$f" "$dest/$f"
            else
                rm -f "$dest/$f"
            fi
        done
}
first="$work/first/corvale"
second="$work/second/checkout/corvale"
checkout "$first"
checkout "$second"

# One after the other: every time the second packing meets (its clock, the times the system
# gives the files it writes) is later than any of the first's, by at least its whole build.
# Each in a time zone set here, twenty-six hours apart, whatever the machine's own.
TZ='<-12>+12' bash "$first/scripts/dist.sh" >"$work/first.log" 2>&1 ||
    { echo "the first packing failed:"; cat "$work/first.log"; exit 1; }
(umask 077 && TZ='<+14>-14' faketime -f +1d bash "$second/scripts/dist.sh") \
    >"$work/second.log" 2>&1 ||
    { echo "the second packing failed:"; cat "$work/second.log"; exit 1; }
cat "$work/first.log"
