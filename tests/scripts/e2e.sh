#!/usr/bin/env bash
# End to end: the built editor in a real X server, driven by xdotool, on real
# font files in a temporary folder. Skips (exit 77) where no X server can start.
set -uo pipefail

build_dir=$(cd "$1" && pwd)
app="$build_dir/rastrel"
skip() { echo "e2e: skipped: $*"; exit 77; }
fail() { echo "e2e: FAILED: $*"; exit 1; }

for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/bootstrap installs it)"
done
[ -x "$app" ] || fail "no editor binary at $app"

work=$(mktemp -d)
display=""
cleanup() {
  # E2E_SHOTS=<folder> keeps the screenshots for a look.
  [ -n "${E2E_SHOTS:-}" ] && mkdir -p "$E2E_SHOTS" && cp -f "$work"/*.png "$E2E_SHOTS"/ 2>/dev/null
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A free display number, and an X server on it.
for n in $(seq 90 120); do
  [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.1
  done
  if kill -0 "$xvfb_pid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
  xvfb_pid=""
done
[ -n "$display" ] || skip "no X server could be started"
export DISPLAY=$display
unset QT_QPA_PLATFORM
# Settings (recent files, the preview's place) go to the scratch folder, not the user's.
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

probe="$build_dir/tests/shot_probe"
[ -x "$probe" ] || fail "no shot_probe at $probe"

# Real glyphs where the console fonts are installed, made-up ones elsewhere.
mkdir -p "$work/fonts"
font="$work/fonts/vga.fnt"
console_font=$(ls /usr/share/consolefonts/*-VGA8.psf.gz 2>/dev/null | head -n 1)
if [ -n "$console_font" ]; then
  gzip -dc "$console_font" | tail -c +5 | head -c 2048 >"$font"
  echo "e2e: glyphs from $console_font"
else
  head -c 2048 /dev/urandom >"$font"
  echo "e2e: no console font installed; using random glyphs"
fi
[ "$(stat -c %s "$font")" -eq 2048 ] || fail "could not make a 2048-byte font"

# Waits up to 10 s for a visible window whose name matches $1; prints its id.
wait_window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Sets X, Y, WIDTH, HEIGHT of window $1.
geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; }

shot() {
  import -window root "$work/$1.png" && convert "$work/$1.png" "$work/$1.ppm"
}

pixel() { "$probe" pixel "$work/$1.ppm" "$2" "$3"; }

# Clicks at client point ($1, $2) of the main window with button $3.
click_client() {
  xdotool mousemove --sync $((cx + $1)) $((cy + $2)) click "${3:-1}"
  sleep 0.2
}

client_origin() {
  geometry "$main"
  cx=$X
  cy=$((Y + HEIGHT - $1))
}

cd "$work/fonts"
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
xdotool key --clearmodifiers alt+f
sleep 0.3
xdotool key o
warning=$(wait_window '^Warning$') || fail "Open did not ask to save the changes"
xdotool key n
dialog=$(wait_window '^Open font$') || fail "the Open font dialog did not appear"
geometry "$dialog"
xdotool mousemove --sync $((X + 200)) $((Y + 16)) click 1
sleep 0.3
xdotool mousemove --sync $((X + 344)) $((Y + 228)) click 1
for _ in $(seq 50); do
  title=$(xdotool getwindowname "$main")
  [ "$title" = "$work/fonts/vga.fnt [256chr] - Rastrel" ] && break
  sleep 0.1
done
[ "$title" = "$work/fonts/vga.fnt [256chr] - Rastrel" ] || fail "title after Open is \"$title\""
sleep 0.3
client_origin 341
shot opened
"$probe" thumbs "$work/opened.ppm" "$font" 256 "$cx" "$cy" || fail "the thumbnails do not match the font's bytes"

# Draw one pixel into character 0, row 2, column 3, and save over the file.
cp "$font" "$work/expected.fnt"
old=$(od -An -tu1 -j2 -N1 "$font" | tr -d ' ')
new=$((old | 0x10))
printf "$(printf '\\%03o' "$new")" | dd of="$work/expected.fnt" bs=1 seek=2 conv=notrunc status=none
click_client $((145 + 16 * 3 + 8)) $((10 + 16 * 2 + 8))
xdotool key ctrl+s
warning=$(wait_window '^Warning$') || fail "Ctrl+S did not ask to overwrite the file"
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
xdotool key --clearmodifiers alt+f
sleep 0.3
xdotool key x
warning=$(wait_window '^Warning$') || fail "closing with changes did not ask to save"
shot asked
xdotool key n
for _ in $(seq 50); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the editor did not end after the question"
wait "$app_pid"
app_pid=""
cmp "$font" "$work/expected.fnt" || fail "the file changed although the answer was No"
echo "e2e: passed"
