#!/usr/bin/env bash
# Each folder may include only the layers below it:
#   core      -> core
#   formats   -> core, formats
#   window    -> core, formats, window
#   cli       -> core, formats, cli
#   app       -> anything
# Prints every include that breaks the rule and fails if there is one.
set -euo pipefail
root=${1:-$(dirname "$0")/../..}
cd "$root"
declare -A allowed=(
  [core]="core"
  [formats]="core formats"
  [window]="core formats window"
  [cli]="core formats cli"
)
bad=0
for folder in "${!allowed[@]}"; do
  [ -d "$folder" ] || continue
  while IFS=: read -r file line text; do
    target=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$text")
    if [[ " ${allowed[$folder]} " != *" $target "* ]]; then
      echo "$file:$line: $folder must not include $target: $text"
      bad=1
    fi
  done < <(grep -rnE '^#include "[^"/]+/' "$folder" --include='*.h' --include='*.cpp' || true)
done
exit $bad
