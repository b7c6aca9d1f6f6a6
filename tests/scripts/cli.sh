#!/usr/bin/env bash
# The command line with no display: --help and --version, exit statuses, a
# one-line error for every kind of bad input with OUTPUT left as it was (and
# within a bounded amount of memory), standard input and output, offsets.
set -uo pipefail
name=cli
source "$(dirname "$0")/lib/formats.sh"
need gzip od

# run EXPECTED_STATUS ARGS...: runs rastrel, keeps stdout and stderr, checks the status.
run() {
  local want=$1
  shift
  checks=$((checks + 1))
  rastrel "$@" >"$work/out.txt" 2>"$work/err.txt"
  status=$?
  [ "$status" -eq "$want" ] || fail "rastrel $*: status $status, not $want; stderr: $(head -c 300 "$work/err.txt")"
}

# Fails unless stderr is exactly one line: "rastrel: FILE: ...REASON...".
one_line_error() {  # FILE REASON WHAT
  local lines
  lines=$(wc -l <"$work/err.txt")
  [ "$lines" -eq 1 ] || fail "$3: $lines lines on stderr: $(cat "$work/err.txt")"
  [[ "$(cat "$work/err.txt")" == "rastrel: $1: "*"$2"* ]] ||
    fail "$3: stderr is \"$(cat "$work/err.txt")\", not \"rastrel: $1: ...$2...\""
}

random_font 2048 "$work/f.fnt"
random_font 768 "$work/f96.fnt"

# --help and --version need no display.
for flag in --help -h; do
  run 0 "$flag"
  grep -q "^Usage: rastrel \[FILE\]" "$work/out.txt" || fail "$flag prints no usage"
  grep -q "rastrel convert \[options\] INPUT OUTPUT" "$work/out.txt" || fail "$flag does not show convert"
done
run 0 convert --help
grep -q -- "--psf-version" "$work/out.txt" || fail "convert --help lists no options"
long=$(awk 'length > 80' "$work/out.txt")
[ -z "$long" ] || fail "help lines wider than 80 columns: $long"
run 0 convert --hel
grep -q "^Usage: rastrel" "$work/out.txt" || fail "convert --hel prints no usage"
run 0 convert --vers
grep -q "^rastrel [0-9]" "$work/out.txt" || fail "convert --vers prints no version"
for flag in --version -v; do
  run 0 "$flag"
  grep -qE "^rastrel [0-9]+\.[0-9]+" "$work/out.txt" || fail "$flag prints \"$(cat "$work/out.txt")\""
done

# Usage errors: status 2, a message, nothing written.
usage_cases=(
  "convert"
  "convert $work/f.fnt"
  "convert $work/f.fnt $work/a.psf $work/b.psf"
  "convert --bogus $work/f.fnt $work/u.psf"
  "convert --count 100 $work/f.fnt $work/u.psf"
  "convert --count $work/f.fnt $work/u.psf"
  "convert --to jpeg $work/f.fnt $work/u.psf"
  "convert --load-address 8 $work/f.fnt $work/u.psf"
  "convert $work/f.fnt $work/u.xyz"
  "convert $work/f.fnt -"
  "convert --psf-version 3 $work/f.fnt $work/u.psf"
  "convert --psf-version 1 $work/f.fnt $work/u.bdf"
  "convert --offset 8 $work/f.psf $work/u.fnt"
  "convert --offset -8 $work/f.fnt $work/u.psf"
  "convert --scale 9 $work/f.fnt $work/u.png"
  "convert --columns 20 $work/f.fnt $work/u.png"
  "convert --name 9lives $work/f.fnt $work/u.c"
  "convert --bit-order middle $work/f.fnt $work/u.c"
  "convert --asm-syntax intel $work/f.fnt $work/u.s"
  "convert --first-code x $work/f.fnt $work/u.psf"
  "convert --scan diagonal $work/f.fnt $work/u.c"
  "convert --take-from 200 --count 96 $work/f.fnt $work/u.psf"
  "convert --count 256 --first-code 1 $work/f.fnt $work/u.psf"
  "convert --first-code 65500 $work/f.fnt $work/u.bdf"
)
for args in "${usage_cases[@]}"; do
  # shellcheck disable=SC2086
  run 2 $args
  grep -q "^rastrel: " "$work/err.txt" || fail "rastrel $args: no message: $(cat "$work/err.txt")"
  grep -q "^Try 'rastrel --help'" "$work/err.txt" || fail "rastrel $args: no hint"
