#!/usr/bin/env bash
# End to end: the built editor in a real X server, driven by xdotool, on real
# font files in a temporary folder. Skips (exit 77) where no X server can start.
set -uo pipefail

build_dir=$(cd "$1" && pwd)
app="$build_dir/rastrel"
skip() { echo "e2e: skipped: $*"; exit 77; }
fail() { echo "e2e: FAILED: $*"; [ -n "${work:-}" ] && cp -f "$work"/*.png /tmp/ 2>/dev/null; exit 1; }

for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/bootstrap installs it)"
done
[ -x "$app" ] || fail "no editor binary at $app"

work=$(mktemp -d)
display=""
cleanup() {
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
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
