#!/usr/bin/env python3
"""Draws the game's icon with the game's own renderer: a runner leaping a
hurdle against the sky, rendered by `vaultline --screenshot` under a private
Xvfb, then cut to a rounded square and scaled down to the usual icon sizes
(assets/icons/vaultline_N.png). Run from the repository root after building
(build/release/vaultline); the PNGs it writes are committed."""
import json
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import png  # noqa: E402
from game_window import BINARY, screenshot  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "icons")
SIZES = [16, 24, 32, 48, 64, 128, 256, 512]
RENDER = 1024


def scene():
    sky = {"skyColor": [0.16, 0.42, 0.95, 1], "horizonColor": [0.55, 0.8, 1.0, 1],
           "ambientColor": [0.55, 0.58, 0.68, 1], "fogStart": 200, "fogEnd": 400}
    return {"nodes": [
        {"name": "Camera", "position": [3.3, 1.5, 3.6], "rotation": [6, -136, 0],
         "components": [dict({"type": "Camera", "fieldOfView": 46}, **sky)]},
        {"name": "Light", "rotation": [45, -60, 0], "components": [{"type": "Light", "intensity": 1.15}]},
        {"name": "Deck", "position": [0, -0.25, 0.5], "scale": [3.2, 0.5, 7],
         "components": [{"type": "MeshRenderer", "mesh": "rounded_box", "color": [0.95, 0.55, 0.2, 1]}]},
        {"name": "Bar", "position": [0, 0.45, 0.1], "scale": [2.6, 0.22, 0.22],
         "components": [{"type": "MeshRenderer", "mesh": "box", "color": [0.95, 0.85, 0.2, 1]}]},
        {"name": "Post L", "position": [-1.2, 0.2, 0.1], "scale": [0.16, 0.5, 0.16],
         "components": [{"type": "MeshRenderer", "mesh": "box", "color": [0.2, 0.2, 0.25, 1]}]},
        {"name": "Post R", "position": [1.2, 0.2, 0.1], "scale": [0.16, 0.5, 0.16],
         "components": [{"type": "MeshRenderer", "mesh": "box", "color": [0.2, 0.2, 0.25, 1]}]},
        # The runner in mid-leap over the bar, leaning into it.
        {"name": "Runner", "position": [0, 0.75, 0.3], "rotation": [10, 0, 0], "scale": [0.42, 0.42, 0.42],
         "children": [{"prefab": "prefabs/models/Repairer.json", "name": "Model",
                       "overrides": {"": {"Animator": {"startState": "JumpOverObstacles"}}}}]},
    ]}


def rounded_square(rows, size, radius):
    """Fades the corners out, with a 4x4 supersampled edge."""
    for y in range(size):
        for x in range(size):
            cover = 0
            for sy in range(4):
                for sx in range(4):
                    px, py = x + (sx + 0.5) / 4, y + (sy + 0.5) / 4
                    dx = max(radius - px, 0, px - (size - radius))
                    dy = max(radius - py, 0, py - (size - radius))
                    cover += dx * dx + dy * dy <= radius * radius
            rows[y][4 * x + 3] = rows[y][4 * x + 3] * cover // 16


def scaled(rows, size, target):
    """Box filter: each target pixel averages a block of the source, weighting
    colour by alpha so the transparent corners do not darken the edge."""
    step = size / target
    out = []
    for ty in range(target):
        line = bytearray(4 * target)
        y0, y1 = int(ty * step), max(int((ty + 1) * step), int(ty * step) + 1)
        for tx in range(target):
            x0, x1 = int(tx * step), max(int((tx + 1) * step), int(tx * step) + 1)
            r = g = b = a = n = 0
            for y in range(y0, y1):
                row = rows[y]
                for x in range(x0, x1):
                    pa = row[4 * x + 3]
                    r += row[4 * x] * pa
                    g += row[4 * x + 1] * pa
                    b += row[4 * x + 2] * pa
                    a += pa
                    n += 1
            if a:
                line[4 * tx:4 * tx + 4] = bytes([r // a, g // a, b // a, a // n])
        out.append(line)
    return out


def main():
    if not os.path.exists(BINARY):
        sys.exit("make_icon: build the game first (./play --help builds it)")
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        scene_file = os.path.join(tmp, "icon.json")
        with open(scene_file, "w") as f:
            json.dump(scene(), f)
        shot = os.path.join(tmp, "icon.png")
        screenshot(["--scene", scene_file, "--after", "0.2"], shot, RENDER, RENDER)
        width, height, rows = png.read(shot)
    # The middle square of the render, scaled to 512 first: every other size
    # comes from that one.
    side = min(width, height)
    left, top = (width - side) // 2, (height - side) // 2
    rows = [row[4 * left:4 * (left + side)] for row in rows[top:top + side]]
    big = scaled(rows, side, 512)
    rounded_square(big, 512, 512 * 0.18)
    for size in SIZES:
        img = big if size == 512 else scaled(big, 512, size)
        png.write(os.path.join(OUT, f"vaultline_{size}.png"), size, size, img)
        print(f"assets/icons/vaultline_{size}.png")


if __name__ == "__main__":
    main()
