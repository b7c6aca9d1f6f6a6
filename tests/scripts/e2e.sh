#!/usr/bin/env bash
# End to end: the built editor in a real X server, driven by xdotool, on real
# font files in a temporary folder. Skips (exit 77) where no X server can start.
set -uo pipefail

build_dir=$(cd "$1" && pwd)
name=e2e
. "$(dirname "$0")/lib/xsession.sh"

# Real glyphs where the console fonts are installed, made-up ones elsewhere.
mkdir -p "$work/fonts"
font="$work/fonts/vga.fnt"
console_fonts=(/usr/share/consolefonts/*-VGA8.psf.gz)
console_font=""
[ -e "${console_fonts[0]}" ] && console_font=${console_fonts[0]}
if [ -n "$console_font" ]; then
  gzip -dc "$console_font" | tail -c +5 | head -c 2048 >"$font"
  echo "e2e: glyphs from $console_font"
else
  # Glyph 0, which the clicks below draw in, blank: each click changes it.
  { head -c 8 /dev/zero; head -c 2040 /dev/urandom; } >"$font"
  echo "e2e: no console font installed; using random glyphs"
fi
[ "$(stat -c %s "$font")" -eq 2048 ] || fail "could not make a 2048-byte font"

cd "$work/fonts" || fail "cannot enter $work/fonts"
"$app" >"$work/app.log" 2>&1 &
app_pid=$!
main=$(wait_window ' - Rastrel$') || fail "the main window did not appear"
title=$(xdotool getwindowname "$main")
[ "$title" = "(Untitled) [96chr] - Rastrel" ] || fail "title is \"$title\""
client_origin 251
xdotool mousemove --sync $((cx + 300)) $((cy + 160))
xdotool windowfocus --sync "$main" 2>/dev/null || true

# Ink two cells of the middle grid; the grid and the thumbnail show them.
click_client 150 20
click_client 262 130
shot drawn
[ "$(pixel drawn $((cx + 152)) $((cy + 22)))" = "0 0 0" ] || fail "the top-left cell was not inked"
[ "$(pixel drawn $((cx + 260)) $((cy + 130)))" = "0 0 0" ] || fail "the bottom-right cell was not inked"
[ "$(pixel drawn $((cx + 200)) $((cy + 60)))" = "255 255 255" ] || fail "an untouched cell is not white"
[ "$(pixel drawn $((cx + 10)) $((cy + 190)))" = "0 0 0" ] || fail "the thumbnail does not show the new pixel"
title=$(xdotool getwindowname "$main")
[ "$title" = "(Untitled)* [96chr] - Rastrel" ] || fail "title after drawing is \"$title\""

# File > Open... from the keyboard; the unsaved drawing is not kept.
file_menu o
wait_window '^Warning$' >/dev/null || fail "Open did not ask to save the changes"
xdotool key n
dialog=$(wait_window '^Open font$') || fail "the Open font dialog did not appear"
open_first_listed "$dialog"
title=$(wait_title "$main" "$work/fonts/vga.fnt [256chr] - Rastrel")
[ "$title" = "$work/fonts/vga.fnt [256chr] - Rastrel" ] || fail "title after Open is \"$title\""
client_origin 341
# Probed until the window has painted the font it opened.
shows_font() { shot opened && "$probe" thumbs "$work/opened.ppm" "$font" 256 "$cx" "$cy"; }
wait_until shows_font >/dev/null || fail "the thumbnails do not match the font's bytes"

# Draw one pixel into character 0, row 2, column 3, and save over the file.
cp "$font" "$work/expected.fnt"
old=$(od -An -tu1 -j2 -N1 "$font" | tr -d ' ')
new=$((old | 0x10))
printf '%b' "$(printf '\\%03o' "$new")" | dd of="$work/expected.fnt" bs=1 seek=2 conv=notrunc status=none
click_client $((145 + 16 * 3 + 8)) $((10 + 16 * 2 + 8))
xdotool key ctrl+s
wait_window '^Warning$' >/dev/null || fail "Ctrl+S did not ask to overwrite the file"
xdotool key y
for _ in $(seq 50); do
  cmp -s "$font" "$work/expected.fnt" && break
  sleep 0.1
done
cmp "$font" "$work/expected.fnt" || fail "the saved file does not hold the expected bytes"
title=$(xdotool getwindowname "$main")
[ "$title" = "$work/fonts/vga.fnt [256chr] - Rastrel" ] || fail "title after saving is \"$title\""

# Another change, then Exit: the program asks to save; No leaves the file alone.
click_client $((145 + 16 * 7 + 8)) $((10 + 16 * 7 + 8)) 3
click_client $((145 + 16 * 6 + 8)) $((10 + 16 * 7 + 8))
file_menu x
wait_window '^Warning$' >/dev/null || fail "closing with changes did not ask to save"
shot asked
xdotool key n
wait_app_end "the editor did not end after the question"
cmp "$font" "$work/expected.fnt" || fail "the file changed although the answer was No"
echo "e2e: passed"
