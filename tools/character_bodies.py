#!/usr/bin/env python3
"""The skinned bodies of the seventeen character prefabs: each prefab's root
imports its glTF file (assets/characters/<key>.glb, made by
tools/make_characters), which brings the skeleton ("rig" and its bones) and
the skinned mesh as the direct child "body"; the two hand trails sit on the
hand joints. `skinned_model(key)` gives the root's keys and the trails'
paths to whatever program writes the prefabs.

Run alone, it writes assets/prefabs/models/<Key>.json with the race's state
machine and the presenter's trails."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course_assets import compact  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
KEYS = ["Amazon", "Baseball", "BioHaz", "Boxer", "Clown", "FlatyBoss", "Footballer", "Goalkeeper",
        "Hero", "Hockey", "Karate", "Repairer", "Roller", "Skater", "Skier", "Tennis", "Volleyball"]
ARM = "rig/pelvis/spine/chest/shoulder.{0}/upper_arm.{0}/lower_arm.{0}/hand.{0}"
LEFT_HAND, RIGHT_HAND = ARM.format("L"), ARM.format("R")
# The colour of each character's hand trails: its own signature colour.
TRAILS = {
    "Amazon": [0.95, 0.72, 0.2, 1], "Baseball": [0.2, 0.35, 0.85, 1], "BioHaz": [0.55, 0.95, 0.1, 1],
    "Boxer": [0.95, 0.15, 0.15, 1], "Clown": [0.98, 0.45, 0.05, 1], "FlatyBoss": [0.85, 0.85, 0.9, 1],
    "Footballer": [0.1, 0.8, 0.35, 1], "Goalkeeper": [0.6, 0.98, 0.2, 1], "Hero": [0.95, 0.15, 0.15, 1],
    "Hockey": [0.9, 0.95, 1.0, 1], "Karate": [0.95, 0.15, 0.2, 1], "Repairer": [0.95, 0.894, 0.475, 1],
    "Roller": [0.98, 0.4, 0.7, 1], "Skater": [0.75, 0.55, 0.98, 1], "Skier": [0.98, 0.55, 0.1, 1],
    "Tennis": [0.8, 0.95, 0.15, 1], "Volleyball": [0.2, 0.5, 0.95, 1],
}


def trail(colour):
    return {"type": "TrailRenderer", "enabled": False, "time": 0.3, "startWidth": 0.35, "endWidth": 0,
            "color": colour}


def skinned_model(key):
    """The prefab root's model keys, and the trails' paths from the root."""
    hand = lambda: {"components": [trail(TRAILS[key])]}  # noqa: E731
    keys = {"model": f"characters/{key.lower()}.glb", "modelNodes": {"hand.L": hand(), "hand.R": hand()}}
    return keys, "./" + LEFT_HAND, "./" + RIGHT_HAND


def prefab(key):
    keys, left, right = skinned_model(key)
    root = {"name": key, "layer": "Model", "position": [0, -0.9, 0], **keys,
            "components": [{"type": "Animator", "controller": "animation/runner.json", "speed": 1.2},
                           {"type": "ChangeAnimator", "leftHandTrail": left, "rightHandTrail": right}]}
    return {"nodes": [root]}


def main():
    out = os.path.join(ROOT, "assets", "prefabs", "models")
    for key in KEYS:
        with open(os.path.join(out, key + ".json"), "w") as f:
            f.write(compact(prefab(key)))


if __name__ == "__main__":
    main()
