#!/usr/bin/env bash
# A course so long that its far end lies beyond the numbers the game takes:
# level_scenes refuses it, naming the level, and writes no scene the game
# would refuse to load.
set -euo pipefail
tool=$1
source=$2
assets=$(mktemp -d)
trap 'rm -rf "$assets"' EXIT
mkdir -p "$assets/levels" "$assets/scenes"
ln -s "$source/assets/props" "$assets/props"
{
  printf 'name Far Away\ntheme forest\ntime 60 600\nrivals 2\nstart 16\ncheckpoint\n'
  for _ in $(seq 2600); do echo "run 400"; done
  echo "finish 30"
} >"$assets/levels/far.level"
if out=$("$tool" --assets "$assets" 2>&1); then
  echo "level_scenes wrote a course beyond the game's numbers: $out" >&2
  exit 1
fi
grep -q "levels/far.level: .*too long" <<<"$out" || { echo "unexpected: $out" >&2; exit 1; }
[ ! -e "$assets/scenes/far.json" ] || { echo "far.json was written" >&2; exit 1; }
echo "refused: $out"
