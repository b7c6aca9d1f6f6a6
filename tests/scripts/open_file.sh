#!/usr/bin/env bash
# `rastrel FILE` in a real X server: a console font comes in untitled with its
# glyphs on screen, a raw font opens under its name, a file that cannot be
# read gives its error box over the empty font (and no crash), and two files
# are a usage error. Skips (exit 77) where no X server can start.
set -uo pipefail

build_dir=$(cd "$1" && pwd)
app="$build_dir/rastrel"
probe="$build_dir/tests/shot_probe"
skip() { echo "open_file: skipped: $*"; exit 77; }
fail() { echo "open_file: FAILED: $*"; exit 1; }

for tool in Xvfb xdotool import convert gzip; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/bootstrap installs it)"
done
[ -x "$app" ] || fail "no editor binary at $app"
[ -x "$probe" ] || fail "no shot_probe at $probe"

work=$(mktemp -d)
cleanup() {
  [ -n "${E2E_SHOTS:-}" ] && mkdir -p "$E2E_SHOTS" && cp -f "$work"/*.png "$E2E_SHOTS"/ 2>/dev/null
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

display=""
for n in $(seq 121 150); do
  [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.1
  done
  if kill -0 "$xvfb_pid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
  xvfb_pid=""
done
[ -n "$display" ] || skip "no X server could be started"
export DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

wait_window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; }
shot() { import -window root "$work/$1.png" && convert "$work/$1.png" "$work/$1.ppm"; }

# Starts the editor on $1 and waits for its main window.
start() {
  "$app" "$1" >"$work/app.log" 2>&1 &
  app_pid=$!
  main=$(wait_window ' - Rastrel$') || fail "no main window for $1: $(cat "$work/app.log")"
}

# Closes the editor through File > Exit and checks it ended by itself, with status 0.
finish_app() {
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  xdotool key --clearmodifiers alt+f
  sleep 0.3
  xdotool key x
  for _ in $(seq 50); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app_pid" 2>/dev/null && fail "the editor did not end on Exit"
  wait "$app_pid"
  local status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "the editor ended with status $status"
}

# Glyphs from a real console font where one is installed, made-up ones elsewhere.
console_font=$(ls /usr/share/consolefonts/*-VGA8.psf.gz 2>/dev/null | head -n 1)
if [ -n "$console_font" ]; then
  cp "$console_font" "$work/console.psf.gz"
else
  { printf '\x36\x04\x00\x08'; head -c 2048 /dev/urandom; } | gzip -c >"$work/console.psf.gz"
fi
gzip -dc "$work/console.psf.gz" | tail -c +5 | head -c 2048 >"$work/expected.fnt"

# A PSF font: untitled, 256 characters, its glyphs in the character map.
start "$work/console.psf.gz"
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
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^Error$' >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --name '^Error$' >/dev/null 2>&1 && fail "the error box did not close on Return"
kill -0 "$app_pid" 2>/dev/null || fail "the editor ended after the error box"
finish_app

# Two files: a usage error before any window.
"$app" "$work/vga.fnt" "$work/vga.fnt" >"$work/out.txt" 2>"$work/err.txt"
status=$?
[ "$status" -eq 2 ] || fail "two files: status $status, not 2"
grep -q "^rastrel: " "$work/err.txt" || fail "two files: no message: $(cat "$work/err.txt")"
echo "open_file: passed"
