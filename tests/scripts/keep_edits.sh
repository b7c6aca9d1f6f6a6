#!/usr/bin/env bash
# End to end: the built editor under its own X server keeps unsaved edits
# when their save does not happen, saves names of 251 bytes, and saves from
# and to a folder whose name is not UTF-8. Skips (exit 77) where no X server
# can start.
set -uo pipefail

build_dir=$(cd "$1" && pwd)
name=keep_edits
. "$(dirname "$0")/lib/xsession.sh"

title() { xdotool getwindowname "$main"; }

# Starts the editor in folder $1 and finds its window and client origin.
start_app() {
  (cd "$1" && exec "$app") >>"$work/app.log" 2>&1 &
  app_pid=$!
  main=$(wait_window ' - Rastrel$') || fail "the main window did not appear"
  xdotool windowfocus --sync "$main" 2>/dev/null || true
}

# Whether the top-left cell of the middle grid shows ink.
cell_inked() {
  shot "$1"
  [ "$(pixel "$1" $((cx + 152)) $((cy + 22)))" = "0 0 0" ]
}

# The editor is still running, its title has the "*" and the edit is on screen.
expect_kept() {
  sleep 0.3
  kill -0 "$app_pid" 2>/dev/null || fail "$1: the editor ended"
  case "$(title)" in *"* ["*) ;; *) fail "$1: title is \"$(title)\"" ;; esac
  cell_inked "$2" || fail "$1: the edit is gone from the screen"
}

# Opens the one font of the folder through the Open font browser.
open_listed_font() {
  file_menu o
  local dialog
  dialog=$(wait_window '^Open font$') || fail "the Open font browser did not appear"
  geometry "$dialog"
  xdotool mousemove --sync $((X + 344)) $((Y + 228)) click 1
  wait_gone '^Open font$' || fail "the Open font browser did not close"
  sleep 0.3
}

# Exit; "asks" as $1 answers No to the question about unsaved changes.
end_app() {
  file_menu x
  if [ "${1:-}" = asks ]; then
    wait_window '^Warning$' >/dev/null || fail "Exit with changes did not ask"
    xdotool key n
  fi
  wait_app_end "the editor did not end"
}

font_bytes() { head -c "$2" /dev/urandom >"$1"; }

# 1. An untitled font: close -> Yes -> the save dialog cancelled keeps the
#    window and the edit; Escape at the question keeps it too.
mkdir -p "$work/untitled"
start_app "$work/untitled"
client_origin 251
click_client 150 20
file_menu x
wait_window '^Warning$' >/dev/null || fail "closing with changes did not ask to save"
xdotool key y
wait_window '^Save font$' >/dev/null || fail "Yes did not open the save dialog"
xdotool key Escape
wait_gone '^Save font$' || fail "Escape did not cancel the save dialog"
expect_kept "save dialog cancelled" cancelled
file_menu x
wait_window '^Warning$' >/dev/null || fail "closing again did not ask"
xdotool key Escape
wait_gone '^Warning$' || fail "Escape did not answer the question"
expect_kept "Escape at the question" escaped
[ -z "$(ls -A "$work/untitled")" ] || fail "something was saved: $(ls "$work/untitled")"
end_app asks

# 2. A read-only font: close -> Yes -> Yes to overwrite -> the "Error" box,
#    and the window stays with the edit; the file is as it was.
mkdir -p "$work/readonly"
font_bytes "$work/readonly/ro.fnt" 2048
cp "$work/readonly/ro.fnt" "$work/ro.orig"
chmod 444 "$work/readonly/ro.fnt"
start_app "$work/readonly"
open_listed_font
[ "$(title)" = "$work/readonly/ro.fnt [256chr] - Rastrel" ] || fail "title after Open is \"$(title)\""
client_origin 341
xdotool mousemove --sync $((cx + 152)) $((cy + 22)) click 3 click 1  # ink whatever was there
wait_until title_changed || fail "the click did not change the font"
file_menu x
wait_window '^Warning$' >/dev/null || fail "closing with changes did not ask to save"
xdotool key y
sleep 0.3
wait_window '^Warning$' >/dev/null || fail "saving did not ask to overwrite"
xdotool key y
wait_window '^Error$' >/dev/null || fail "the failed save showed no error"
xdotool key Return
wait_gone '^Error$' || fail "the error box did not close"
expect_kept "failed save" failed
cmp -s "$work/readonly/ro.fnt" "$work/ro.orig" || fail "the read-only font changed"
end_app asks

# 3. A file name of 251 bytes saves.
mkdir -p "$work/long"
long="$work/long/$(printf 'n%.0s' $(seq 247)).fnt"
font_bytes "$long" 768
start_app "$work/long"
open_listed_font
client_origin 251
xdotool mousemove --sync $((cx + 152)) $((cy + 22)) click 3 click 1
wait_until title_changed || fail "the click did not change the font"
xdotool key ctrl+s
wait_window '^Warning$' >/dev/null || fail "Ctrl+S did not ask to overwrite"
xdotool key y
wait_gone '^Warning$' || fail "the question did not close"
wait_title "$main" "$long [96chr] - Rastrel" >/dev/null
[ "$(title)" = "$long [96chr] - Rastrel" ] || fail "the long name did not save: title is \"$(title)\""
[ $(( $(od -An -tu1 -N1 "$long") & 0x80 )) -ne 0 ] || fail "the long-named file lacks the edit"
end_app

# 4. Save As from and to a folder whose name is not UTF-8: the font there is
#    saved under a new name in the same folder, as is an untitled font.
odd=$(printf '%s/caf\xe9' "$work")
mkdir -p "$odd"
font_bytes "$odd/f.fnt" 768
start_app "$odd"
open_listed_font
client_origin 251
xdotool mousemove --sync $((cx + 152)) $((cy + 22)) click 3 click 1
wait_until title_changed || fail "the click did not change the font"
file_menu a
wait_window '^Save font$' >/dev/null || fail "Save As did not open the save dialog"
xdotool key ctrl+a
xdotool type g
xdotool key Return
wait_gone '^Save font$' || fail "the save dialog did not close"
wait_until test -f "$odd/g.fnt"
[ -f "$odd/g.fnt" ] || fail "Save As did not write g.fnt in the folder: $(ls "$odd")"
cmp -s <(tail -c +2 "$odd/g.fnt") <(tail -c +2 "$odd/f.fnt") || fail "g.fnt holds other bytes"
[ $(( $(od -An -tu1 -N1 "$odd/g.fnt") & 0x80 )) -ne 0 ] || fail "g.fnt lacks the edit"
case "$(title)" in *"/g.fnt [96chr] - Rastrel") ;; *) fail "title after Save As is \"$(title)\"" ;; esac
xdotool key ctrl+s
wait_window '^Warning$' >/dev/null || fail "Ctrl+S did not ask to overwrite g.fnt"
xdotool key y
wait_gone '^Warning$' || fail "the question did not close"
file_menu n
wait_title "$main" "(Untitled) [96chr] - Rastrel" >/dev/null
click_client 150 20
file_menu a
wait_window '^Save font$' >/dev/null || fail "Save As of an untitled font did not open the dialog"
xdotool key ctrl+a
xdotool type h
xdotool key Return
wait_gone '^Save font$' || fail "the save dialog did not close"
wait_until test -s "$odd/h.fnt"
[ "$(stat -c %s "$odd/h.fnt" 2>/dev/null)" = 768 ] || fail "the untitled font was not saved in the folder: $(ls "$odd")"
end_app

echo "keep_edits: passed"
