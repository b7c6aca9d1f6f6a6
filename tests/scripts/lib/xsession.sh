# shellcheck shell=bash
# Shared by the end-to-end scripts: a scratch folder, an X server of their
# own, and small xdotool and screenshot helpers. Source it after setting
# `build_dir`; it sets `work`, `app`, `probe` and DISPLAY, and cleans up on
# exit. Skips (exit 77) where no X server can start.

build_dir=${build_dir:?set by the script that sources this}
app="$build_dir/rastrel"
probe="$build_dir/tests/shot_probe"
name=${name:-e2e}
skip() { echo "$name: skipped: $*"; exit 77; }
fail() {
  echo "$name: FAILED: $*"
  [ -s "${work:-}/app.log" ] && { echo "--- the editor's output:"; tail -n 20 "$work/app.log"; }
  exit 1
}

for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/bootstrap installs it)"
done
[ -x "$app" ] || fail "no editor binary at $app"
[ -x "$probe" ] || fail "no shot_probe at $probe"

work=$(mktemp -d)
display=""
cleanup() {
  # E2E_SHOTS=<folder> keeps the screenshots for a look.
  [ -n "${E2E_SHOTS:-}" ] && mkdir -p "$E2E_SHOTS" && cp -f "$work"/*.png "$E2E_SHOTS"/ 2>/dev/null
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
  chmod -R u+rwx "$work" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# An X server on a display the server picks itself, so parallel runs never
# collide; -noreset keeps it up between editors started one after another.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.05
done
[ -s "$work/display" ] && display=":$(head -n 1 "$work/display")"
[ -n "$display" ] || skip "no X server could be started"
export DISPLAY=$display
# The recent files an editor run adds go to the scratch folder, not the user's settings.
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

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

# Waits up to 10 s until no visible window's name matches $1.
wait_gone() {
  for _ in $(seq 100); do
    [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  return 1
}

# Waits up to 5 s for window $1's title to become $2; prints the title last seen.
wait_title() {
  local title
  for _ in $(seq 50); do
    title=$(xdotool getwindowname "$1")
    [ "$title" = "$2" ] && break
    sleep 0.1
  done
  echo "$title"
}

# Waits up to 5 s for the editor started as $app_pid to end by itself, and
# fails with $1 if it does not; its exit status is left in app_status.
# shellcheck disable=SC2034  # app_status is read by the scripts that source this
wait_app_end() {
  for _ in $(seq 50); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app_pid" 2>/dev/null && fail "$1"
  app_status=0
  wait "$app_pid" || app_status=$?
  app_pid=""
}

# Runs "$@" every 0.1 s until it succeeds, for up to 5 s; returns its last status.
wait_until() {
  for _ in $(seq 50); do
    "$@" && return 0
    sleep 0.1
  done
  "$@"
}

# Whether the main window's title shows unsaved changes.
title_changed() { [[ "$(xdotool getwindowname "${main:?}")" == *"* ["* ]]; }

# Sets X, Y, WIDTH, HEIGHT of window $1.
geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; }

# Opens the main window's menu whose underlined letter is $1, and waits until
# it is on the screen: Qt's menu is a window named after the program.
open_menu() {
  xdotool windowfocus --sync "${main:?}" 2>/dev/null || true
  xdotool key --clearmodifiers "alt+$1"
  wait_window '^Rastrel$' >/dev/null || fail "the menu under alt+$1 did not open"
}

# Presses File menu item $1 (its underlined letter) of the main window.
file_menu() {
  open_menu f
  xdotool key "$1"
}

# In the Open font browser, window $1: picks the first font listed, then Open.
open_first_listed() {
  geometry "$1"
  xdotool mousemove --sync $((X + 200)) $((Y + 16)) click 1
  sleep 0.3
  xdotool mousemove --sync $((X + 344)) $((Y + 228)) click 1
}

shot() {
  import -window root "$work/$1.png" && convert "$work/$1.png" "$work/$1.ppm"
}

pixel() { "$probe" pixel "$work/$1.ppm" "$2" "$3"; }

# Sets cx, cy: the client origin of the main window $main, whose client area
# is $1 pixels high.
client_origin() {
  geometry "$main"
  cx=$X
  cy=$((Y + HEIGHT - $1))
}

# Clicks at client point ($1, $2) of the main window with button $3.
click_client() {
  xdotool mousemove --sync $((cx + $1)) $((cy + $2)) click "${3:-1}"
  sleep 0.2
}

# Keys to the main window, given the focus first: without a window manager a
# closed dialog leaves the focus nowhere.
main_keys() {
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  xdotool key --clearmodifiers "$@"
}