done
ls "$work"/u.* >/dev/null 2>&1 && fail "a usage error wrote a file: $(ls "$work"/u.*)"
# An option the written format takes only when reading says so: the sheets
# read --invert, the sources write it too.
run 2 convert --invert "$work/f.fnt" "$work/u.png"
grep -q "^rastrel: --invert applies only to [a-z, ]* output and [a-z, ]*png, bmp input$" "$work/err.txt" ||
  fail "--invert for a sheet output says \"$(head -n 1 "$work/err.txt")\""

# Little-endian 32-bit numbers, and PNG chunks with their CRC (gzip's trailer holds it).
le32() { printf '%b' "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"; }
be32() { printf '%b' "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 >> 24 & 255)) $(($1 >> 16 & 255)) $(($1 >> 8 & 255)) $(($1 & 255)))"; }
png_chunk() {  # TYPE HEX-DATA-FILE
  local length crc
  length=$(stat -c %s "$2")
  { printf '%s' "$1"; cat "$2"; } >"$work/chunk"
  crc=$(gzip -c <"$work/chunk" | tail -c 8 | head -c 4 | od -An -tx1 | awk '{ printf "\\x%s\\x%s\\x%s\\x%s", $4, $3, $2, $1 }')
  be32 "$length"
  cat "$work/chunk"
  printf '%b' "$crc"
}
{ be32 100000; be32 100000; printf '\x01\x00\x00\x00\x00'; } >"$work/ihdr"
printf '\x78\x9c\x03\x00\x00\x00\x00\x01' >"$work/idat"
: >"$work/iend"
{ printf '\x89PNG\r\n\x1a\n'; png_chunk IHDR "$work/ihdr"; png_chunk IDAT "$work/idat"; png_chunk IEND "$work/iend"; } \
  >"$work/huge.png"
psf2_header() { printf '\x72\xb5\x4a\x86'; le32 0; le32 32; le32 0; le32 "$1"; le32 8; le32 8; le32 8; }

# Bad inputs, each answered with one line, status 1 and nothing written.
{ printf '\x36\x04\x00\x08'; head -c 1000 "$work/f.fnt"; } >"$work/cut.psf"
{ printf 'text'; cat "$work/f.fnt"; } >"$work/magic.psf"
{ psf2_header 4294967295; cat "$work/f.fnt"; } >"$work/4g.psf"
{ psf2_header 256; head -c 100000000 /dev/zero; } | gzip -c >"$work/bomb.psf.gz"
{ printf 'STARTFONT 2.1\nCOMMENT '; head -c 1048576 /dev/zero | tr '\0' x; printf '\nENDFONT\n'; } >"$work/line.bdf"
head -c 1000 "$work/f.fnt" >"$work/odd.fnt"
# Sources as large as an input may be: each kept within the limit below.
{ printf 'f:\n .byte 1'; yes ',2' | head -c 36000000 | tr -d '\n'; } >"$work/line.s"
{ printf 'const unsigned char f[] = {'; yes 'a,' | head -c 36000000 | tr -d '\n'; printf '};\n'; } >"$work/names.c"
convert_ok "$work/f.fnt" "$work/whole.png" && head -c 300 "$work/whole.png" >"$work/cut.png"
bad_cases=(
  "cut.psf:cut short"
  "magic.psf:not a PSF font"
  "4g.psf:claims 4294967295 glyphs"
  "bomb.psf.gz:unpacks to more than 4 MB"
  "huge.png:100000 x 100000 pixels, too large"
  "line.bdf:line 2 is longer than 4096 characters"
  "odd.fnt:the file is 1000 bytes"
  "line.s:line 2 is longer than 1048576 bytes"
  "names.c:\"a\", is not a number"
  "cut.png:cannot read the picture"
  "missing.psf:No such file or directory"
)
# Data for the readers: the program's own needs and 64 MB more. A sanitizer
# build reserves its shadow memory up front, so it runs without the limit.
limit="ulimit -d $((80 * 1024))"
case "$(ldd "$app" 2>/dev/null)" in
  *libasan* | *libubsan*) limit="" ;;
