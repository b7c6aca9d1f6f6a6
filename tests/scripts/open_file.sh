#!/usr/bin/env bash
# `rastrel FILE` in a real X server: a console font comes in untitled with its
# glyphs on screen, a raw font opens under its name, a file that cannot be
# read gives its error box over the empty font (and no crash), the window
# runs with an allocator preloaded, and two files are a usage error. Skips
# (exit 77) where no X server can start.
set -uo pipefail

build_dir=$(cd "$1" && pwd)
name=open_file
. "$(dirname "$0")/lib/xsession.sh"
command -v gzip >/dev/null 2>&1 || skip "gzip is not installed"

# Starts the editor on $1 and waits for its main window.
start() {
  "$app" "$1" >"$work/app.log" 2>&1 &
  app_pid=$!
  main=$(wait_window ' - Rastrel$') || fail "no main window for $1: $(cat "$work/app.log")"
}

# Closes the editor through File > Exit and checks it ended by itself, with status 0.
finish_app() {
  file_menu x
  wait_app_end "the editor did not end on Exit"
  [ "$app_status" -eq 0 ] || fail "the editor ended with status $app_status"
}

# Glyphs from a real console font where one is installed, made-up ones elsewhere.
console_fonts=(/usr/share/consolefonts/*-VGA8.psf.gz)
console_font=""
[ -e "${console_fonts[0]}" ] && console_font=${console_fonts[0]}
if [ -n "$console_font" ]; then
  cp "$console_font" "$work/console.psf.gz"
else
  { printf '\x36\x04\x00\x08'; head -c 2048 /dev/urandom; } | gzip -c >"$work/console.psf.gz"
fi
gzip -dc "$work/console.psf.gz" | tail -c +5 | head -c 2048 >"$work/expected.fnt"

# A PSF font: untitled, 256 characters, its glyphs in the character map. A
# font of 512 glyphs (bit 0 of a PSF 1 mode byte) gives its first 256 and says
# so in an "Information" box, which Return closes.
start "$work/console.psf.gz"
mode=$(gzip -dc "$work/console.psf.gz" | od -An -tu1 -j2 -N1 | tr -d ' ')
if [ $((mode & 1)) -eq 1 ]; then
  box=$(wait_window '^Information$') || fail "no information box for a 512-glyph font"
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  xdotool key Return
  wait_gone '^Information$'
fi
title=$(xdotool getwindowname "$main")
[ "$title" = "(Untitled) [256chr] - Rastrel" ] || fail "title for a PSF font is \"$title\""
sleep 0.3
geometry "$main"
shot psf
"$probe" thumbs "$work/psf.ppm" "$work/expected.fnt" 256 "$X" $((Y + HEIGHT - 341)) ||
  fail "the thumbnails do not show the PSF font's glyphs"
finish_app

# A raw font opens under its own name, as Open does.
cp "$work/expected.fnt" "$work/vga.fnt"
start "$work/vga.fnt"
title=$(xdotool getwindowname "$main")
[ "$title" = "$work/vga.fnt [256chr] - Rastrel" ] || fail "title for a raw font is \"$title\""
finish_app

# A file that cannot be read: the error box over the empty font.
start "$work/missing.psf"
box=$(wait_window '^Error$') || fail "no error box for a missing file"
title=$(xdotool getwindowname "$main")
[ "$title" = "(Untitled) [96chr] - Rastrel" ] || fail "title behind the error box is \"$title\""
shot error
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
wait_gone '^Error$' || fail "the error box did not close on Return"
kill -0 "$app_pid" 2>/dev/null || fail "the editor ended after the error box"
finish_app

# An allocator preloaded in front of the C library's: the window's libraries
# must take its malloc and free too, or the first block freed across them
# ends the editor. A sanitizer build takes no other preloaded library.
case "$(ldd "$app" 2>/dev/null)" in
  *libasan*) ;;
  *)
    allocator=$(ldconfig -p | awk '/libjemalloc\.so\.2 / {print $NF; exit}')
    [ -n "$allocator" ] || fail "libjemalloc2 is not installed (scripts/bootstrap installs it)"
    LD_PRELOAD=$allocator "$app" "$work/vga.fnt" >"$work/app.log" 2>&1 &
    app_pid=$!
    main=$(wait_window ' - Rastrel$') || fail "no main window with $allocator preloaded: $(cat "$work/app.log")"
    finish_app
    ;;
esac

# Two files: a usage error before any window.
"$app" "$work/vga.fnt" "$work/vga.fnt" >"$work/out.txt" 2>"$work/err.txt"
status=$?
[ "$status" -eq 2 ] || fail "two files: status $status, not 2"
grep -q "^rastrel: " "$work/err.txt" || fail "two files: no message: $(cat "$work/err.txt")"
echo "open_file: passed"
