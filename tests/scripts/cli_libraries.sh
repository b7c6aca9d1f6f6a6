#!/usr/bin/env bash
# The command line stands on the formats alone: a conversion, the help and a
# usage error load no GUI toolkit or display library, as the loader reports.
set -uo pipefail
name=cli_libraries
source "$(dirname "$0")/lib/formats.sh"

random_font 2048 "$work/f.fnt"
convert_ok "$work/f.fnt" "$work/f.bdf"
forbidden='libQt6Widgets|libQt6Gui|libQt6Core|libicu|libGL|libEGL|libxcb|libX11|libwayland'
for args in "convert $work/f.bdf $work/f.psf" "convert $work/f.fnt $work/f.png" "--help" "--bogus"; do
  checks=$((checks + 1))
  # shellcheck disable=SC2086
  LD_DEBUG=libs "$app" $args >/dev/null 2>"$work/libs.txt"
  grep -q "calling init" "$work/libs.txt" || { fail "LD_DEBUG reports nothing for rastrel $args"; continue; }
  loaded=$(grep -oE "calling init: [^ ]+" "$work/libs.txt" | grep -E "$forbidden")
  [ -z "$loaded" ] || fail "rastrel $args loads: $loaded"
done
finish
