#!/usr/bin/env bash
# A typeface through File > Import of the built editor in a real X server:
# the window loads the typeface reader into its own process, OK with the
# defaults brings in what `rastrel convert` makes of the same file as one
# step that Ctrl+Z takes back and Ctrl+Y brings again, and Save As writes it,
# saying that the raw dump leaves out the characters the glyphs came with.
# Skips (exit 77) where no X server can start.
set -uo pipefail
build_dir=$(cd "$1" && pwd)
name=import_typeface
. "$(dirname "$0")/lib/xsession.sh"
typeface=/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
[ -f "$typeface" ] || fail "no $typeface (scripts/bootstrap installs fonts-dejavu-core)"

"$app" convert --to raw "$typeface" "$work/expected.fnt" 2>"$work/convert.txt" ||
  fail "convert of the typeface failed: $(cat "$work/convert.txt")"

cd "$work" || fail "cannot enter $work"
"$app" >"$work/app.log" 2>&1 &
app_pid=$!
main=$(wait_window ' - Rastrel$') || fail "the main window did not appear"
file_menu i
wait_window '^Import font$' >/dev/null || fail "Import did not open its file dialog"
xdotool key ctrl+a
xdotool type "$typeface"
xdotool key Return
options=$(wait_window '^Import options$') || fail "no Import options for the typeface: $(cat "$work/app.log")"
xdotool windowfocus --sync "$options" 2>/dev/null || true
xdotool key Return
wait_gone '^Import options$' || fail "the Import options did not close on Return"
# DejaVu's wide glyphs do not fit the cell: a note says how many were cut.
note=$(wait_window '^Information$') || fail "no note on the glyphs cut"
xdotool windowfocus --sync "$note" 2>/dev/null || true
xdotool key Return
wait_gone '^Information$' || fail "the note did not close on Return"
title=$(wait_title "$main" "(Untitled)* [256chr] - Rastrel")
[ "$title" = "(Untitled)* [256chr] - Rastrel" ] || fail "title after the import is \"$title\""

# The import is one step: Ctrl+Z gives back the empty 96-character font,
# Ctrl+Y the typeface again.
main_keys ctrl+z
title=$(wait_title "$main" "(Untitled) [96chr] - Rastrel")
[ "$title" = "(Untitled) [96chr] - Rastrel" ] || fail "title after Ctrl+Z is \"$title\""
main_keys ctrl+y
title=$(wait_title "$main" "(Untitled)* [256chr] - Rastrel")
[ "$title" = "(Untitled)* [256chr] - Rastrel" ] || fail "title after Ctrl+Y is \"$title\""

file_menu a
wait_window '^Save font$' >/dev/null || fail "Save As did not open the save dialog"
xdotool key ctrl+a
xdotool type "$work/got.fnt"
xdotool key Return
wait_gone '^Save font$' || fail "the save dialog did not close"
wait_until test -s "$work/got.fnt"
cmp "$work/got.fnt" "$work/expected.fnt" || fail "the imported typeface differs from what convert makes of it"
# The glyphs keep their characters (code page 437), which a raw dump cannot
# hold: a note says so once.
note=$(wait_window '^Information$') || fail "no note that the raw dump leaves the characters out"
xdotool windowfocus --sync "$note" 2>/dev/null || true
xdotool key Return
wait_gone '^Information$' || fail "the note did not close on Return"
file_menu x
wait_app_end "the editor did not end on Exit"
echo "$name: passed"
