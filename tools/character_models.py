#!/usr/bin/env python3
"""Writes the seventeen character model prefabs (assets/prefabs/models/<Key>.json),
the menu's state machine for them (assets/animation/menu_model.json) and the
lock icon (assets/textures/lock.png). Run from the repository root; the files
it writes are committed, so edit this and run it again rather than editing
them by hand.

A model is the visible body of a runner in a race and a character of the
roster in the menu. Its root carries the Animator and the ChangeAnimator
presenter and imports the character's skinned glTF file (made by
tools/make_characters), which brings the skeleton ("rig" and its bones) and
the mesh as the direct child "body" (it must keep its name and its
renderer); the two hand trails sit on the hand joints; beside them hang the
menu's marks: a canvas that follows the model on screen with the lock icon
and price, and the unlocked banner. `model()` is the one place that puts a
prefab together; `skinned_body()` is the figure itself. The menu's poses are
clips of the shared clip file, as the race's moves are."""
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from character_machines import menu_idles, menu_selected  # noqa: E402
from course_assets import compact  # noqa: E402
from ui_nodes import ui  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MODELS = os.path.join(ROOT, "assets", "prefabs", "models")
ANIMATION = os.path.join(ROOT, "assets", "animation")
TEXTURES = os.path.join(ROOT, "assets", "textures")

# In character-number order: the unlock keys, which are also the models' names.
KEYS = ["Amazon", "Baseball", "BioHaz", "Boxer", "Clown", "FlatyBoss", "Footballer", "Goalkeeper",
        "Hero", "Hockey", "Karate", "Repairer", "Roller", "Skater", "Skier", "Tennis", "Volleyball"]

# Prices in gold. A won race pays 100-199 and a lost one 10-99, so the first
# characters take two or three wins and the last about fifteen. The Repairer
# is every new player's own.
UNLOCK_ORDER = ["Repairer", "Roller", "Skater", "Tennis", "Baseball", "Footballer", "Volleyball",
                "Hockey", "Skier", "Clown", "Boxer", "Karate", "Goalkeeper", "Amazon", "BioHaz",
                "FlatyBoss", "Hero"]
FIRST_PRICE, PRICE_STEP = 250, 150


def price(key):
    rank = UNLOCK_ORDER.index(key)
    return 0 if rank == 0 else FIRST_PRICE + PRICE_STEP * (rank - 1)


MENU_STATE_MACHINE = "animation/menu_model.json"
RACE_STATE_MACHINE = "animation/runner.json"
LOCK_SPRITE = "textures/lock.png"

# The figure stands on its root (its soles at 0) and reaches about 4.6 up,
# in model units (a model is scaled 0.4 on a runner). The root sits this far
# above the model's parent: on a runner, the soles meet the bottom of the
# runner's capsule.
ROOT_HEIGHT = -0.9
FIGURE_FEET, FIGURE_TOP = 0.0, 4.6  # the figure's extent above its root

ARM = "rig/pelvis/spine/chest/shoulder.{0}/upper_arm.{0}/lower_arm.{0}/hand.{0}"
LEFT_HAND, RIGHT_HAND = ARM.format("L"), ARM.format("R")
# Each character's hand trails in a colour of its own.
TRAILS = {
    "Amazon": [0.95, 0.72, 0.2, 1], "Baseball": [0.2, 0.35, 0.85, 1], "BioHaz": [0.55, 0.95, 0.1, 1],
    "Boxer": [0.95, 0.15, 0.15, 1], "Clown": [0.98, 0.45, 0.05, 1], "FlatyBoss": [0.85, 0.85, 0.9, 1],
    "Footballer": [0.1, 0.8, 0.35, 1], "Goalkeeper": [0.6, 0.98, 0.2, 1], "Hero": [0.95, 0.15, 0.15, 1],
    "Hockey": [0.9, 0.95, 1.0, 1], "Karate": [0.95, 0.15, 0.2, 1], "Repairer": [0.95, 0.894, 0.475, 1],
    "Roller": [0.98, 0.4, 0.7, 1], "Skater": [0.75, 0.55, 0.98, 1], "Skier": [0.98, 0.55, 0.1, 1],
    "Tennis": [0.8, 0.95, 0.15, 1], "Volleyball": [0.2, 0.5, 0.95, 1],
}


def trail(colour):
    """A thin streak that tapers to nothing and fades within a stride: it
    reads as the hand's motion, where a wide and long one drew a panel."""
    return {"type": "TrailRenderer", "enabled": False, "time": 0.14, "startWidth": 0.07, "endWidth": 0,
            "minVertexDistance": 0.05, "color": colour[:3] + [0.85]}


def skinned_body(key):
    """The root's keys that import the character's glTF file (skeleton and
    the skinned "body") and put a trail on each hand joint."""
    hand = lambda: {"components": [trail(TRAILS[key])]}  # noqa: E731
    return {"model": f"characters/{key.lower()}.glb", "modelNodes": {"hand.L": hand(), "hand.R": hand()}}


