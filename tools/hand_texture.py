#!/usr/bin/env python3
"""Writes assets/textures/hud_hand.png: the hint graphic of the pre-race
panel, a white hand with its index finger out, leaning to point up and to the
left at the start control beside it, with a dark rim so it reads on any
ground. Run from the repository root; the file it writes is committed."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import png  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "textures", "hud_hand.png")
SIZE = 128
SAMPLES = 4  # per pixel side, for smooth edges
LEAN = math.radians(28)  # the finger points up and to the left
RIM = 6.0  # pixels of dark rim around the white

FILL = (255, 255, 255)
EDGE = (25, 30, 45)


def capsule(px, py, ax, ay, bx, by, r):
    """Signed distance to a capsule from (ax, ay) to (bx, by) of radius r."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy) - r


def rounded_box(px, py, cx, cy, hx, hy, r):
    qx, qy = abs(px - cx) - hx + r, abs(py - cy) - hy + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def hand(px, py):
    """Distance to the hand, drawn upright in a 128 box (y down)."""
    palm = rounded_box(px, py, 68, 86, 24, 22, 14)
    finger = capsule(px, py, 52, 22, 52, 76, 10.5)
    folded = min(capsule(px, py, 66, 64, 82, 64, 9), capsule(px, py, 70, 76, 86, 76, 8.5),
                 capsule(px, py, 72, 88, 86, 88, 8))
    thumb = capsule(px, py, 44, 88, 30, 70, 9.5)
    cuff = rounded_box(px, py, 70, 114, 22, 7, 5)
    return min(palm, finger, folded, thumb, cuff)


def pixel(x, y):
    c, s = math.cos(LEAN), math.sin(LEAN)
    fill = edge = 0.0
    for i in range(SAMPLES):
        for j in range(SAMPLES):
            px = x + (i + 0.5) / SAMPLES - SIZE / 2
            py = y + (j + 0.5) / SAMPLES - SIZE / 2
            # Turned about the picture's centre, and a little smaller, so the lean fits.
            ux, uy = (c * px - s * py) * 1.1 + SIZE / 2, (s * px + c * py) * 1.1 + SIZE / 2
            d = hand(ux, uy)
            if d <= 0:
                fill += 1
            elif d <= RIM:
                edge += 1
    n = SAMPLES * SAMPLES
    alpha = (fill + edge) / n
    if alpha == 0:
        return (0, 0, 0, 0)
    t = fill / (fill + edge)
    rgb = tuple(round(e + (f - e) * t) for f, e in zip(FILL, EDGE))
    return (*rgb, round(alpha * 255))


def main():
    rows = [bytearray(v for x in range(SIZE) for v in pixel(x, y)) for y in range(SIZE)]
    png.write(OUT, SIZE, SIZE, rows)


if __name__ == "__main__":
    main()
