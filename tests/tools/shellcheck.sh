#!/usr/bin/env bash
# Every shell script of the source through shellcheck, following the files
# each one sources. Usage: shellcheck.sh SOURCE_DIR. 77 = skipped.
set -euo pipefail
command -v shellcheck >/dev/null 2>&1 || { echo "shellcheck is not installed (scripts/bootstrap installs it)"; exit 77; }
cd "$1"
# Scripts by their first line (the ones in scripts/ have no extension), and
# the sourced helpers by their shell directive.
mapfile -t files < <(grep -rlI -m1 -E '^(#!/usr/bin/env bash|#!/bin/(ba)?sh|# shellcheck shell=)' scripts tests .ci | sort)
[ "${#files[@]}" -gt 0 ] || { echo "no shell scripts found under $1"; exit 1; }
shellcheck -x -P SCRIPTDIR "${files[@]}"
echo "shellcheck: ${#files[@]} scripts clean"
