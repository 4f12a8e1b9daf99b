#!/usr/bin/env python3
"""Takes the screenshots the package's metadata shows (packaging/screenshots/),
with the game itself: the menu and a race at a few moments, played by the
autopilot. Run from the repository root after building; the PNGs are committed."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_window import BINARY, ROOT, screenshot  # noqa: E402

OUT = os.path.join(ROOT, "packaging", "screenshots")
SHOTS = [
    ("menu.png", ["--scene", "0", "--after", "1"]),
    ("race.png", ["--scene", "scenes/proving_ground.json", "--autopilot", "--seed", "3", "--after", "9"]),
    ("wall_run.png", ["--scene", "scenes/proving_ground.json", "--autopilot", "--seed", "3", "--after", "5"]),
]


def main():
    if not os.path.exists(BINARY):
        sys.exit("make_screenshots: build the game first (./play --help builds it)")
    os.makedirs(OUT, exist_ok=True)
    for name, args in SHOTS:
        screenshot(args, os.path.join(OUT, name), 1280, 720)
        print(f"packaging/screenshots/{name}")


if __name__ == "__main__":
    main()
