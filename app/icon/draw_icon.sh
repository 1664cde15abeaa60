#!/bin/sh
# Draws the program's icon, a stopwatch whose face shows the elapsed part of a run in green,
# at 16, 32 and 48 pixels, and writes them as one icon file: sh draw_icon.sh OUT.ico
set -eu
out="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One size: the drawing is laid out on a 48-unit grid and scaled; lines keep at least one
# pixel so that the small sizes stay sharp.
draw() {
    size="$1" rim="$2" hand="$3"
    s=$(awk -v n="$size" 'BEGIN { printf "%.4f", n / 48 }')
    convert -size "${size}x${size}" xc:none -antialias \
        -draw "affine $s,0,0,$s,0,0
               fill #3b4a5a stroke none
               roundrectangle 20,1 28,7 2,2
               rectangle 22,5 26,10
               push graphic-context
                 translate 38,11 rotate 45
                 roundrectangle -3,-2 3,2 1,1
               pop graphic-context
               fill #ffffff stroke #3b4a5a stroke-width $rim
               circle 24,28 24,$(awk -v r="$rim" 'BEGIN { printf "%.2f", 9 + r / 2 }')
               fill #3cb043 stroke none
               path 'M 24,28 L 24,13 A 15,15 0 0,1 37,35.5 Z'
               stroke #1f2933 stroke-width $hand stroke-linecap round
               line 24,28 37,35.5" \
        "$work/$size.png"
}

draw 48 4 3
draw 32 4.5 3.5
draw 16 6 4.5
convert "$work/16.png" "$work/32.png" "$work/48.png" "$out"
