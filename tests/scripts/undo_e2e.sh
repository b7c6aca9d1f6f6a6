#!/usr/bin/env bash
# Undo and redo on the built editor in a real X server: a stroke and Bold are
# taken back to the opened file's bytes and replayed; after a save, undo marks
# the font changed again.
set -uo pipefail
build_dir=$(cd "$1" && pwd)
name=undo_e2e
. "$(dirname "$0")/lib/xsession.sh"

font="$work/font.fnt"
# Random glyphs, but the first row the stroke draws over is blank, so the
# stroke always changes it.
{ printf '\0'; head -c 767 /dev/urandom; } >"$font"
mkdir "$work/keep"
cp "$font" "$work/keep/opened.fnt"

cd "$work" || fail "cannot enter $work"
"$app" >"$work/app.log" 2>&1 &
app_pid=$!
main=$(wait_window ' - Rastrel$') || fail "the main window did not appear"
xdotool windowfocus --sync "$main" 2>/dev/null || true
# File > Open..., the only font in the folder, Open.
file_menu o
dialog=$(wait_window '^Open font$') || fail "the Open font dialog did not appear"
open_first_listed "$dialog"
title=$(wait_title "$main" "$font [96chr] - Rastrel")
[ "$title" = "$font [96chr] - Rastrel" ] || fail "title after Open is \"$title\""
sleep 0.3
client_origin 251

# A stroke over three cells of the middle grid, then Bold (answered Yes).
xdotool mousemove --sync $((cx + 153)) $((cy + 18)) mousedown 1
for x in 170 186 202; do xdotool mousemove --sync $((cx + x)) $((cy + 18)); done
xdotool mouseup 1
wait_until title_changed || fail "the stroke did not change the font"
open_menu x
xdotool key b
wait_window '^Warning$' >/dev/null || fail "Bold did not ask"
xdotool key y
wait_gone '^Warning$' || fail "the question did not close"
title=$(xdotool getwindowname "$main")
[ "$title" = "$font* [96chr] - Rastrel" ] || fail "title after the edits is \"$title\""

# Ctrl+Z twice: back to the opened bytes, no "*". The editor saves them to compare.
main_keys ctrl+z ctrl+z
title=$(wait_title "$main" "$font [96chr] - Rastrel")
[ "$title" = "$font [96chr] - Rastrel" ] || fail "title after two undos is \"$title\""
shot undone
[ "$(pixel undone $((cx + 160)) $((cy + 18)))" = "$( [ $(( $(od -An -tu1 -N1 "$font") & 0x80 )) -ne 0 ] && echo '0 0 0' || echo '255 255 255')" ] \
  || fail "after undo the first cell does not show the opened font"

# Ctrl+Y twice: both steps back, with "*"; Save writes them.
main_keys ctrl+y ctrl+y
title=$(wait_title "$main" "$font* [96chr] - Rastrel")
[ "$title" = "$font* [96chr] - Rastrel" ] || fail "title after two redos is \"$title\""
main_keys ctrl+s
wait_window '^Warning$' >/dev/null || fail "Ctrl+S did not ask to overwrite"
xdotool key y
title=$(wait_title "$main" "$font [96chr] - Rastrel")
[ "$title" = "$font [96chr] - Rastrel" ] || fail "title after saving is \"$title\""
cmp -s "$font" "$work/keep/opened.fnt" && fail "the saved file did not change"

# Undo after the save: the font differs from the file again.
main_keys ctrl+z
title=$(wait_title "$main" "$font* [96chr] - Rastrel")
[ "$title" = "$font* [96chr] - Rastrel" ] || fail "title after undoing past the save is \"$title\""
# Once more back to the opened bytes: saving them gives the opened file again.
main_keys ctrl+z ctrl+s
wait_window '^Warning$' >/dev/null || fail "Ctrl+S did not ask to overwrite"
xdotool key y
wait_until cmp -s "$font" "$work/keep/opened.fnt"
cmp "$font" "$work/keep/opened.fnt" || fail "undo did not give back the opened bytes"
echo "$name: passed"
