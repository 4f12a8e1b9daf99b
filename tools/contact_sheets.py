#!/usr/bin/env python3
"""Draws two contact sheets with the game's own renderer: all seventeen
characters side by side in their menu poses, and one character in every
race move. Builds the game first when needed (./play does), and needs a
display (under Xvfb, set DISPLAY and LIBGL_ALWAYS_SOFTWARE=1).

    tools/contact_sheets.py [OUT_DIR] [--character KEY]

Writes OUT_DIR/characters.png and OUT_DIR/moves.png (OUT_DIR defaults to
build/contact_sheets). The scenes it draws are written there too."""
import argparse
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from character_models import KEYS  # noqa: E402
from character_machines import MENU_IDLES, state  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MOVES = ["Idle", "Run", "Jump", "JumpOverObstacles", "Roll", "Vault", "Climb", "WallRunLeft", "WallRunRight",
         "Fall", "Celebrate"]
SCALE = 0.4  # as the race spawns its models


def sheet_machine(path):
    """Every clip as a state of its own, so each copy can start in one."""
    clips = sorted(set(MOVES) | {clip for _, clip in MENU_IDLES} | {"MenuSelected"})
    with open(path, "w") as f:
        json.dump({"defaultState": "Idle", "states": [state(c, c, True) for c in clips]}, f, indent=1)


def stage(width, depth, camera, look):
    return [
        {"name": "Main Camera", "position": camera, "rotation": look,
         "components": [{"type": "Camera", "fieldOfView": 40, "fogStart": 200, "fogEnd": 400}]},
        {"name": "Light", "rotation": [45, 150, 0], "components": [{"type": "Light", "intensity": 1.1}]},
        {"prefab": "prefabs/course/platform.json", "name": "Floor", "position": [0, -0.5, 0],
         "scale": [width, 1, depth]},
    ]


def model(key, position, machine, clip):
    return {"prefab": f"prefabs/models/{key}.json", "name": key, "position": position,
            "scale": [SCALE, SCALE, SCALE],
            "overrides": {"": {"Animator": {"controller": machine, "startState": clip}}}}


def shoot(scene, picture, after):
    binary = os.path.join(ROOT, "build", "release", "vaultline")
    if not os.path.exists(binary):
        subprocess.run([os.path.join(ROOT, "play"), "--help"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run([binary, "--scene", scene, "--screenshot", picture, "--after", str(after), "--size", "1920x1080"],
                   check=True)
    print(picture)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out", nargs="?", default=os.path.join(ROOT, "build", "contact_sheets"))
    parser.add_argument("--character", default="Repairer")
    args = parser.parse_args()
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    machine = os.path.join(out, "every_clip.json")
    sheet_machine(machine)

    # Two rows, the back one raised, every character in the pose the menu gives it.
    nodes = stage(18, 9, [0, 4.2, 13.5], [15, 180, 0])
    for i, key in enumerate(KEYS):
        row, col = (0, i) if i < 9 else (1, i - 9)
        count = 9 if row == 0 else 8
        x = (col - (count - 1) / 2) * -1.6
        pose = MENU_IDLES[i % len(MENU_IDLES)][1]
        nodes.append(model(key, [x + 0.8 * row, 0, 1.5 - row * 3.0], machine, pose))
    scene = os.path.join(out, "characters.json")
    with open(scene, "w") as f:
        json.dump({"nodes": nodes}, f, indent=1)
    shoot(scene, os.path.join(out, "characters.png"), 0.9)

    # One character in every move, in the order of MOVES, seen a little from the side.
    nodes = stage(18, 10, [0, 5.0, 14.5], [18, 180, 0])
    for i, clip in enumerate(MOVES):
        row, col = (0, i) if i < 6 else (1, i - 6)
        count = 6 if row == 0 else 5
        x = (col - (count - 1) / 2) * -2.3
        nodes.append(model(args.character, [x, 0, 2.0 - row * 4.0], machine, clip))
    scene = os.path.join(out, "moves.json")
    with open(scene, "w") as f:
        json.dump({"nodes": nodes}, f, indent=1)
    shoot(scene, os.path.join(out, "moves.png"), 0.25)


if __name__ == "__main__":
    main()
