#!/usr/bin/env bash
# BDF fonts against the X font tools: what Rastrel writes goes through
# bdftopcf and back through pcf2bdf into the same glyphs, and the 8-pixel-high
# fonts of xfonts-base read to the bitmaps their BDF gives.
set -uo pipefail
name=formats_bdf
source "$(dirname "$0")/lib/formats.sh"
need bdftopcf pcf2bdf gzip awk od
x_fonts=(/usr/share/fonts/X11/misc/5x8*.pcf.gz)
[ -e "${x_fonts[0]}" ] || skip "no 5x8 fonts in /usr/share/fonts/X11/misc (xfonts-base)"

for count in 96 256; do
  random_font $((count * 8)) "$work/f$count.fnt"
  convert_ok "$work/f$count.fnt" "$work/f$count.bdf" || continue
  checks=$((checks + 1))
  if ! bdftopcf -o "$work/f$count.pcf" "$work/f$count.bdf" 2>"$work/err.txt"; then
    fail "bdftopcf refuses our BDF of $count characters: $(cat "$work/err.txt")"
    continue
  fi
  pcf2bdf -o "$work/g$count.bdf" "$work/f$count.pcf" || { fail "pcf2bdf cannot read the PCF"; continue; }
  convert_ok "$work/g$count.bdf" "$work/g$count.fnt" &&
    same "$work/g$count.fnt" "$work/f$count.fnt" "$count characters through bdftopcf and pcf2bdf"
done

# Prints "code r0 r1 .. r7" (hex, as the cell holds them) for each ASCII glyph
# whose box is the font's full 5 x 8 cell with one row below the baseline.
bdf_cells() {
  awk '
    $1 == "ENCODING" { code = $2 }
    $1 == "BBX" { full = ($2 == 5 && $3 == 8 && $4 == 0 && $5 == -1) }
    $1 == "BITMAP" { rows = 0; line = ""; inbitmap = 1; next }
    $1 == "ENDCHAR" { if (full && code >= 32 && code <= 126) print code line; inbitmap = 0; next }
    inbitmap { line = line " " tolower($1); rows++ }
  ' "$1"
}

# The same from a 96-character raw font (glyph i = code 32 + i).
font_cells() {
  od -An -v -tx1 -w8 "$1" | awk '{ printf "%d", NR + 31; for (i = 1; i <= 8; i++) printf " %s", $i; print "" }'
}

for font in "${x_fonts[@]}"; do
  base=$(basename "$font" .pcf.gz)
  gzip -dc "$font" | pcf2bdf -o "$work/$base.bdf" || { fail "pcf2bdf cannot read $font"; continue; }
  convert_ok --count 96 "$work/$base.bdf" "$work/$base.fnt" || continue
  bdf_cells "$work/$base.bdf" | sort >"$work/$base.want"
  font_cells "$work/$base.fnt" | sort | join - "$work/$base.want" -j1 -o 1.1,1.2,1.3,1.4,1.5,1.6,1.7,1.8,1.9 >"$work/$base.got"
  checks=$((checks + 1))
  [ "$(wc -l <"$work/$base.want")" -gt 50 ] || fail "$base: too few full-cell glyphs to compare"
  same "$work/$base.got" "$work/$base.want" "$base glyphs against its BDF bitmaps"
  # All 256 codes read too (glyphs above 255 are left out with a note).
  convert_ok "$work/$base.bdf" "$work/$base.256.fnt"
done
finish