esac
printf 'old' >"$work/kept.fnt"
for case in "${bad_cases[@]}"; do
  input=${case%%:*}
  reason=${case#*:}
  for output in kept.fnt new.psf; do
    checks=$((checks + 1))
    (eval "$limit"; rastrel convert "$work/$input" "$work/$output") >"$work/out.txt" 2>"$work/err.txt"
    status=$?
    [ "$status" -eq 1 ] || fail "$input: status $status, not 1: $(head -c 300 "$work/err.txt")"
    one_line_error "$work/$input" "$reason" "$input"
  done
  [ "$(cat "$work/kept.fnt")" = old ] || fail "$input: the existing output was changed"
  [ -e "$work/new.psf" ] && fail "$input: an output was written"
done
leftovers=$(find "$work" -name '.*' -type f)
[ -z "$leftovers" ] || fail "temporary files left behind: $leftovers"

# More than 64 MB is refused before it is read.
truncate -s 65M "$work/big.bin"
run 1 convert --offset 0 "$work/big.bin" "$work/big.psf"
one_line_error "$work/big.bin" "the file is larger than 64 MB" "64 MB input"
# So is an endless input of no size known in advance, within the same
# limit: a device, and a pipe.
checks=$((checks + 1))
(eval "$limit"; rastrel convert --from raw --offset 0 /dev/zero "$work/big.psf") 2>"$work/err.txt"
one_line_error /dev/zero "the file is larger than 64 MB" "/dev/zero as input"
checks=$((checks + 1))
(eval "$limit"; head -c 70000000 /dev/zero | rastrel convert --from raw --offset 0 - "$work/big.psf") 2>"$work/err.txt"
one_line_error "standard input" "the file is larger than 64 MB" "an endless pipe as input"

# An output that cannot be written: status 1, the reason.
run 1 convert "$work/f.fnt" "$work/no/such/folder/out.psf"
one_line_error "$work/no/such/folder/out.psf" "No such file or directory" "unwritable output"

# Standard input and output; the input format from the content.
convert_ok "$work/f.fnt" "$work/f.psf"
checks=$((checks + 1))
rastrel convert - - --to raw <"$work/f.psf" >"$work/piped.fnt" || fail "piping a PSF through failed"
same "$work/piped.fnt" "$work/f.fnt" "standard input to standard output"
rastrel convert --from raw --to bdf - - <"$work/f96.fnt" | rastrel convert - "$work/piped96.fnt" ||
  fail "piping a BDF between two converters failed"
same "$work/piped96.fnt" "$work/f96.fnt" "BDF through a pipe"
# Source has no extension on standard input: it is told by what it holds.
for to in c asm; do
  convert_ok --to "$to" "$work/f.fnt" "$work/piped.$to"
  checks=$((checks + 1))
  rastrel convert --to raw - - <"$work/piped.$to" >"$work/from-$to.fnt" || fail "$to source on standard input failed"
  same "$work/from-$to.fnt" "$work/f.fnt" "$to source through standard input"
done

# A font inside a dump, by offset (decimal or 0x hex).
{ head -c 4096 /dev/urandom; cat "$work/f.fnt"; head -c 777 /dev/urandom; } >"$work/dump.bin"
convert_ok --offset 4096 "$work/dump.bin" "$work/at4096.fnt" && same "$work/at4096.fnt" "$work/f.fnt" "offset 4096"
convert_ok --offset 0x1000 --count 96 --from raw "$work/dump.bin" "$work/hex.fnt" &&
  same "$work/hex.fnt" <(head -c 768 "$work/f.fnt") "offset 0x1000, 96 characters"

# A note is a line on stderr, and the conversion still succeeds.
{ printf '\x36\x04\x01\x08'; cat "$work/f.fnt" "$work/f.fnt"; } >"$work/512.psf"
run 0 convert "$work/512.psf" "$work/512.fnt"
one_line_error "$work/512.psf" "took codes 0-255; 256 other glyphs were left out" "512-glyph note"
same "$work/512.fnt" "$work/f.fnt" "the first 256 of 512 glyphs"

# An output named by a device or a descriptor's other name is written
# straight into it, not replaced.
checks=$((checks + 1))
rastrel convert --to psf "$work/f.fnt" /dev/stdout >"$work/dev.psf" 2>"$work/err.txt" ||
  fail "writing to /dev/stdout: $(cat "$work/err.txt")"
same "$work/dev.psf" "$work/f.psf" "/dev/stdout"
checks=$((checks + 1))
{ printf 'head'; rastrel convert --to raw "$work/f96.fnt" /dev/fd/1; } >"$work/after-head.bin" ||
  fail "writing to /dev/fd/1 after other output failed"
same "$work/after-head.bin" <(printf 'head'; cat "$work/f96.fnt") "/dev/fd/1 goes on where the shell's output is"
# However the output names standard output (a link to it, another
# spelling), the bytes go on where the shell's output is.
ln -sf /dev/stdout "$work/to-stdout"
for output in "$work/to-stdout" //dev/stdout /dev/./fd/1; do
  checks=$((checks + 1))
  { printf 'head'; rastrel convert --to raw "$work/f96.fnt" "$output"; printf 'tail'; } >"$work/around.bin" ||
    fail "writing to $output failed"
  same "$work/around.bin" <(printf 'head'; cat "$work/f96.fnt"; printf 'tail') "$output keeps what is around it"
done
# A file converted from standard input into itself is replaced, not written
# through the descriptor it is read from.
cp "$work/f.psf" "$work/self.psf"
checks=$((checks + 1))
# shellcheck disable=SC2094  # reading and replacing the same file is the case
rastrel convert --to psf - "$work/self.psf" <"$work/self.psf" 2>"$work/err.txt" ||
  fail "standard input into the same file: $(cat "$work/err.txt")"
same "$work/self.psf" "$work/f.psf" "standard input into the same file"
# A regular file under /dev or /proc is replaced whole like any other.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  shm=$(mktemp /dev/shm/rastrel-cli-XXXXXX.fnt)
  cp "$work/f.fnt" "$shm"
  convert_ok "$work/f96.fnt" "$shm" && same "$shm" "$work/f96.fnt" "a 96-character font over a 256 in /dev/shm"
  rm -f "$shm"
fi
(cd "$work" && rastrel convert f96.fnt /proc/self/cwd/by-proc.fnt) || fail "writing under /proc/self/cwd/ failed"
same "$work/by-proc.fnt" "$work/f96.fnt" "/proc/self/cwd/"

# Usage errors of the window are found before any window is made.
for args in "--bogus" "-x" "$work/f.fnt $work/f96.fnt" "-platform"; do
  checks=$((checks + 1))
  # shellcheck disable=SC2086
  DISPLAY='' WAYLAND_DISPLAY='' "$app" $args >"$work/out.txt" 2>"$work/err.txt"
  status=$?
  [ "$status" -eq 2 ] || fail "rastrel $args without a display: status $status, not 2: $(head -c 300 "$work/err.txt")"
  grep -q "^Try 'rastrel --help'" "$work/err.txt" || fail "rastrel $args: no hint: $(cat "$work/err.txt")"
done
run 2 convert --name a --name b "$work/f.fnt" "$work/u.c"
grep -q "given twice" "$work/err.txt" || fail "a repeated option: $(cat "$work/err.txt")"
run 2 convert --co 96 "$work/f.fnt" "$work/u.c"
grep -q "^rastrel: ambiguous option --co (--count, " "$work/err.txt" || fail "an abbreviation: $(cat "$work/err.txt")"
run 2 convert --progmem=yes "$work/f.fnt" "$work/u.c"
grep -q "^rastrel: --progmem takes no value" "$work/err.txt" || fail "a flag's value: $(cat "$work/err.txt")"

# A window whose module is missing or damaged: one line saying why, status 1,
# and no crash. The command is copied to a folder with no module beside it
# and none in the module folder relative to it.
mkdir -p "$work/lone/bin"
cp "$app" "$work/lone/bin/rastrel"
for module in missing damaged; do
  [ "$module" = damaged ] && : >"$work/lone/bin/rastrel-editor.so"
  checks=$((checks + 1))
  env -u DISPLAY -u WAYLAND_DISPLAY "$work/lone/bin/rastrel" "$work/f.fnt" >"$work/out.txt" 2>"$work/err.txt"
  status=$?
  [ "$status" -eq 1 ] || fail "window with its module $module: status $status, not 1"
  if [ "$(wc -l <"$work/err.txt")" -ne 1 ] || ! grep -q "^rastrel: cannot load the window: " "$work/err.txt"; then
    fail "window with its module $module: stderr is \"$(cat "$work/err.txt")\""
  fi
done
grep -q "rastrel-editor.so" "$work/err.txt" || fail "a damaged module is not named: $(cat "$work/err.txt")"
# A window with no display to open it on: one line saying so, status 1.
checks=$((checks + 1))
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$app" "$work/f.fnt" >"$work/out.txt" 2>"$work/err.txt"
status=$?
[ "$status" -eq 1 ] || fail "a window without a display: status $status, not 1: $(head -c 300 "$work/err.txt")"
one_line_error "cannot open the window" "no display" "a window without a display"
# One whose display does not answer: the same, after Qt's own lines.
checks=$((checks + 1))
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:7359 "$app" "$work/f.fnt" >"$work/out.txt" 2>"$work/err.txt"
status=$?
[ "$status" -eq 1 ] || fail "a window whose display does not answer: status $status, not 1"
tail -n 1 "$work/err.txt" | grep -q "^rastrel: cannot open the window: no display or platform could be opened$" ||
  fail "a window whose display does not answer: $(cat "$work/err.txt")"

# Many inputs into a folder: each under its own name with the output's
# extension, one line for each failure, status 1 when any failed, and the
# failed ones leave nothing behind.
mkdir -p "$work/in" "$work/out"
cp "$work/f.fnt" "$work/in/a.fnt"
cp "$work/f.psf" "$work/in/b.psf"
gzip -c "$work/f.psf" >"$work/in/c.psf.gz"
cp "$work/cut.psf" "$work/in/bad.psf"
cp "$work/f96.fnt" "$work/in/a.bin"  # a.psf again: refused, a.fnt's output kept
run 1 convert --to psf --output-dir "$work/out" "$work/in/a.fnt" "$work/in/b.psf" "$work/in/bad.psf" \
  "$work/in/c.psf.gz" "$work/in/a.bin"
[ "$(wc -l <"$work/err.txt")" -eq 2 ] || fail "batch: not one line per failure: $(cat "$work/err.txt")"
grep -q "^rastrel: $work/in/bad.psf: .*cut short" "$work/err.txt" || fail "batch: no line for bad.psf"
grep -q "^rastrel: $work/in/a.bin: .*is also the output of $work/in/a.fnt" "$work/err.txt" ||
  fail "batch: no line for a.bin"
[ "$(cd "$work/out" && echo *)" = "a.psf b.psf c.psf" ] || fail "batch wrote $(cd "$work/out" && echo *)"
for f in a b c; do same "$work/out/$f.psf" "$work/f.psf" "batch output $f.psf"; done
run 0 convert --to bdf --output-dir "$work/out" "$work/in/a.fnt"
run 0 convert --to raw --output-dir "$work/out/" "$work/out/a.bdf"
same "$work/out/a.fnt" "$work/f.fnt" "batch output a.fnt"
# A .gz name is compressed whatever the format, and read back through it.
run 0 convert "$work/f.fnt" "$work/z.bdf.gz"
gzip -t "$work/z.bdf.gz" 2>/dev/null || fail "z.bdf.gz is not gzip data"
run 0 convert "$work/z.bdf.gz" "$work/z.fnt"
same "$work/z.fnt" "$work/f.fnt" "a font through a compressed BDF"
run 0 convert --to raw --output-dir "$work/out" "$work/z.bdf.gz"
same "$work/out/z.fnt" "$work/f.fnt" "batch output z.fnt from z.bdf.gz"
cp "$work/z.bdf.gz" "$work/UP.BDF.GZ"
run 0 convert --to raw --output-dir "$work/out" "$work/UP.BDF.GZ"
same "$work/out/UP.fnt" "$work/f.fnt" "batch output UP.fnt from UP.BDF.GZ"
run 2 convert --output-dir "$work/out" "$work/in/a.fnt"
run 2 convert --to psf --output-dir "$work/out" -
run 1 convert --to psf --output-dir "$work/no-such-folder" "$work/in/a.fnt"
# The codes read and the codes written are apart: codes 64-159 of a raw
# font taken, and written at 32-127, or at 200-295 in a BDF.
convert_ok --take-from 64 --count 96 "$work/f.fnt" "$work/moved.psf"
convert_ok "$work/moved.psf" "$work/moved.fnt"
same "$work/moved.fnt" <(bytes_of "$work/f.fnt" 512 768) "codes 64-159 taken as 32-127"
convert_ok --take-from 64 --count 96 --first-code 200 "$work/f.fnt" "$work/moved.bdf"
convert_ok --take-from 200 --count 96 "$work/moved.bdf" "$work/moved-back.fnt"
same "$work/moved-back.fnt" <(bytes_of "$work/f.fnt" 512 768) "codes 64-159 written at 200-295"
convert_ok --first-code 64 "$work/f96.fnt" "$work/at64.bdf"
grep -q "^ENCODING 64$" "$work/at64.bdf" || fail "a 96-character raw font at --first-code 64: no code 64"

# Codes past 255 are taken from an input whose format only its content
# shows (standard input), and a raw font compressed under a PSF name is raw.
convert_ok --first-code 300 "$work/f96.fnt" "$work/at300.bdf"
checks=$((checks + 1))
rastrel convert --take-from 300 --count 96 --to raw - "$work/from300.fnt" <"$work/at300.bdf" 2>"$work/err.txt" ||
  fail "--take-from 300 from standard input: $(cat "$work/err.txt")"
same "$work/from300.fnt" "$work/f96.fnt" "codes 300-395 from standard input"
gzip -c "$work/f96.fnt" >"$work/raw-in.psf.gz"
convert_ok "$work/raw-in.psf.gz" "$work/raw-out.fnt"
same "$work/raw-out.fnt" "$work/f96.fnt" "a compressed raw font under a PSF name"

# An empty folder name (an unset variable) is refused, not taken as no
# folder, which would make the last input an output.
cp "$work/f.psf" "$work/in/keep.psf"
run 2 convert --to psf --output-dir "" "$work/in/a.fnt" "$work/in/keep.psf"
same "$work/in/keep.psf" "$work/f.psf" "an empty --output-dir"
run 2 convert --to psf --output-dir "$work/out" "$work/in/a.fnt" ""
# Every output is settled before any is written: a folder converted into
# itself replaces no other input of the batch (x.fnt's output is the input
# x.psf, which converts into itself), and a refused or failed input claims
# nothing it did not write.
mkdir -p "$work/self"
cp "$work/f.psf" "$work/self/x.psf"
cp "$work/f96.fnt" "$work/self/x.fnt"
run 1 convert --to psf --output-dir "$work/self" "$work/self/x.fnt" "$work/self/x.psf"
one_line_error "$work/self/x.fnt" "is the input $work/self/x.psf, which it would replace" "batch into its own folder"
same "$work/self/x.psf" "$work/f.psf" "an input of the batch kept"
mkdir -p "$work/twice/out"
cp "$work/f.fnt" "$work/twice/t.fnt"
cp "$work/f96.fnt" "$work/twice/t.bin"
run 1 convert --to psf --output-dir "$work/twice/out" "$work/twice/t.fnt" "$work/twice/t.bin"
one_line_error "$work/twice/t.bin" "is also the output of $work/twice/t.fnt" "two inputs of one output"
same "$work/twice/out/t.psf" "$work/f.psf" "the first input keeps a shared output"
mkdir -p "$work/twice/again"
# A pipe under an output's name is refused at once, never waited on; the
# other inputs are converted.
mkdir -p "$work/piped"
mkfifo "$work/piped/t.psf"
cp "$work/f.fnt" "$work/twice/u.fnt"
checks=$((checks + 1))
timeout 20 "$app" convert --to psf --output-dir "$work/piped" "$work/twice/t.fnt" "$work/twice/u.fnt" \
  >/dev/null 2>"$work/err.txt"
status=$?
[ "$status" -eq 1 ] || fail "a pipe in the output folder: status $status, not 1"
one_line_error "$work/twice/t.fnt" "is not a plain file but a pipe, socket or device" "a pipe in the output folder"
same "$work/piped/u.psf" "$work/f.psf" "the batch goes on past a pipe"
# One file given twice, by any name, is converted once, which is no failure.
run 0 convert --to psf --output-dir "$work/twice/again" "$work/twice/t.fnt" "$work/twice/./t.fnt"
one_line_error "$work/twice/./t.fnt" "it is given before as $work/twice/t.fnt; converted once" "one input given twice"
same "$work/twice/again/t.psf" "$work/f.psf" "an input given twice converted once"
# A link in the output folder to another output's name: that output is
# claimed already, and the second input refused, not written over it.
mkdir -p "$work/linked/out"
cp "$work/f.fnt" "$work/linked/a.fnt"
cp "$work/f96.fnt" "$work/linked/b.fnt"
ln -s b.psf "$work/linked/out/a.psf"
run 1 convert --to psf --output-dir "$work/linked/out" "$work/linked/a.fnt" "$work/linked/b.fnt"
one_line_error "$work/linked/b.fnt" "is also the output of $work/linked/a.fnt" "an output linked to another's"
convert_ok "$work/linked/out/b.psf" "$work/linked/back.fnt"
same "$work/linked/back.fnt" "$work/f.fnt" "the first input's output kept behind the link"
# --gzip names the outputs as what they are.
run 0 convert --to psf --gzip --output-dir "$work/twice/out" "$work/twice/t.fnt"
gzip -t "$work/twice/out/t.psf.gz" 2>/dev/null || fail "--gzip --output-dir: no t.psf.gz"

# A file name is the file, replaced whole, even where this process has a
# descriptor open on it (the shell's <> or >>); only a descriptor's own name
# is written through the descriptor.
for redirect in '<>' '>>'; do
  cp "$work/f.psf" "$work/held.psf"
  checks=$((checks + 1))
  if [ "$redirect" = '<>' ]; then
    (exec 5<>"$work/held.psf"; rastrel convert --to raw "$work/f96.fnt" "$work/held.psf") 2>"$work/err.txt"
  else
    (exec 5>>"$work/held.psf"; rastrel convert --to raw "$work/f96.fnt" "$work/held.psf") 2>"$work/err.txt"
  fi
  same "$work/held.psf" "$work/f96.fnt" "a file held open with $redirect"
done

# Names in messages: a newline, a terminal's escape code and bytes that are
# not UTF-8 are shown escaped, on one line.
run 1 convert "$work/$(printf 'bad\nname\033[31m\377.psf')" "$work/u.fnt"
one_line_error "$work/bad\\x0aname\\x1b[31m\\xff.psf" "No such file" "a name of odd bytes"
# Text that reorders or breaks the line is escaped too; other characters stay.
run 1 convert "$work/$(printf 'caf\303\251\342\200\256fdp.psf')" "$work/u.fnt"
one_line_error "$work/$(printf 'caf\303\251')\\xe2\\x80\\xaefdp.psf" "No such file" "a name with a right-to-left override"
# An option's value that looks like -v is that value, not --version.
run 2 convert --name -v "$work/f.fnt" "$work/u.c"
grep -q 'not "-v"' "$work/err.txt" || fail "--name -v: $(cat "$work/err.txt")"
# Help that cannot be written says so.
if [ -w /dev/full ]; then
  checks=$((checks + 1))
  rastrel --help >/dev/full 2>"$work/err.txt"
  status=$?
  if [ "$status" -ne 1 ] || ! grep -q "^rastrel: standard output: " "$work/err.txt"; then
    fail "--help into /dev/full: status $status, $(cat "$work/err.txt")"
  fi
fi

# A write past the file-size limit (ulimit -f, in KB) fails as too large and
# keeps the old file, replaced whole or in place (its folder not writable, as
# for the user nobody below): the program is not killed half way.
convert_ok "$work/f.fnt" "$work/limit.bdf" && cp "$work/limit.bdf" "$work/limit.old"
random_font 2048 "$work/g.fnt"
checks=$((checks + 1))
(ulimit -f 4; rastrel convert "$work/g.fnt" "$work/limit.bdf") 2>"$work/err.txt"
status=$?
if [ "$status" -ne 1 ] || ! grep -q "File too large" "$work/err.txt"; then
  fail "a write past the size limit: status $status, $(cat "$work/err.txt")"
fi
same "$work/limit.bdf" "$work/limit.old" "the old file after a write past the size limit"
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  # Where nobody can reach it: a copy of the program and a folder of root's
  # holding nobody's file.
  mkdir -p "$work/nobody/bin" "$work/nobody/locked"
  cp "$app" "$work/nobody/bin/rastrel"
  cp "$work/limit.old" "$work/nobody/locked/t.bdf"
  chown 65534 "$work/nobody/locked/t.bdf"
  chmod 755 "$work" "$work/nobody" "$work/nobody/bin" "$work/nobody/locked"
  chmod 644 "$work/g.fnt"
fi
as_nobody() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
# (A folder above the scratch one may keep nobody out.)
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null && as_nobody test -x "$work/nobody/bin/rastrel"; then
  checks=$((checks + 1))
  as_nobody \
    bash -c "ulimit -f 4; '$work/nobody/bin/rastrel' convert '$work/g.fnt' '$work/nobody/locked/t.bdf'" \
    2>"$work/err.txt"
  status=$?
  if [ "$status" -ne 1 ] || ! grep -q "File too large" "$work/err.txt"; then
    fail "a write in place past the size limit: status $status, $(cat "$work/err.txt")"
  fi
  same "$work/nobody/locked/t.bdf" "$work/limit.old" "the old file after a write in place past the size limit"
fi
finish
