#!/usr/bin/env python3
"""Writes each authored level's medal times into its description from the
autopilot's times in a report of the level checker:

    vaultline --headless --autopilot --check-levels --drivers autopilot --report report.json
    tools/level_medals.py report.json
    build/release/level_scenes          # the scenes carry the medals

The report is a JSON array with one object per run (`level`, `scene`,
`driver`, `seed`, `finished`, `time`, `place`, `falls`). For each authored
level (a scene of assets/build.json) the fastest finished autopilot run sets
the marks: gold at that time, silver 8% slower, bronze 20% slower, each
rounded up to the half second, so the autopilot's best run earns gold. The
line `medals GOLD SILVER BRONZE` takes the place of the level's old one, or
goes after its `time` line. A level with no finished autopilot run keeps
what it has (and is named). Endless levels compute theirs from their length.
Medal times are never written by hand: run this again after the courses
change."""
import json
import math
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SILVER, BRONZE = 1.08, 1.2


def up_to_half(seconds):
    # A thousandth of slack so that a time already on the half stays there.
    return math.ceil(seconds * 2 - 0.002) / 2


def marks(best):
    return up_to_half(best), up_to_half(best * SILVER), up_to_half(best * BRONZE)


def number(v):
    return f"{v:g}"


def best_times(report):
    best = {}
    for run in report:
        if run.get("driver") != "autopilot" or not run.get("finished"):
            continue
        scene, time = run["scene"], float(run["time"])
        if time > 0 and (scene not in best or time < best[scene]):
            best[scene] = time
    return best


def with_medals(text, gold, silver, bronze):
    line = f"medals {number(gold)} {number(silver)} {number(bronze)}"
    lines = text.split("\n")
    old = [i for i, l in enumerate(lines) if re.match(r"\s*medals\b", l)]
    if old:
        # The first one's place keeps the new line; any others go.
        lines[old[0]] = line
        return "\n".join(l for i, l in enumerate(lines) if i not in old[1:])
    for i, l in enumerate(lines):
        if re.match(r"\s*time\b", l):
            lines.insert(i + 1, line)
            return "\n".join(lines)
    raise ValueError("no time line to put the medals after")


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    assets = argv[2] if len(argv) > 2 else os.path.join(ROOT, "assets")
    with open(argv[1]) as f:
        report = json.load(f)
    with open(os.path.join(assets, "build.json")) as f:
        scenes = json.load(f)["scenes"]
    best = best_times(report)
    missing = []
    for index, scene in enumerate(scenes):
        if index == 0:
            continue  # the menu
        name = os.path.splitext(os.path.basename(scene))[0]
        path = os.path.join(assets, "levels", name + ".level")
        if index not in best:
            missing.append(name)
            continue
        with open(path) as f:
            text = f.read()
        gold, silver, bronze = marks(best[index])
        new = with_medals(text, gold, silver, bronze)
        if new != text:
            with open(path, "w") as f:
                f.write(new)
        print(f"{name}: best {best[index]:.2f} s: medals {number(gold)} {number(silver)} {number(bronze)}")
    if missing:
        print("no finished autopilot run, medals left as they were: " + ", ".join(missing), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
