#!/usr/bin/env bash
# The command line's display and retro formats end to end: every scan order
# and bit order through C and the 6502 dialect and back; u8x8, GFX and
# program files back; --codes and --progmem against the compilers. (The
# layouts' bytes against every assembler are in formats_display_layouts_test.)
set -uo pipefail
name=formats_display
source "$(dirname "$0")/lib/formats.sh"
need gcc avr-gcc avr-objcopy

font="$work/font.fnt"
random_font 2048 "$font"

# Every layout through C and the ca65 dialect, and back without options.
for scan in rows rows-up columns columns-rtl; do
  for order in msb lsb; do
    for out in font.c font.s; do
      extra=()
      [ "$out" = font.s ] && extra=(--asm-syntax ca65)
      convert_ok --scan "$scan" --bit-order "$order" "${extra[@]}" "$font" "$work/$out" || continue
      convert_ok "$work/$out" "$work/back.fnt" || continue
      same "$work/back.fnt" "$font" "$out in $scan $order, read back"
    done
  done
done

# A file of Rastrel's to another layout in one step: the layout options are
# the output's, and the input is read by the layout it records, which the
# note says; the same for a sheet rescaled.
for pair in "font.c oled.c" "font.c oled.s" "font.s oled.c"; do
  read -r from to <<<"$pair"
  convert_ok "$font" "$work/$from" || continue
  checks=$((checks + 1))
  if ! out=$(rastrel convert --scan columns --bit-order lsb --invert "$work/$from" "$work/$to" 2>&1); then
    fail "$from to $to in columns: $out"
    continue
  fi
  [[ "$out" == *"--scan is for the output; the input is read without it"* ]] ||
    fail "$from to $to in columns: no note that --scan is the output's: $out"
  convert_ok "$work/$to" "$work/back.fnt" && same "$work/back.fnt" "$font" "$from to $to in columns, read back"
done
convert_ok "$font" "$work/sheet.png" && convert_ok --scale 2 --columns 32 "$work/sheet.png" "$work/big.png" &&
  convert_ok "$work/big.png" "$work/back.fnt" && same "$work/back.fnt" "$font" "a sheet rescaled, read back"
# The reader's notes name the input's options as given: --in-scan against
# a recorded layout is said to go unused.
convert_ok "$font" "$work/own.c" && {
  checks=$((checks + 1))
  out=$(rastrel convert --in-scan columns "$work/own.c" "$work/own2.c" 2>&1)
  [[ "$out" == *"records its layout (rows, msb): --in-scan is not used"* ]] ||
    fail "--in-scan against a record: $out"
}
# Only the reader's own words change: what it quotes of the file stays.
printf 'const unsigned char font[2][8] = {\n{1,2,3,4,5,6,7,--scan},{0}};\n' >"$work/quoting.c"
checks=$((checks + 1))
out=$(rastrel convert "$work/quoting.c" "$work/never.c" 2>&1)
[[ "$out" == *'"--scan", is not a number'* ]] || fail "a quote of the file rewritten: $out"
# A batch whose inputs' names show an option none of them reads is a usage
# error before anything is written.
mkdir -p "$work/batch"
checks=$((checks + 1))
rastrel convert --to c --output-dir "$work/batch" --in-scan columns "$work/own.c" "$font" >/dev/null 2>&1
status=$?
if [ "$status" -ne 2 ] || [ -n "$(ls -A "$work/batch")" ]; then
  fail "a batch with --in-scan for a raw input: status $status, wrote $(ls "$work/batch")"
fi
checks=$((checks + 1))
rastrel convert --in-name '' "$work/own.c" "$work/never.fnt" >/dev/null 2>&1
status=$?
if [ "$status" -ne 2 ] || [ -e "$work/never.fnt" ]; then
  fail "an empty --in-name: status $status"
fi
# --in-NAME gives the input's: the second array of a hand-written file, in
# columns, to C in rows; the same font as read to raw.
{
  echo "const unsigned char other[8] = {1, 2, 3, 4, 5, 6, 7, 8};"
  printf 'const unsigned char big[2048] = {'
  od -An -v -tu1 "$font" | tr -s ' \n' ',' | sed 's/^,//; s/,$//'
  echo "};"
} >"$work/hand.c"
convert_ok --in-name big --in-scan columns "$work/hand.c" "$work/hand.fnt" && {
  checks=$((checks + 1))
  if [ "$(wc -c <"$work/hand.fnt")" -ne 2048 ] || cmp -s "$work/hand.fnt" "$font"; then
    fail "--in-name big --in-scan columns did not read big as columns"
  fi
} && convert_ok --in-name big --in-scan columns --scan rows "$work/hand.c" "$work/rows.c" &&
  convert_ok "$work/rows.c" "$work/back.fnt" && same "$work/back.fnt" "$work/hand.fnt" "--in-scan columns to rows"

# Library fonts and program files, back to the same font.
convert_ok "$font" "$work/font.prg" && convert_ok "$work/font.prg" "$work/back.fnt" &&
  same "$work/back.fnt" "$font" "program file read back"
for to in u8x8 gfx; do
  convert_ok --to "$to" "$font" "$work/$to.h" || continue
  convert_ok --from "$to" "$work/$to.h" "$work/back.fnt" || continue
  same "$work/back.fnt" "$font" "$to read back"
  convert_ok "$work/$to.h" "$work/back.fnt" || continue   # .h is C, which knows the library's font
  same "$work/back.fnt" "$font" "$to read back as C"
done

# A program file starts with its load address, little-endian.
convert_ok --load-address 0x2000 "$font" "$work/at.prg" &&
  { checks=$((checks + 1)); [ "$(bytes_of "$work/at.prg" 0 2 | od -An -tx1 | tr -d ' ')" = 0020 ] ||
    fail "the load address 0x2000 is not written as 00 20"; }

# --codes: only those glyphs, in C that compiles.
convert_ok --codes 65-90 "$font" "$work/part.c" && {
  checks=$((checks + 1))
  grep -q 'font\[26\]\[8\]' "$work/part.c" || fail "--codes 65-90 does not write 26 glyphs"
  gcc -std=c99 -Wall -Werror -c -o "$work/part.o" "$work/part.c" 2>"$work/gcc.txt" ||
    fail "gcc refuses the C of codes 65-90: $(head -n 3 "$work/gcc.txt")"
}

# --progmem: the array in the AVR's program memory.
convert_ok --progmem "$font" "$work/pm.c" && {
  checks=$((checks + 1))
  if avr-gcc -mmcu=atmega328p -Os -Wall -Werror -c -o "$work/pm.o" "$work/pm.c" 2>"$work/avr.txt" &&
      avr-objcopy -O binary -j .progmem.data "$work/pm.o" "$work/pm.bin"; then
    same "$work/pm.bin" "$font" "--progmem bytes in .progmem.data"
  else
    fail "avr-gcc refuses the --progmem C: $(head -n 3 "$work/avr.txt")"
  fi
}

# Wrong values are usage errors (exit 2) before anything is written.
for bad in "--scan diagonal" "--asm-syntax masm" "--codes 90-65" "--load-address 70000"; do
  checks=$((checks + 1))
  # shellcheck disable=SC2086
  rastrel convert $bad "$font" "$work/never.s" >/dev/null 2>&1
  status=$?
  [ "$status" -eq 2 ] || fail "rastrel convert $bad exits $status, not 2"
  [ ! -e "$work/never.s" ] || fail "rastrel convert $bad wrote a file"
done
finish
