#!/usr/bin/env bash
# C and assembler source against the compilers: C compiles with gcc -Wall
# -Werror and a small program prints the font's bytes back; .byte lines
# assemble with GNU as and db lines with nasm to the same bytes.
set -uo pipefail
name=formats_source
source "$(dirname "$0")/lib/formats.sh"
need gcc as objcopy nasm

# Prints the array's bytes; with UNDO_OPTIONS, undoes --bit-order lsb --invert.
cat >"$work/printer.c" <<'C'
#include <stdio.h>
extern const unsigned char font[COUNT][8];
int main(void)
{
    for (int c = 0; c < COUNT; ++c)
        for (int r = 0; r < 8; ++r) {
            unsigned char b = font[c][r];
#ifdef UNDO_OPTIONS
            unsigned char reversed = 0;
            for (int i = 0; i < 8; ++i)
                if (b & (1u << i))
                    reversed |= (unsigned char)(0x80u >> i);
            b = (unsigned char)~reversed;
#endif
            putchar(b);
        }
    return 0;
}
C

for count in 96 256; do
  font="$work/f$count.fnt"
  random_font $((count * 8)) "$font"
  for variant in plain options; do
    extra=()
    defines=(-DCOUNT="$count")
    if [ "$variant" = options ]; then
      extra=(--bit-order lsb --invert --binary)
      defines+=(-DUNDO_OPTIONS)
    fi
    convert_ok "${extra[@]}" "$font" "$work/font.c" || continue
    checks=$((checks + 1))
    if ! gcc -std=gnu11 -Wall -Wextra -Werror "${defines[@]}" -o "$work/printer" "$work/printer.c" "$work/font.c" \
        2>"$work/gcc.txt"; then
      fail "gcc refuses the C of $count characters ($variant): $(head -n 5 "$work/gcc.txt")"
      continue
    fi
    "$work/printer" >"$work/printed.bin"
    same "$work/printed.bin" "$font" "C of $count characters ($variant), printed back"
  done

  for binary in "" --binary; do
    convert_ok $binary "$font" "$work/font.s" || continue
    checks=$((checks + 1))
    if as --fatal-warnings -o "$work/font.o" "$work/font.s" 2>"$work/as.txt" &&
        objcopy -O binary -j .rodata "$work/font.o" "$work/as.bin"; then
      same "$work/as.bin" "$font" "GNU as .byte lines of $count characters $binary"
    else
      fail "as refuses the .byte source of $count characters: $(head -n 5 "$work/as.txt")"
    fi

    convert_ok $binary --asm-syntax db "$font" "$work/font.asm" || continue
    checks=$((checks + 1))
    if nasm -w+all -w+error -f bin -o "$work/nasm.bin" "$work/font.asm" 2>"$work/nasm.txt"; then
      same "$work/nasm.bin" "$font" "nasm db lines of $count characters $binary"
    else
      fail "nasm refuses the db source of $count characters: $(head -n 5 "$work/nasm.txt")"
    fi
  done
done
finish