def label(name, text, size, font, colour=(1, 1, 1, 1)):
    return ui(name, "Text", (0, 0), size, {"text": text, "fontSize": font, "bold": True, "color": list(colour)})


def marks(cost):
    """The menu's marks over the head, in reference pixels around the point
    the canvas follows: the lock with the price beside it, or the banner. Both
    start hidden; only the menu shows one of them."""
    locker = ui("Locker", "Image", (-38, 34), [44, 44], {"sprite": LOCK_SPRITE}, [
        ui("Price", "Image", (58, 0), [72, 38], {"color": [0.05, 0.07, 0.12, 0.75], "cornerRadius": 19},
           [label("Amount", str(cost), [72, 38], 26, (1, 0.84, 0.3, 1))])], active=False)
    banner = ui("Banner", "Image", (0, 34), [124, 38], {"color": [0.18, 0.7, 0.35, 0.95], "cornerRadius": 19},
                [label("Text", "UNLOCKED", [124, 38], 20)], active=False)
    return {"name": "Marks", "layer": "UI", "position": [0, 4.9, 0],
            "components": [{"type": "Canvas", "followNode": True, "matchShorterSide": True}],
            "children": [locker, banner]}


def model(number):
    key = KEYS[number]
    return {
        "name": key, "layer": "Model", "position": [0, ROOT_HEIGHT, 0], **skinned_body(key),
        "components": [
            {"type": "Animator", "controller": RACE_STATE_MACHINE, "speed": 1.2},
            {"type": "ChangeAnimator", "mainMenuAnimator": MENU_STATE_MACHINE,
             "animationID": number % len(MENU_IDLES), "locker": "./Marks/Locker",
             "leftHandTrail": "./" + LEFT_HAND, "rightHandTrail": "./" + RIGHT_HAND,
             "costToUnlock": price(key), "unlockedBanner": "./Marks/Banner"},
        ],
        "children": [marks(price(key))],
    }


# The menu's state machine: the menu poses of the shared clips, picked by
# "AnimationID", and the hop a fresh copy makes on "Selected".
MENU_IDLES = menu_idles()
FADE = 0.25  # seconds from one pose into the next


def menu_state_machine():
    entry = dict(MENU_IDLES[0], name="Entry")
    states = [entry] + MENU_IDLES + [menu_selected()]
    # A fresh copy hops first; then (and on entry) "AnimationID" picks the idle.
    transitions = [{"from": "Any", "to": "Selected", "canTransitionToSelf": True, "duration": 0.1,
                    "conditions": [{"trigger": "Selected"}]}]
    for number, idle in enumerate(MENU_IDLES):
        picks = [{"int": "AnimationID", "op": "==", "value": number}]
        transitions.append({"from": "Entry", "to": idle["name"], "duration": FADE, "conditions": picks})
        transitions.append({"from": "Selected", "to": idle["name"], "exitTime": 1, "duration": FADE,
                            "conditions": picks})
    return {"defaultState": "Entry", "states": states, "transitions": transitions}


def png_rgba(path, size, pixel):
    rows = b"".join(b"\0" + bytes(c for x in range(size) for c in pixel(x, y)) for y in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def lock_pixel(x, y, size=64, samples=4):
    """A padlock: a steel shackle over a gold body with a dark keyhole,
    with a dark rim so it reads over any background."""
    def shade(px, py):
        def in_body(m):
            return 12 - m <= px <= 52 + m and 28 - m <= py <= 58 + m
        ring = math.hypot(px - 32, py - 26)
        in_shackle = py <= 30 and 11 <= ring <= 17
        rim_shackle = py <= 31 and 8.5 <= ring <= 19.5
        keyhole = math.hypot(px - 32, py - 40) <= 4.5 or (30 <= px <= 34 and 40 <= py <= 50)
        if in_body(0):
            return (40, 30, 10, 255) if keyhole else (250, 196, 52, 255)
        if in_shackle:
            return (205, 210, 220, 255)
        if in_body(2.5) or rim_shackle:
            return (30, 30, 40, 230)
        return None

    acc = [0, 0, 0, 0]
    for sy in range(samples):
        for sx in range(samples):
            c = shade(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples)
            if c:
                for i in range(3):
                    acc[i] += c[i] * c[3]
                acc[3] += c[3]
    n = samples * samples
    if acc[3] == 0:
        return (0, 0, 0, 0)
    return tuple(int(acc[i] / acc[3]) for i in range(3)) + (int(acc[3] / n),)


def main():
    os.makedirs(MODELS, exist_ok=True)
    for number, key in enumerate(KEYS):
        with open(os.path.join(MODELS, key + ".json"), "w") as f:
            f.write(compact({"nodes": [model(number)]}))
    with open(os.path.join(ANIMATION, "menu_model.json"), "w") as f:
        f.write(compact(menu_state_machine()))
    os.makedirs(TEXTURES, exist_ok=True)
    png_rgba(os.path.join(TEXTURES, "lock.png"), 64, lock_pixel)


if __name__ == "__main__":
    main()
