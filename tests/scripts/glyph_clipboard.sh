#!/usr/bin/env bash
# A run of glyphs between two running editors through the X clipboard: in
# one, a click on 65 and a Shift+click on 70 select 65-70 and Ctrl+C copies
# them; in the other, a click on 97, Ctrl+V and Ctrl+S: the saved glyphs
# 97-102 are the copied ones, and the glyphs around them are untouched.
set -uo pipefail
build_dir=$(cd "$1" && pwd)
name=glyph_clipboard
. "$(dirname "$0")/lib/xsession.sh"

head -c 2048 /dev/urandom >"$work/a.fnt"
head -c 2048 /dev/urandom >"$work/b.fnt"
cp "$work/b.fnt" "$work/b-before.fnt"
cd "$work" || fail "cannot enter $work"

# Glyph c of a 256-character map, as a client point (its thumbnail's middle).
thumb_x() { echo $((10 + 18 * ($1 % 32) + 8)); }
thumb_y() { echo $((190 + 18 * ($1 / 32) + 8)); }

# The two editors side by side, so neither covers the other.
"$app" a.fnt >"$work/app.log" 2>&1 &
first_pid=$!
first=$(wait_window "a.fnt \[256chr\] - Rastrel$") || fail "the first editor did not appear"
xdotool windowmove --sync "$first" 0 0 2>/dev/null || xdotool windowmove "$first" 0 0
"$app" b.fnt >"$work/app2.log" 2>&1 &
app_pid=$!
trap 'kill "$first_pid" 2>/dev/null; cleanup' EXIT
second=$(wait_window "b.fnt \[256chr\] - Rastrel$") || fail "the second editor did not appear"
xdotool windowmove --sync "$second" 420 390 2>/dev/null || xdotool windowmove "$second" 420 390
sleep 0.3

main=$first
client_origin 341
xdotool windowfocus --sync "$main" 2>/dev/null || true
click_client "$(thumb_x 65)" "$(thumb_y 65)"
xdotool keydown shift
click_client "$(thumb_x 70)" "$(thumb_y 70)"
xdotool keyup shift
shot selected
# The selection's frame runs in the gap left of glyph 68, which is not the current one.
[ "$(pixel selected $((cx + 10 + 18 * 4 - 1)) $((cy + 190 + 18 * 2 + 8)))" = "230 120 0" ] ||
  fail "glyph 68 is not marked as selected"
main_keys ctrl+c
sleep 0.3

main=$second
client_origin 341
xdotool windowfocus --sync "$main" 2>/dev/null || true
click_client "$(thumb_x 97)" "$(thumb_y 97)"
main_keys ctrl+v
wait_until title_changed || fail "Ctrl+V did not change the second font"
main_keys ctrl+s
wait_window '^Warning$' >/dev/null || fail "Ctrl+S did not ask to overwrite"
xdotool key y
# A name given relative to the folder is kept from the root, as Open keeps it.
saved_title="$(pwd -P)/b.fnt [256chr] - Rastrel"
title=$(wait_title "$main" "$saved_title")
[ "$title" = "$saved_title" ] || fail "title after saving is \"$title\""

glyphs() { tail -c +$(($2 * 8 + 1)) "$1" | head -c $(($3 * 8)) | od -An -tx1; }
[ "$(glyphs b.fnt 97 6)" = "$(glyphs a.fnt 65 6)" ] || fail "glyphs 97-102 are not the copied 65-70"
[ "$(glyphs b.fnt 0 97)" = "$(glyphs b-before.fnt 0 97)" ] || fail "glyphs before 97 changed"
[ "$(glyphs b.fnt 103 153)" = "$(glyphs b-before.fnt 103 153)" ] || fail "glyphs after 102 changed"
echo "$name: passed"
