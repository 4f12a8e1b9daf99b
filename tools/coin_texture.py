#!/usr/bin/env python3
"""Writes assets/textures/coin_sheet.png: the gold coin of the results' coin
burst as a texture sheet of 4 x 2 frames (row by row from the top left), the
coin turning half a spin about its upright axis, on a transparent ground. The
interface draws the coins additively, so the colours add light to what lies
below. Run from the repository root; the file it writes is committed."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import png  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "textures", "coin_sheet.png")
TILES_X, TILES_Y = 4, 2
FRAME = 64          # pixels per frame side
RADIUS = 27.0       # the coin, in pixels
SAMPLES = 4         # per pixel side, for smooth edges

RIM = (185, 115, 15)
FACE = (240, 175, 40)
INNER = (205, 135, 25)
SHINE = (255, 235, 160)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def coin_sample(x, y, turn):
    """Colour and coverage of one sample, x and y from the coin's centre."""
    squeeze = max(abs(math.cos(turn)), 0.14)  # seen edge-on it is a thin slab
    u = x / (RADIUS * squeeze)
    v = y / RADIUS
    r = math.hypot(u, v)
    if r > 1:
        return None
    if r > 0.84:
        colour = RIM
    elif 0.66 < r < 0.72:
        colour = INNER  # the embossed ring
    else:
        colour = FACE
    # Light from the upper left, turning with the coin.
    light = max(0.0, 1 - math.hypot(u + 0.35 * math.cos(turn), v + 0.35)) ** 2
    return mix(colour, SHINE, 0.5 * light)


def frame_pixel(px, py, turn):
    """An anti-aliased RGBA pixel of one frame (py from the top)."""
    total = [0.0, 0.0, 0.0]
    covered = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = px + (sx + 0.5) / SAMPLES - FRAME / 2
            y = FRAME / 2 - (py + (sy + 0.5) / SAMPLES)
            c = coin_sample(x, y, turn)
            if c:
                covered += 1
                for i in range(3):
                    total[i] += c[i]
    if not covered:
        return (0, 0, 0, 0)
    alpha = covered / (SAMPLES * SAMPLES)
    return tuple(int(round(t / covered)) for t in total) + (int(round(255 * alpha)),)


def sheet():
    frames = TILES_X * TILES_Y
    rows = []
    for ty in range(TILES_Y):
        for py in range(FRAME):
            row = []
            for tx in range(TILES_X):
                turn = math.pi * (ty * TILES_X + tx) / frames
                row.extend(frame_pixel(px, py, turn) for px in range(FRAME))
            rows.append(bytes(c for px in row for c in px))
    return rows


if __name__ == "__main__":
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    png.write(OUT, TILES_X * FRAME, TILES_Y * FRAME, sheet())
