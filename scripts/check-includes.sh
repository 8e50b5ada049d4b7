#!/usr/bin/env bash
# Fails when an include runs against the order of the folders written in
# docs/folders.md: a folder includes only itself and the folders after it in the
# order line, and the platform includes nothing of the game. Inside the platform its
# own folders keep the "platform order:" line the same way (render above ui, ...).
#   check-includes.sh [SOURCE_ROOT]   (default: the repository this script is in)
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
doc="$root/docs/folders.md"
# The one line of docs/folders.md that reads "order: app scene ... platform".
read -r -a order < <(sed -n 's/^order: *//p' "$doc")
if [ "${#order[@]}" -lt 2 ] || [ "${order[-1]}" != platform ]; then
  echo "check-includes: no 'order:' line ending in platform in $doc" >&2
  exit 2
fi
declare -A rank
for i in "${!order[@]}"; do rank[${order[$i]}]=$i; done
# The platform's folders, "platform order: web ... core".
read -r -a porder < <(sed -n 's/^platform order: *//p' "$doc")
if [ "${#porder[@]}" -lt 2 ]; then
  echo "check-includes: no 'platform order:' line in $doc" >&2
  exit 2
fi
declare -A prank
for i in "${!porder[@]}"; do prank[${porder[$i]}]=$i; done

bad=0
while IFS= read -r file; do
  rel="${file#"$root"/src/}"
  from="${rel%%/*}"
  if [ -z "${rank[$from]+x}" ]; then
    echo "$file: folder '$from' is not in the order of docs/folders.md"
    bad=1
    continue
  fi
  sub=""
  if [ "$from" = platform ]; then
    sub="${rel#platform/}"
    sub="${sub%%/*}"
    if [ -z "${prank[$sub]+x}" ]; then
      echo "$file: platform folder '$sub' is not in the platform order of docs/folders.md"
      bad=1
      continue
    fi
  fi
  # Every quoted include names its folder first ("fighters/FistReach.h").
  while IFS=: read -r line target; do
    to="${target%%/*}"
    if [ -z "${rank[$to]+x}" ]; then
      echo "src/$rel:$line: includes \"$target\", which names no folder of the order"
      bad=1
    elif [ "$from" = platform ] && [ "$to" != platform ]; then
      echo "src/$rel:$line: the platform includes the game: \"$target\""
      bad=1
    elif [ "${rank[$to]}" -lt "${rank[$from]}" ]; then
      echo "src/$rel:$line: $from includes \"$target\" from $to, which stands above it"
      bad=1
    elif [ -n "$sub" ]; then
      tosub="${target#platform/}"
      tosub="${tosub%%/*}"
      if [ -z "${prank[$tosub]+x}" ]; then
        echo "src/$rel:$line: includes \"$target\", which names no folder of the platform order"
        bad=1
      elif [ "${prank[$tosub]}" -lt "${prank[$sub]}" ]; then
        echo "src/$rel:$line: platform/$sub includes \"$target\" from platform/$tosub, which stands above it"
        bad=1
      fi
    fi
  done < <(awk '/^[[:space:]]*#[[:space:]]*include[[:space:]]*"/ {
                 split($0, part, "\""); print FNR ":" part[2] }' "$file")
done < <(find "$root/src" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.hpp' -o -name '*.mm' \) | sort)

if [ "$bad" != 0 ]; then
  echo "check-includes: includes against the order of docs/folders.md (${order[*]}; platform: ${porder[*]})" >&2
  exit 1
fi
echo "check-includes: every include follows ${order[*]} (platform: ${porder[*]})"
