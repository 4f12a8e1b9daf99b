#!/usr/bin/env python3
"""Writes the course element prefabs (assets/prefabs/course/) and their small
textures (assets/textures/course_*.png). Run from the repository root; the
files it writes are committed, so edit this and run it again rather than
editing them by hand."""
import json
import os
import re
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PREFABS = os.path.join(ROOT, "assets", "prefabs", "course")
TEXTURES = os.path.join(ROOT, "assets", "textures")
W = 10  # the course is 10 units wide; narrower instances scale in x


def compact(obj):
    s = json.dumps(obj, indent=1)
    # Short lists of numbers and strings stay on one line.
    pattern = r'\[((?:\s*(?:-?[\d.eE+-]+|"[^"\n]*"|true|false|null),?)+\s*)\]'
    return re.sub(pattern, lambda m: "[" + re.sub(r"\s+", " ", m.group(1)).strip() + "]", s) + "\n"


def dump(name, node):
    with open(os.path.join(PREFABS, name), "w") as f:
        f.write(compact({"nodes": [node]}))


def trigger(size, center):
    return {"type": "BoxCollider", "isTrigger": True, "size": size, "center": center}


def look(color, mesh="box", texture=None):
    c = {"type": "MeshRenderer", "mesh": mesh, "color": color}
    if texture:
        c["texture"] = texture
    return c


def solid(name, pos, scale, color, layer):
    return {"name": name, "layer": layer, "position": pos, "scale": scale,
            "components": [look(color), {"type": "BoxCollider"}]}


def visual(name, pos, scale, color, mesh="box", texture=None, extra=()):
    return {"name": name, "position": pos, "scale": scale,
            "components": [look(color, mesh, texture), *extra]}


def obstacle(name, kind, children, depth=1.6, height=2.0):
    # The volume lies just before the visible obstacle at z = 0, so the move
    # starts before the runner reaches it.
    return {"name": name, "layer": "Trigger",
            "components": [trigger([W, height, depth], [0, height / 2, -depth / 2]),
                           {"type": "Obstacles", "obstaclesType": kind}],
            "children": children}


def source(name, clip, volume=1.0, loop=False, music=False):
    # Music answers to the player's music switch, everything else to the effects switch.
    audio = {"type": "AudioSource", "clip": clip, "volume": volume, "loop": loop}
    if music:
        audio["music"] = True
    return {"name": name, "components": [audio]}


