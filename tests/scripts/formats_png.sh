#!/usr/bin/env bash
# Picture sheets against ImageMagick: the sheet Rastrel writes has the pixels
# of a sheet ImageMagick lays out from the same bytes, and a sheet drawn by
# ImageMagick reads back to the font.
set -uo pipefail
name=formats_png
source "$(dirname "$0")/lib/formats.sh"
need convert montage compare

# ImageMagick's own sheet: the raw bytes as an 8-pixel-wide strip of glyphs
# (ink 1 is black), cut into 8 x 8 tiles and laid out COLUMNS to a row.
im_sheet() {  # FONT COUNT COLUMNS SCALE OUT
  local rows=$(($2 * 8))
  convert -size "8x$rows" -depth 1 "gray:$1" -negate -crop 8x8 +repage "$work/tile-%03d.png" &&
    montage "$work"/tile-*.png -tile "$3x" -geometry +0+0 -filter point -resize "$((100 * $4))%" \
      -colorspace Gray -depth 8 "$5" && rm -f "$work"/tile-*.png
}

# Differing pixels between two pictures (0 when the same).
differ() { compare -metric AE "$1" "$2" null: 2>&1; }

for count in 96 256; do
  font="$work/f$count.fnt"
  random_font $((count * 8)) "$font"
  for layout in "16 1" "32 1" "16 3"; do
    read -r columns scale <<<"$layout"
    tag="$count characters, $columns columns, scale $scale"
    convert_ok --columns "$columns" --scale "$scale" "$font" "$work/ours.png" || continue
    im_sheet "$font" "$count" "$columns" "$scale" "$work/theirs.png" || { fail "ImageMagick cannot lay out $tag"; continue; }
    checks=$((checks + 1))
    n=$(differ "$work/ours.png" "$work/theirs.png")
    [ "$n" = 0 ] || fail "$tag: our PNG differs from ImageMagick's sheet in $n pixels"
    convert_ok "$work/theirs.png" "$work/back.fnt" && same "$work/back.fnt" "$font" "ImageMagick's sheet of $tag read"
    # Our BMP holds the same picture.
    convert_ok --columns "$columns" --scale "$scale" "$font" "$work/ours.bmp" || continue
    checks=$((checks + 1))
    n=$(differ "$work/ours.bmp" "$work/theirs.png")
    [ "$n" = 0 ] || fail "$tag: our BMP differs from ImageMagick's sheet in $n pixels"
  done
  # Depths ImageMagick picks: 8-bit grey, RGB, a palette, a grey BMP.
  for kind in "PNG8:" "PNG24:" "PNG48:" "BMP3:"; do
    ext=$([ "$kind" = BMP3: ] && echo bmp || echo png)
    convert "$work/theirs.png" "${kind}$work/kind.$ext" || { fail "ImageMagick cannot write $kind"; continue; }
    convert_ok "$work/kind.$ext" "$work/kind.fnt" && same "$work/kind.fnt" "$font" "$kind sheet of $count characters"
  done
done
finish
