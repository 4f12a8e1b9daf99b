#!/usr/bin/env bash
# The medal tool on a copy of the level descriptions and a small report: the
# fastest finished autopilot run of each level sets its marks (silver 8% and
# bronze 20% slower, rounded up to the half second), an old medals line is
# replaced, other drivers and unfinished runs count for nothing, and a level
# without a finished autopilot run keeps its description.
set -euo pipefail
source=$1
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp -r "$source/assets/levels" "$source/assets/build.json" "$copy/"
sed -i '/^medals/d' "$copy/levels/level_00.level" "$copy/levels/level_02.level"  # one without, one
printf 'medals 1 2 3\nmedals 4 5 6\n' >>"$copy/levels/level_02.level"        # with old lines
cat >"$copy/report.json" <<'JSON'
[{"level": 0, "scene": 1, "driver": "autopilot", "seed": 1, "finished": true, "time": 33.2, "place": 1, "falls": 0},
 {"level": 0, "scene": 1, "driver": "autopilot", "seed": 2, "finished": true, "time": 31.9, "place": 1, "falls": 0},
 {"level": 0, "scene": 1, "driver": "weave", "seed": 1, "finished": true, "time": 20.0, "place": 3, "falls": 2},
 {"level": 0, "scene": 1, "driver": "autopilot", "seed": 3, "finished": false, "time": 10.0, "place": 0, "falls": 9},
 {"level": 1, "scene": 3, "driver": "autopilot", "seed": 1, "finished": true, "time": 40, "place": 1, "falls": 0}]
JSON
before=$(cat "$copy/levels/level_01.level")
python3 "$source/tools/level_medals.py" "$copy/report.json" "$copy" >/dev/null 2>&1
fail() { echo "$1" >&2; exit 1; }
grep -qx 'medals 32 34.5 38.5' "$copy/levels/level_00.level" || fail "level_00: $(grep medals "$copy/levels/level_00.level")"
[ "$(grep -c '^medals' "$copy/levels/level_02.level")" = 1 ] || fail "level_02 has more than one medals line"
grep -qx 'medals 40 43.5 48' "$copy/levels/level_02.level" || fail "level_02: $(grep medals "$copy/levels/level_02.level")"
[ "$before" = "$(cat "$copy/levels/level_01.level")" ] || fail "level_01 changed without a run"
echo "medal times follow the autopilot's best runs"
