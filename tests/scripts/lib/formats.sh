# shellcheck shell=bash
# Sourced by the format scripts: the built program run headless, a scratch
# folder removed on exit, and small checks that keep going after a failure so
# one run reports every fault. Each script sets `name` first and gets the
# build folder as $1.

build_dir=$(cd "$1" && pwd)
app="$build_dir/rastrel"
failed=0
checks=0

name=${name:?set by the script that sources this}
skip() { echo "$name: skipped: $*"; exit 77; }
fail() { echo "$name: FAILED: $*"; failed=1; }
finish() {
  if [ "$failed" -ne 0 ]; then echo "$name: some checks failed"; exit 1; fi
  echo "$name: all $checks checks passed"
  exit 0
}

# Every outside program the script needs; a missing one skips the script.
need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/bootstrap installs it)"
  done
}

[ -x "$app" ] || { echo "$name: FAILED: no program at $app"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The converter must need no display: none is given.
rastrel() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$app" "$@"; }

# Runs a conversion that must work; fails the check (and returns 1) if not.
convert_ok() {
  local out
  if ! out=$(rastrel convert "$@" 2>&1); then
    fail "rastrel convert $*: $out"
    return 1
  fi
}

# cmp, counted as a check: same FILE1 FILE2 WHAT
same() {
  checks=$((checks + 1))
  cmp -s "$1" "$2" || fail "$3 ($1 and $2 differ)"
}

# A random raw font of $1 bytes (768 or 2048) in file $2.
random_font() { head -c "$1" /dev/urandom >"$2"; }

# Bytes $2 .. $2+$3-1 (0-based) of file $1.
bytes_of() { tail -c +"$(($2 + 1))" "$1" | head -c "$3"; }
