#!/usr/bin/env bash
# The assets that programs in tools/ write are never edited by hand: runs
# every such program on a copy of the tree and fails when any output differs
# from what is committed. (The race scenes have their own check, and the
# icon, characters and sounds need the game's window, Blender or FluidSynth.)
set -euo pipefail
source=$1
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp -r "$source/tools" "$source/assets" "$copy/"
# In dependency order: prefabs before the scenes that place them.
for program in course_assets race_hud ad_controllers coin_texture hand_texture settings_window \
               character_machines character_models menu_scene proving_ground surface_textures; do
  python3 "$copy/tools/$program.py" >/dev/null
done
if ! diff -r "$source/assets" "$copy/assets" >"$copy/diff.txt"; then
  echo "generated assets differ from their programs (run the program, commit both):" >&2
  grep -E '^(Only in|diff|Binary)' "$copy/diff.txt" | head -20 >&2
  exit 1
fi
echo "generated assets are up to date"
