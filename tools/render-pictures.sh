#!/usr/bin/env bash
# Renders every picture and icon raster in resources/ from its SVG source.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert (imagemagick); see the "# assets"
# lines of tools/debian-packages.txt. The output carries no metadata or timestamps, so running the
# script again on an unchanged source gives the same bytes.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
svg=$root/resources/svg
pictures=$root/resources/pictures
icon=$root/resources/icon

for tool in rsvg-convert convert; do
  command -v "$tool" >/dev/null || { echo "render-pictures: $tool is missing" >&2; exit 1; }
done
mkdir -p "$pictures" "$icon"

# The window background the GIF pictures are shown on (button face); their edges are smoothed
# against it and then that colour is made transparent.
face='#f0f0f0'
# The toolbar picture's background, which the program masks out.
mask='#c0c0c0'

# Common output options: no metadata, no time or date chunks.
strip=(-strip -define png:exclude-chunks=date,time)

# png SOURCE WIDTH HEIGHT OUTPUT: transparent RGBA PNG.
png() {
  rsvg-convert -w "$2" -h "$3" "$1" | convert png:- "${strip[@]}" "PNG32:$4"
}

# crop_png SOURCE WIDTH HEIGHT CROP OUTPUT: like png, then cut to CROP (WxH+X+Y).
crop_png() {
  rsvg-convert -w "$2" -h "$3" "$1" | convert png:- -crop "$4" +repage "${strip[@]}" "PNG32:$5"
}

# masked_png SOURCE WIDTH HEIGHT OUTPUT: opaque RGB PNG on the mask colour.
masked_png() {
  rsvg-convert -b "$mask" -w "$2" -h "$3" "$1" | convert png:- -alpha off "${strip[@]}" "PNG24:$4"
}

# gif SOURCE WIDTH HEIGHT OUTPUT: drawn on the button face, which then becomes transparent.
gif() {
  rsvg-convert -b "$face" -w "$2" -h "$3" "$1" |
    convert png:- -alpha off -transparent "$face" -dither None -colors 256 -strip "GIF:$4"
}

# jpeg SOURCE WIDTH HEIGHT OUTPUT: opaque photograph.
jpeg() {
  rsvg-convert -b white -w "$2" -h "$3" "$1" |
    convert png:- -alpha off -strip -sampling-factor 1x1 -quality 92 "JPEG:$4"
}

# Main window verdict pictures.
png "$svg/thumbs_up.svg" 146 200 "$pictures/thumbs_up.png"
png "$svg/thumbs_up.svg" 292 400 "$pictures/thumbs_up@2x.png"
png "$svg/crossed_circle.svg" 155 155 "$pictures/crossed_circle.png"
png "$svg/crossed_circle.svg" 310 310 "$pictures/crossed_circle@2x.png"

# Start-up and About windows. The build decodes these to PNGs of the same pixels for the program
# (tools/picture-to-png.cpp).
gif "$svg/logo.svg" 385 121 "$pictures/logo.gif"
gif "$svg/logo.svg" 770 242 "$pictures/logo@2x.gif"
gif "$svg/abacus.svg" 86 65 "$pictures/abacus.gif"
gif "$svg/abacus.svg" 172 130 "$pictures/abacus@2x.gif"
jpeg "$svg/photo.svg" 296 261 "$pictures/photo.jpg"
jpeg "$svg/photo.svg" 592 522 "$pictures/photo@2x.jpg"

# Report window toolbar button, on the masked grey.
masked_png "$svg/printer-16.svg" 16 16 "$pictures/printer.png"
masked_png "$svg/printer-32.svg" 32 32 "$pictures/printer@2x.png"

# Mouse pointer over the contact address; hotspot at (0, 7), at (0, 14) in the @2x picture.
png "$svg/envelope-16.svg" 16 16 "$pictures/envelope.png"
png "$svg/envelope-32.svg" 32 32 "$pictures/envelope@2x.png"

# Window icon: the small sizes are drawn on their own pixel grids, the large ones are scaled.
png "$svg/calculator-16.svg" 16 16 "$icon/calculator-16.png"
crop_png "$svg/calculator-24.svg" 24 24 22x22+1+1 "$icon/calculator-22.png"
png "$svg/calculator-24.svg" 24 24 "$icon/calculator-24.png"
png "$svg/calculator-32.svg" 32 32 "$icon/calculator-32.png"
for size in 48 64 128 256; do
  png "$icon/calculator.svg" "$size" "$size" "$icon/calculator-$size.png"
done
