#!/usr/bin/env python3
"""Draws a contact sheet of the race levels with the game's own renderer:
every authored level and the first three endless ones, each caught half way
through a race the autopilot plays, in the order they are played (left to
right, top to bottom). Builds nothing: run ./play --help (or ./test) first.
Each picture comes from its own private Xvfb (tools/game_window.py).

    tools/level_sheet.py [OUT_DIR] [--jobs N]

Writes OUT_DIR/levels.png and the single pictures OUT_DIR/level_NN.png
(OUT_DIR defaults to build/level_sheet)."""
import argparse
import glob
import json
import os
import sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import png  # noqa: E402
from game_window import screenshot  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WIDTH, HEIGHT, COLUMNS, GAP = 640, 360, 3, 8
ENDLESS = 3
ENDLESS_MIDDLE = 40  # seconds: about half an endless race


def middle_of(level_file):
    """Half of a good run's time, from the level's `time` line."""
    with open(level_file) as f:
        for line in f:
            words = line.split("#")[0].split()
            if words[:1] == ["time"]:
                return (float(words[1]) + float(words[2])) / 4
    return 20


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out", nargs="?", default=os.path.join(ROOT, "build", "level_sheet"))
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    with open(os.path.join(ROOT, "assets", "build.json")) as f:
        races = len(json.load(f)["scenes"])  # the menu, then one scene a level
    levels = sorted(glob.glob(os.path.join(ROOT, "assets", "levels", "*.level")))
    shots = [(i + 1, middle_of(level)) for i, level in enumerate(levels)]
    shots += [(races + k, ENDLESS_MIDDLE) for k in range(ENDLESS)]

    def take(shot):
        index, after = shot
        out = os.path.join(args.out, f"level_{index - 1:02d}.png")
        screenshot(["--scene", str(index), "--autopilot", "--seed", "1", "--after", f"{after:g}"],
                   out, WIDTH, HEIGHT)
        print(out)
        return out

    with ThreadPoolExecutor(args.jobs) as pool:
        pictures = list(pool.map(take, shots))

    rows_of_tiles = (len(pictures) + COLUMNS - 1) // COLUMNS
    width = COLUMNS * WIDTH + (COLUMNS + 1) * GAP
    height = rows_of_tiles * HEIGHT + (rows_of_tiles + 1) * GAP
    sheet = [bytearray(b"\x20\x20\x28\xff" * width) for _ in range(height)]
    for n, picture in enumerate(pictures):
        w, h, rows = png.read(picture)
        x0 = GAP + (n % COLUMNS) * (WIDTH + GAP)
        y0 = GAP + (n // COLUMNS) * (HEIGHT + GAP)
        for y in range(min(h, HEIGHT)):
            sheet[y0 + y][x0 * 4:(x0 + min(w, WIDTH)) * 4] = rows[y][:min(w, WIDTH) * 4]
    out = os.path.join(args.out, "levels.png")
    png.write(out, width, height, sheet)
    print(out)


if __name__ == "__main__":
    main()
