#!/usr/bin/env python3
"""Writes the seventeen character model prefabs (assets/prefabs/models/<Key>.json),
the menu's state machine for them (assets/animation/menu_model.json) and the
lock icon (assets/textures/lock.png). Run from the repository root; the files
it writes are committed, so edit this and run it again rather than editing
them by hand.

A model is the visible body of a runner in a race and a character of the
roster in the menu. Its root carries the Animator and the ChangeAnimator
presenter; below it hang the body parts (the "body" child must keep its name
and its renderer), the two hand trails and the menu's marks: a canvas that
follows the model on screen with the lock icon and price, and the unlocked
banner. `model()` is the one place that puts a prefab together; `body_parts()`
is the figure itself, which a skinned model can replace."""
import colorsys
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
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

# The figure: part name -> rest position, in model units (a model is scaled
# 0.4 on a runner). Every menu animation moves these parts from here.
REST = {
    "body": (0, 1.9, 0),
    "Head": (0, 4.0, 0),
    "Cap": (0, 4.45, 0.1),
    "LeftHand": (-1.05, 2.1, 0.2),
    "RightHand": (1.05, 2.1, 0.2),
}
SKIN = [0.96, 0.8, 0.66, 1]
# The root sits this far above the model's parent: on a runner, the bottom of
# the figure meets the bottom of the runner's capsule.
ROOT_HEIGHT = -0.9
FIGURE_FEET, FIGURE_TOP = 0.3, 4.6  # the figure's extent above its root


def rgb(h, s, v):
    return [round(c, 3) for c in colorsys.hsv_to_rgb(h % 1.0, s, v)] + [1]


def colours(number):
    """Each character's body and cap colour: seventeen hues round the wheel,
    the cap opposite the body."""
    hue = number / len(KEYS)
    return rgb(hue, 0.65, 0.9), rgb(hue + 0.5, 0.5, 0.95)


def part(name, scale, mesh, colour, extra=()):
    return {"name": name, "position": list(REST[name]), "scale": scale,
            "components": [{"type": "MeshRenderer", "mesh": mesh, "color": colour}, *extra]}


def trail(colour):
    return {"type": "TrailRenderer", "enabled": False, "time": 0.3, "startWidth": 0.35, "endWidth": 0,
            "color": colour}


def body_parts(number):
    """A capsule body with a ball head, a cap and two hands, each hand with its
    trail. Whatever replaces it keeps a direct child "body" with a renderer
    and the hands "LeftHand" and "RightHand" with their trails."""
    body, cap = colours(number)
    return [
        part("body", [1.5, 1.6, 1.2], "capsule", body),
        part("Head", [1.1, 1.1, 1.1], "sphere", SKIN),
        part("Cap", [1.15, 0.35, 1.2], "sphere", cap),
        part("LeftHand", [0.55, 0.55, 0.55], "sphere", SKIN, [trail(cap)]),
        part("RightHand", [0.55, 0.55, 0.55], "sphere", SKIN, [trail(cap)]),
    ]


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
            "components": [{"type": "Canvas", "followNode": True, "matchWidthOrHeight": 1}],
            "children": [locker, banner]}


def model(number):
    key = KEYS[number]
    return {
        "name": key, "layer": "Model", "position": [0, ROOT_HEIGHT, 0],
        "components": [
            {"type": "Animator", "controller": RACE_STATE_MACHINE, "speed": 1.2},
            {"type": "ChangeAnimator", "mainMenuAnimator": MENU_STATE_MACHINE,
             "animationID": number % len(IDLES), "locker": "./Marks/Locker",
             "leftHandTrail": "./LeftHand", "rightHandTrail": "./RightHand",
             "costToUnlock": price(key), "unlockedBanner": "./Marks/Banner"},
        ],
        "children": body_parts(number) + [marks(price(key))],
    }


# The menu's state machine. Every state's clip sets every part's position and
# angles, so no state leaves a part where another one moved it.

def add(a, b):
    return [round(x + y, 4) for x, y in zip(a, b)]


def about_y(p, degrees):
    """A point of the figure turned about the model's vertical axis."""
    t = math.radians(degrees)
    x, y, z = p
    return [round(x * math.cos(t) + z * math.sin(t), 4), y, round(-x * math.sin(t) + z * math.cos(t), 4)]