def prefabs():
    os.makedirs(PREFABS, exist_ok=True)
    # Platforms and walls: a unit box scaled by the instance (position = centre).
    dump("platform.json", {"name": "Platform", "layer": "Ground", "scale": [W, 1, 40],
                           "components": [look([0.62, 0.64, 0.7, 1], texture="textures/course_tiles.png"),
                                          {"type": "BoxCollider"}]})
    dump("wall.json", {"name": "Wall", "layer": "Wall", "scale": [0.5, 6, 20],
                       "components": [look([0.85, 0.55, 0.35, 1]), {"type": "BoxCollider"}]})

    dump("hurdle.json", obstacle("Hurdle", 0, [
        solid("Hurdle Bar", [0, 0.25, 0.1], [W, 0.5, 0.2], [0.95, 0.8, 0.2, 1], "Wall")]))
    # The bar hangs above a runner's head: the capsule passes under it and no
    # ray sees it, so it has no collider.
    dump("roll_bar.json", obstacle("Roll Bar", 1, [
        visual("Bar", [0, 2.4, 0.2], [W, 0.3, 0.3], [0.9, 0.25, 0.2, 1]),
        visual("Post Left", [-W / 2, 1.25, 0.2], [0.25, 2.5, 0.25], [0.3, 0.3, 0.35, 1]),
        visual("Post Right", [W / 2, 1.25, 0.2], [0.25, 2.5, 0.25], [0.3, 0.3, 0.35, 1])]))
    dump("boost_pad.json", obstacle("Boost Pad", 2, [
        visual("Pad", [0, 0.03, -0.8], [W, 0.06, 1.6], [0.2, 0.9, 1, 1],
               texture="textures/course_arrows.png",
               extra=[{"type": "MovingTexture", "moveDirection": [0, 0.02]}])], height=1.5))
    dump("boost_strip.json", obstacle("Boost Strip", 3, [
        visual("Strip", [0, 0.03, -1.5], [W, 0.06, 3], [0.3, 1, 0.45, 1],
               texture="textures/course_arrows.png",
               extra=[{"type": "MovingTexture", "moveDirection": [0, 0.015]}])], depth=3, height=1.5))
    dump("vault_block.json", obstacle("Vault Block", 4, [
        solid("Block", [0, 0.35, 0.4], [W, 0.7, 0.8], [0.55, 0.4, 0.9, 1], "Wall")]))

    # A gate's origin is the respawn point: a runner's root, just above the surface.
    # Its banner spans the course above the follow camera (4.5 over the runner's
    # root), so the sight line from the camera to the runner never crosses it:
    # the camera passes under it instead of seeing it fade across the screen.
    gate = [0.2, 0.75, 0.35, 1]
    dump("checkpoint.json", {
        "name": "Checkpoint", "layer": "Trigger",
        "components": [trigger([W, 4, 0.6], [0, 1, 0]),
                       {"type": "Checkpoint", "correspondingPlatform": []}],
        "children": [visual("Post Left", [-W / 2 - 0.2, 2.3, 0], [0.3, 6.6, 0.3], gate),
                     visual("Post Right", [W / 2 + 0.2, 2.3, 0], [0.3, 6.6, 0.3], gate),
                     visual("Banner", [0, 5.6, 0], [W + 0.7, 0.35, 0.3], gate)]})
    dump("fall_catcher.json", {"name": "Fall Catcher", "layer": "Trigger", "scale": [120, 2, 400],
                               "components": [{"type": "BoxCollider", "isTrigger": True},
                                              {"type": "Ground"}]})
    # The far face of the volume is the platform's edge (local z = 0).
    dump("edge_wall.json", {"name": "Edge Wall", "layer": "Trigger",
                            "components": [trigger([W, 3, 1], [0, 1.5, -0.5]), {"type": "EdgeWall"}]})
    dump("tutorial_prompt.json", {"name": "Tutorial Prompt", "layer": "Trigger",
                                  "components": [trigger([W, 3, 4], [0, 1.5, -2]),
                                                 {"type": "TutorialLevels", "tutorialNo": 0}]})
    pole = [0.92, 0.92, 0.92, 1]
    dump("finish_flag.json", {
        "name": "Finish Flag", "layer": "Trigger",
        "components": [trigger([W + 2, 6, 1], [0, 3, 0]), {"type": "EndFlag"}],
        "children": [visual("Pole Left", [-W / 2 - 0.5, 2.5, 0], [0.25, 5, 0.25], pole, "cylinder"),
                     visual("Pole Right", [W / 2 + 0.5, 2.5, 0], [0.25, 5, 0.25], pole, "cylinder"),
                     visual("Banner", [0, 4.6, 0], [W + 1, 0.8, 0.1], [1, 1, 1, 1],
                            texture="textures/course_checker.png")]})
    dump("scrolling_surface.json", {"name": "Scrolling Surface", "scale": [W, 0.05, 10],
                                    "components": [look([0.4, 0.8, 1, 1], texture="textures/course_arrows.png"),
                                                   {"type": "MovingTexture", "moveDirection": [0, 0.01]}]})
    dump("sound_manager.json", {
        "name": "Sound Manager",
        "components": [{"type": "SoundManager",
                        "audioSource": ["./Menu Music", "./Race Music", "./End Sound", "./Click", "./Boost"]}],
        "children": [source("Menu Music", "sounds/menu_music.ogg", 0.7, True, music=True),
                     source("Race Music", "sounds/race_music.ogg", 0.6, True, music=True),
                     # Starts quiet so that the end of the race is heard rising.
                     source("End Sound", "sounds/end_sound.ogg", 0.05),
                     source("Click", "sounds/click.wav"),
                     source("Boost", "sounds/boost.wav", 0.8)]})


def png(name, size, pixel):
    rows = b"".join(b"\0" + bytes(c for x in range(size) for c in pixel(x, y)) for y in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 3 - 1, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    with open(os.path.join(TEXTURES, name), "wb") as f:
        f.write(data)


def textures():
    os.makedirs(TEXTURES, exist_ok=True)
    png("course_tiles.png", 32,
        lambda x, y: (150, 155, 170) if x % 16 == 0 or y % 16 == 0 else (200, 204, 214))
    # Chevrons pointing along the texture's v axis, the way the pads scroll.
    png("course_arrows.png", 32,
        lambda x, y: (255, 255, 255) if (y + abs(x - 16)) % 16 < 5 else (90, 90, 110))
    png("course_checker.png", 32,
        lambda x, y: (20, 20, 20) if (x // 8 + y // 8) % 2 else (240, 240, 240))


if __name__ == "__main__":
    prefabs()
    textures()
