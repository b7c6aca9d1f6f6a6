#!/usr/bin/env bash
# Each folder may include only the layers below it:
#   core               -> core
#   formats            -> core, formats
#   window/pictures    -> core, window/pictures
#   window/components  -> core, formats, window/components
#   window/dialogs     -> core, formats, window/components, window/pictures, window/dialogs
#   window/main        -> core, formats, window/*
#   cli                -> core, formats, cli
#   app                -> anything
# An include names its layer by its first folder, or by its first two under
# window/. Prints every include that breaks the rule and fails if there is one.
set -euo pipefail
root=${1:-$(dirname "$0")/../..}
cd "$root"
declare -A allowed=(
  [core]="core"
  [formats]="core formats"
  [window/pictures]="core window/pictures"
  [window/components]="core formats window/components"
  [window/dialogs]="core formats window/components window/pictures window/dialogs"
  [window/main]="core formats window/components window/pictures window/dialogs window/main"
  [cli]="core formats cli"
)
bad=0
# Every source file of the window sits in one of its layers.
while IFS= read -r stray; do
  echo "$stray: the window's sources belong in one of its layer folders"
  bad=1
done < <(find window -maxdepth 1 \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null)
for folder in "${!allowed[@]}"; do
  [ -d "$folder" ] || continue
  while IFS=: read -r file line text; do
    target=$(sed -E 's/.*#include "(window\/[^/"]+|[^/"]+)\/.*/\1/' <<<"$text")
    if [[ " ${allowed[$folder]} " != *" $target "* ]]; then
      echo "$file:$line: $folder must not include $target: $text"
      bad=1
    fi
  done < <(grep -rnE '^#include "[^"/]+/' "$folder" --include='*.h' --include='*.cpp' || true)
done
exit $bad