def clip(length, loop, poses):
    """`poses`: part -> list of (time, position offset, euler degrees); parts
    not given rest where they are."""
    curves = []
    for name, rest in REST.items():
        keys = poses.get(name, [(0, (0, 0, 0), (0, 0, 0))])
        curves.append({"path": name, "property": "localPosition",
                       "keys": [{"t": t, "v": add(rest, off)} for t, off, _ in keys]})
        curves.append({"path": name, "property": "localEulerAngles",
                       "keys": [{"t": t, "v": list(ang)} for t, _, ang in keys]})
    return {"length": length, "loop": loop, "curves": curves}


def wave(times, values):
    return list(zip(times, values))


def breathe():
    up = (0, 0.07, 0)
    keys = [(0, (0, 0, 0), (0, 0, 0)), (1, up, (0, 0, 0)), (2, (0, 0, 0), (0, 0, 0))]
    hands = [(0, (0, 0, 0), (0, 0, 0)), (1, (0, 0.12, 0), (0, 0, 0)), (2, (0, 0, 0), (0, 0, 0))]
    return clip(2, True, {"body": keys, "Head": keys, "Cap": keys, "LeftHand": hands, "RightHand": hands})


def hello():
    # The right hand up beside the head, waving.
    hand = [(0, (0.2, 2.1, 0), (0, 0, 0)), (0.3, (0.55, 2.3, 0), (0, 0, 0)), (0.6, (0.2, 2.1, 0), (0, 0, 0))]
    lean = [(0, (0, 0, 0), (0, 0, -4)), (0.6, (0, 0, 0), (0, 0, -4))]
    return clip(0.6, True, {"RightHand": hand, "body": lean})


def look_around():
    # The head turns left and right; the cap turns with it.
    head = [(t, (0, 0, 0), (0, a, 0)) for t, a in ((0, 0), (0.8, 35), (1.6, 35), (2.4, -35), (3.2, -35), (4, 0))]
    cap_rest = [0, 0.45, 0.1]
    cap = [(t, add(about_y(cap_rest, ang[1]), [-c for c in cap_rest]), ang) for t, _, ang in head]
    return clip(4, True, {"Head": head, "Cap": cap})


def bounce():
    # Springing on the spot, the arms flung up at the top of each spring.
    def spring(arms):
        return [(0, (0, 0, 0), (0, 0, 0)), (0.25, (arms, 0.3 + abs(arms) * 3, 0), (0, 0, 0)),
                (0.5, (0, 0, 0), (0, 0, 0))]
    return clip(0.5, True, {"body": spring(0), "Head": spring(0), "Cap": spring(0),
                            "LeftHand": spring(-0.2), "RightHand": spring(0.2)})


def cheer():
    # Both fists up over the head in turn.
    high, low = (0, 2.4, -0.1), (0, 0.8, 0)
    left = [(0, high, (0, 0, 0)), (0.4, low, (0, 0, 0)), (0.8, high, (0, 0, 0))]
    right = [(0, low, (0, 0, 0)), (0.4, high, (0, 0, 0)), (0.8, low, (0, 0, 0))]
    return clip(0.8, True, {"LeftHand": [(t, (0.3 + o[0], o[1], o[2]), a) for t, o, a in left],
                            "RightHand": [(t, (-0.3 + o[0], o[1], o[2]), a) for t, o, a in right]})


def selected():
    # A hop with a full turn: the parts rise and fall and turn about the
    # model's axis (its root is left alone: the menu places it).
    steps = 12
    length = 0.6
    keys = {name: [] for name in REST}
    for i in range(steps + 1):
        t = round(length * i / steps, 4)
        s = i / steps
        lift = round(4 * 1.2 * s * (1 - s), 4)
        angle = 360 * s
        for name, rest in REST.items():
            turned = about_y(rest, angle)
            off = [turned[0] - rest[0], lift, turned[2] - rest[2]]
            keys[name].append((t, off, (0, round(angle, 2), 0)))
    return clip(length, False, keys)


IDLES = [("Breathe", breathe), ("Hello", hello), ("LookAround", look_around), ("Bounce", bounce),
         ("Cheer", cheer)]


def menu_state_machine():
    states = [{"name": "Entry", "clip": clip(0.1, False, {})}]
    states += [{"name": name, "clip": make()} for name, make in IDLES]
    states.append({"name": "Selected", "clip": selected()})
    # A fresh copy hops first; then (and on entry) "AnimationID" picks the idle.
    transitions = [{"from": "Any", "to": "Selected", "canTransitionToSelf": True,
                    "conditions": [{"trigger": "Selected"}]}]
    for number, (name, _) in enumerate(IDLES):
        picks = [{"int": "AnimationID", "op": "==", "value": number}]
        transitions.append({"from": "Entry", "to": name, "conditions": picks})
        transitions.append({"from": "Selected", "to": name, "exitTime": 1, "conditions": picks})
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
