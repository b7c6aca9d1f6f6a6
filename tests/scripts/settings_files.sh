#!/usr/bin/env bash
# Settings files that are not small regular files, in a real X server: a pipe
# in the settings' place is moved aside unopened (opening it would wait for a
# writer for good) and the window comes up and keeps its recent files anew;
# one that cannot be moved aside is left alone, neither read nor written, and
# a link to a huge file is moved aside without touching what it points to.
# Skips (exit 77) where no X server can start.
set -uo pipefail

build_dir=$(cd "$1" && pwd)
name=settings_files
. "$(dirname "$0")/lib/xsession.sh"

conf_dir="$XDG_CONFIG_HOME/Rastrel"
conf="$conf_dir/Rastrel.conf"
mkdir -p "$conf_dir"
head -c 768 /dev/zero >"$work/font.fnt"

# Starts the editor on a font (opening it adds it to the recent files, which
# reads and writes the settings) and waits for its main window.
start() {
  "$app" "$work/font.fnt" >"$work/app.log" 2>&1 &
  app_pid=$!
  main=$(wait_window ' - Rastrel$') || fail "no main window with $1"
  wait_until font_opened || fail "the font did not open with $1"
}

font_opened() { [[ "$(xdotool getwindowname "$main")" == "$work/font.fnt "* ]]; }

finish_app() {
  file_menu x
  wait_app_end "the editor did not end on Exit"
  [ "$app_status" -eq 0 ] || fail "the editor ended with status $app_status"
}

# A pipe: moved aside, still a pipe, and the settings start afresh beside it.
mkfifo "$conf"
start "a pipe as the settings file"
[ -p "$conf.unusable" ] || fail "the pipe was not moved aside"
finish_app
{ [ -f "$conf" ] && grep -q font.fnt "$conf"; } || fail "the recent files were not kept in a new settings file"
grep -qxF "rastrel: the settings file $conf is a pipe: moved aside to $conf.unusable, and not used" \
  "$work/app.log" || fail "no line said the pipe was moved aside"

# A pipe where Qt opens its lock file on every save of the settings: moved
# aside too, so the save does not wait for a writer for good.
rm -f "$conf" "$conf.unusable"
mkfifo "$conf.lock"
start "a pipe as the settings' lock file"
finish_app
[ -p "$conf.lock.unusable" ] || fail "the pipe at the lock file was not moved aside"
{ [ -f "$conf" ] && grep -q font.fnt "$conf"; } || fail "the recent files were not kept beside the lock file's pipe"

# A pipe that cannot be moved aside (a folder holding a file has the aside
# name): left as it is, and the run's settings are kept elsewhere. The
# organisation's file beside the folder, a link to a 3 GB file, is moved
# aside as a link; the big file stays as it was.
rm -f "$conf" "$conf.unusable"
mkfifo "$conf"
mkdir "$conf.unusable" && touch "$conf.unusable/kept"
truncate -s 3G "$work/big"
ln -s "$work/big" "$XDG_CONFIG_HOME/Rastrel.conf"
start "a pipe that cannot be moved aside"
finish_app
[ -p "$conf" ] || fail "the pipe that could not be moved aside was replaced"
[ -e "$conf.unusable/kept" ] || fail "the folder in the way was changed"
grep -qF "rastrel: the settings file $conf is a pipe and cannot be moved aside" "$work/app.log" ||
  fail "no line said the pipe could not be moved aside"
[ -L "$XDG_CONFIG_HOME/Rastrel.conf.unusable" ] || fail "the link to a big file was not moved aside as a link"
[ "$(stat -c %s "$work/big")" -eq $((3 << 30)) ] || fail "the big file a link pointed to was changed"
grep -qF "is a link to a file of 3221225472 bytes: moved aside" "$work/app.log" ||
  fail "no line said the link to a big file was moved aside"

echo "$name: passed"
