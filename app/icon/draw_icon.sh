#!/bin/sh
# Draws the program's icon, a stopwatch whose face shows the elapsed part of a run in green,
# at 16, 32 and 48 pixels in full colour with alpha, and at 16 and 32 pixels in 256 colours,
# and writes them as one icon file: sh draw_icon.sh OUT.ico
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

# Windows 2000 ignores alpha and draws an icon through its mask, which the icon file takes from
# the pixels that are wholly transparent: a pixel less than half opaque becomes wholly
# transparent, so that the mask leaves out exactly those, and black, so that the colour drawn
# through the mask leaves the background as it was.
for size in 16 32 48; do
    convert "$work/$size.png" -channel A -fx 'a < 0.5 ? 0 : a' +channel \
        -background black -alpha background "$work/$size-masked.png"
done
# The same at 256 colours, for a display that has no more: a palette image, which the icon
# file writes with 8 bits a pixel and the same mask.
for size in 16 32; do
    convert "$work/$size-masked.png" +dither -colors 255 -type PaletteAlpha "$work/$size-256.miff"
done
convert "$work/16-masked.png" "$work/32-masked.png" "$work/48-masked.png" \
    "$work/16-256.miff" "$work/32-256.miff" "$out"
