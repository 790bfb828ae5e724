#!/usr/bin/env bash
# Fails when a tracked text file still holds what an unfinished merge leaves: a line starting
# with seven '<' or seven '>' and a space, or a line of exactly seven '=' in a file that also
# has one of those. Binary and untracked files are not looked at. Outside a git work tree
# (an unpacked archive) there is nothing tracked to look at: it passes and says so.
#   scripts/check-merge-markers.sh [folder]      (default: the repository holding this script)
set -uo pipefail
cd "${1:-$(dirname "$0")/..}" || exit 2

if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "merge markers: $(pwd) is not in a git work tree; nothing tracked to check"
  exit 0
fi

# Written as counts, so this file never holds a marker at the start of a line itself.
sides='^(<{7}|>{7}) '
middle='^={7}$'

files=$(git grep -I -l -E "$sides")
case $? in
  0) ;;
  1) echo "merge markers: none in the tracked files"; exit 0 ;;
  *) echo "merge markers: git grep failed" >&2; exit 2 ;;
esac

echo "merge markers left in tracked files:" >&2
while IFS= read -r file; do
  git grep -I -n -E -e "$sides" -e "$middle" -- ":(literal)$file" >&2
done <<<"$files"
exit 1
