#!/usr/bin/env bash
# PSF fonts against the console tools: what Rastrel writes is read by kbd's
# psfgettable and psfstriptable, and the console fonts of console-setup-linux
# read, and round-trip, to the glyphs their own bytes hold.
set -uo pipefail
name=formats_psf
source "$(dirname "$0")/lib/formats.sh"
need psfgettable psfstriptable gzip
fonts=(/usr/share/consolefonts/*-VGA8.psf.gz)
[ -e "${fonts[0]}" ] || skip "no console fonts in /usr/share/consolefonts (console-setup-linux)"

for count in 96 256; do
  size=$((count * 8))
  random_font "$size" "$work/f$count.fnt"
  for version in 1 2; do
    out="$work/f$count-v$version.psf"
    convert_ok --psf-version "$version" "$work/f$count.fnt" "$out" || continue
    header=$([ "$version" = 1 ] && echo 4 || echo 32)
    checks=$((checks + 1))
    psfgettable "$out" >"$work/table.txt" 2>&1 || fail "psfgettable cannot read $out: $(cat "$work/table.txt")"
    psfstriptable "$out" "$work/stripped.psf" >/dev/null 2>&1 || fail "psfstriptable cannot read $out"
    # The stripped font's glyphs are ours: at codes 32-127 for 96 characters.
    first=$([ "$count" = 96 ] && echo 32 || echo 0)
    bytes_of "$work/stripped.psf" $((header + 8 * first)) "$size" >"$work/glyphs.bin"
    same "$work/glyphs.bin" "$work/f$count.fnt" "PSF $version of $count characters, as psfstriptable reads it"
    convert_ok --count "$count" "$out" "$work/back.fnt" &&
      same "$work/back.fnt" "$work/f$count.fnt" "PSF $version of $count characters read back"
  done
  # .gz names are compressed, and unpack to the plain font.
  if convert_ok "$work/f$count.fnt" "$work/f$count.psf.gz"; then
    gzip -dc "$work/f$count.psf.gz" >"$work/unpacked.psf"
    same "$work/unpacked.psf" "$work/f$count-v2.psf" "gzip PSF of $count characters"
  fi
done

for font in "${fonts[@]}"; do
  base=$(basename "$font" .psf.gz)
  gzip -dc "$font" >"$work/$base.psf"
  bytes_of "$work/$base.psf" 4 2048 >"$work/$base.expected"  # PSF 1: 4-byte header, then the glyphs
  convert_ok "$font" "$work/$base.fnt" 2>"$work/notes.txt" || continue
  same "$work/$base.fnt" "$work/$base.expected" "$base read"
  # A 512-glyph font gives its first 256 and says so.
  mode=$(od -An -tu1 -j2 -N1 "$work/$base.psf" | tr -d ' ')
  if [ $((mode & 1)) -eq 1 ]; then
    checks=$((checks + 1))
    notes=$(rastrel convert "$font" "$work/x.fnt" 2>&1 >/dev/null)
    [[ "$notes" == *"took codes 0-255; 256 other glyphs were left out"* ]] || fail "$base: no note about glyphs left out: $notes"
  fi
  # Round trip through Rastrel's PSF, and kbd reads that too.
  convert_ok "$font" "$work/$base.rt.psf" && convert_ok "$work/$base.rt.psf" "$work/$base.rt.fnt" &&
    same "$work/$base.rt.fnt" "$work/$base.fnt" "$base round trip"
  # kbd's psfstriptable reads no gzip: it is given the font unpacked.
  checks=$((checks + 1))
  if psfstriptable "$work/$base.psf" "$work/$base.stripped.psf" >"$work/strip.log" 2>&1; then
    convert_ok "$work/$base.stripped.psf" "$work/$base.stripped.fnt" &&
      same "$work/$base.stripped.fnt" "$work/$base.fnt" "$base without its Unicode table"
  else
    fail "psfstriptable cannot read $base: $(cat "$work/strip.log")"
  fi
done
finish
