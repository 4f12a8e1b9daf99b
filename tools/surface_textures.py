#!/usr/bin/env python3
"""Writes the ground and water textures that lie under the courses, one per
theme (assets/textures/surface_THEME.png): tileable pictures, seen from high
above and scrolled as the race goes. Each level's `surface` colour tints its
theme's picture. Run from anywhere; the files are committed."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import png  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "textures")
SIZE = 128
TAU = 2 * math.pi


def mix(a, b, t):
    t = min(max(t, 0.0), 1.0)
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def rgb(c):
    return tuple(int(round(min(max(v, 0.0), 1.0) * 255)) for v in c)


def waves(u, v, terms):
    """Tileable ripples: a sum of sines with whole numbers of periods."""
    return sum(a * math.sin(TAU * (i * u + j * v) + p) for a, i, j, p in terms)


def cells(points, u, v):
    """Distances to the nearest and second nearest point, wrapping around."""
    best = second = 9.0
    for px, py in points:
        dx = min(abs(u - px), 1 - abs(u - px))
        dy = min(abs(v - py), 1 - abs(v - py))
        d = math.hypot(dx, dy)
        if d < best:
            best, second = d, best
        elif d < second:
            second = d
    return best, second


def picture(shade):
    """RGBA rows, top to bottom, of a shade of (u, v)."""
    return [bytearray(c for x in range(SIZE) for c in (*rgb(shade(x / SIZE, y / SIZE)), 255))
            for y in range(SIZE)]


def harbour():
    rnd = random.Random(1)
    terms = [(rnd.uniform(0.3, 1), rnd.randint(-3, 3), rnd.randint(1, 6), rnd.uniform(0, TAU))
             for _ in range(6)]
    deep, light, crest = (0.1, 0.28, 0.4), (0.18, 0.45, 0.55), (0.85, 0.93, 0.95)

    def shade(u, v):
        w = waves(u, v, terms) / 3
        c = mix(deep, light, 0.5 + w)
        return mix(c, crest, (w - 0.55) * 4)
    return picture(shade)


def rooftops():
    """City blocks seen from high above: roofs of many greys, streets between."""
    rnd = random.Random(2)
    blocks = 4
    roofs = [[mix((0.35, 0.35, 0.4), (0.7, 0.66, 0.6), rnd.random()) for _ in range(blocks * 2)]
             for _ in range(blocks * 2)]
    street, line = (0.2, 0.2, 0.23), (0.9, 0.8, 0.3)

    def shade(u, v):
        bu, bv = u * blocks % 1, v * blocks % 1
        if bu < 0.14 or bv < 0.14:
            centre = abs(bu - 0.07) < 0.008 or abs(bv - 0.07) < 0.008
            dash = (v * blocks * 8) % 1 < 0.5 if bu < 0.14 else (u * blocks * 8) % 1 < 0.5
            return line if centre and dash else street
        # Each block is four roofs, with a light parapet at their edges.
        qu, qv = int(u * blocks * 2), int(v * blocks * 2)
        c = roofs[qv % (blocks * 2)][qu % (blocks * 2)]
        edge = min((u * blocks * 2) % 1, (v * blocks * 2) % 1)
        return mix(c, (0.85, 0.85, 0.82), 1 - edge * 25) if edge < 0.04 else c
    return picture(shade)


def canyon():
    """A muddy river over sand banks, rippled across."""
    rnd = random.Random(3)
    terms = [(rnd.uniform(0.2, 0.6), rnd.randint(-2, 2), rnd.randint(3, 9), rnd.uniform(0, TAU))
             for _ in range(5)]
    sand, dark, water = (0.85, 0.62, 0.4), (0.66, 0.42, 0.26), (0.45, 0.5, 0.45)

    def shade(u, v):
        river = 0.5 + 0.12 * math.sin(TAU * v + 1) + 0.05 * math.sin(TAU * 3 * v)
        d = abs(((u - river + 0.5) % 1) - 0.5)
        ripple = waves(u, v, terms)
        if d < 0.16:
            return mix(water, (0.6, 0.62, 0.5), 0.5 + ripple)
        return mix(mix(sand, dark, 0.5 + ripple * 0.6), (0.55, 0.4, 0.3), (0.2 - d) * 6)
    return picture(shade)


def forest():
    """A forest floor: moss and grass, darker hollows, fallen needles."""
    rnd = random.Random(4)
    terms = [(rnd.uniform(0.2, 0.7), rnd.randint(-4, 4), rnd.randint(-4, 4), rnd.uniform(0, TAU))
             for _ in range(7)]
    spots = [(rnd.random(), rnd.random()) for _ in range(18)]
    moss, grass, needles = (0.16, 0.32, 0.14), (0.32, 0.52, 0.2), (0.45, 0.32, 0.18)

    def shade(u, v):
        g = waves(u, v, terms) / 3
        c = mix(moss, grass, 0.5 + g)
        near, _ = cells(spots, u, v)
        return mix(needles, c, near * 14) if near < 0.07 else c
    return picture(shade)


def ice():
    """Sea ice in plates, cracked, with snow on the plates."""
    rnd = random.Random(5)
    plates = [(rnd.random(), rnd.random()) for _ in range(14)]
    snow, ice_, crack = (0.95, 0.97, 1.0), (0.75, 0.86, 0.95), (0.3, 0.5, 0.7)

    def shade(u, v):
        a, b = cells(plates, u, v)
        edge = b - a
        if edge < 0.012:
            return crack
        return mix(ice_, snow, min(edge * 6, 1))
    return picture(shade)


def foundry():
    """Molten metal under a dark crust: plates of slag, glowing seams."""
    rnd = random.Random(6)
    plates = [(rnd.random(), rnd.random()) for _ in range(18)]
    slag, crust, glow, hot = (0.12, 0.1, 0.1), (0.3, 0.24, 0.22), (1.0, 0.45, 0.08), (1.0, 0.85, 0.4)

    def shade(u, v):
        a, b = cells(plates, u, v)
        edge = b - a
        if edge < 0.04:
            return mix(hot, glow, edge * 25)
        return mix(crust, slag, min((edge - 0.04) * 8, 1))
    return picture(shade)


def market():
    """A canal at night: dark water with the lanterns' lights rippling on it."""
    rnd = random.Random(7)
    terms = [(rnd.uniform(0.3, 1), rnd.randint(-2, 2), rnd.randint(2, 7), rnd.uniform(0, TAU))
             for _ in range(6)]
    lights = [((rnd.random(), rnd.random()), rnd.choice([(1.0, 0.55, 0.2), (1.0, 0.3, 0.5),
                                                          (0.4, 0.9, 1.0)])) for _ in range(9)]
    water, lit = (0.08, 0.08, 0.2), (0.2, 0.16, 0.38)

    def shade(u, v):
        w = waves(u, v, terms) / 3
        c = mix(water, lit, 0.5 + w)
        for (px, py), colour in lights:
            dx = min(abs(u - px), 1 - abs(u - px))
            dy = min(abs(v - py), 1 - abs(v - py))
            # Reflections stretch across the ripples.
            d = math.hypot(dx * 2.5, dy * 0.6)
            if d < 0.06:
                c = mix(c, colour, (0.06 - d) * 16 * (0.6 + w))
        return c
    return picture(shade)


THEMES = {"harbour": harbour, "rooftops": rooftops, "canyon": canyon, "forest": forest,
          "ice": ice, "foundry": foundry, "market": market}


def main():
    for name, make in THEMES.items():
        png.write(os.path.join(OUT, f"surface_{name}.png"), SIZE, SIZE, make())


if __name__ == "__main__":
    main()
