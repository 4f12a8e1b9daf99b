#!/usr/bin/env python3
"""Writes assets/scenes/proving_ground.json: the test race. Run from the
repository root after changing it; the scene file it writes is committed.

The course runs along +Z, 10 units wide. Its opening (start line, low step,
climb, the wall-run corridor, the landing and the far platform up to z = 96)
is the runner's own test ground and keeps its shape; the race goes on from
there to the finish at z = 192."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course_assets import compact  # noqa: E402
import ad_controllers  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "scenes", "proving_ground.json")
MODELS = ["Amazon", "Baseball", "BioHaz", "Boxer", "Clown", "FlatyBoss", "Footballer", "Goalkeeper",
          "Hero", "Hockey", "Karate", "Repairer", "Roller", "Skater", "Skier", "Tennis", "Volleyball"]
RIVAL_NAMES = ["Kai", "Mira", "Juno", "Odell", "Sasha", "Teo", "Rin", "Bodhi", "Lark", "Nova",
               "Pax", "Wren", "Zuri", "Ines"]


def prefab(file, name, position, **keys):
    node = {"prefab": "prefabs/" + file, "name": name, "position": position}
    node.update(keys)
    return node


def box(name, center, size, kind="platform"):
    return prefab(f"course/{kind}.json", name, center, scale=size)


def platform(name, x, top, z0, z1, thickness=1.0, width=10):
    return box(name, [x, top - thickness / 2, (z0 + z1) / 2], [width, thickness, z1 - z0])


def volume(file, name, position, component=None, fields=None):
    node = prefab(f"course/{file}.json", name, position)
    if component:
        node["overrides"] = {"": {component: fields}}
    return node


def course():
    nodes = [
        # The opening.
        platform("StartPlatform", 0, 0, -5, 20),
        platform("LowStep", 0, 0.3, 8, 10, thickness=0.3),
        box("ClimbBlock", [0, 2, 25], [10, 4, 10], "wall"),
        box("WallRunLeft", [-0.85, 1, 35], [0.3, 10, 14], "wall"),
        box("WallRunRight", [0.85, 1, 35], [0.3, 10, 14], "wall"),
        platform("LandingPlatform", 0, 0, 40, 60),
        platform("EdgeLip", 0, 0.3, 58, 59, thickness=0.3),
        platform("FarPlatform", 0, 0, 64, 96),
        # Past the far platform the course steps aside, climbs and leaps a long gap.
        platform("SidePlatform", 3, 0, 102, 127, width=14),
        box("ClimbFace", [3, 1.5, 126.5], [10, 3, 1], "wall"),
        platform("Deck", 3, 3, 127, 150, thickness=3),
        box("WallRunSide", [8.25, 3, 155], [0.5, 8, 16], "wall"),
        platform("FinishPlatform", 3, 1.5, 162, 200, thickness=2),
    ]
    # Low rails along the sides keep runners that drift sideways on the course;
    # they are too low for a wall run and too short to span a gap.
    for name, x0, x1, top, z0, z1 in [("Landing", -5, 5, 0, 41, 57), ("Far", -5, 5, 0, 65, 95),
                                      ("Side", -4, 10, 0, 103, 126), ("Deck", -2, 8, 3, 128, 149),
                                      ("Finish", -2, 8, 1.5, 163, 199)]:
        for side, x in (("L", x0), ("R", x1)):
            nodes.append(box(f"Rail {name} {side}", [x, top + 0.4, (z0 + z1) / 2], [0.3, 0.8, z1 - z0], "wall"))
    obstacles = [
        prefab("course/hurdle.json", "Hurdle 1", [0, 0, 47]),
        prefab("course/boost_pad.json", "Boost Pad", [0, 0, 53]),
        prefab("course/roll_bar.json", "Roll Bar", [0, 0, 70]),
        prefab("course/boost_strip.json", "Boost Strip", [0, 0, 79]),
        prefab("course/vault_block.json", "Vault Block 1", [0, 0, 86]),
        prefab("course/hurdle.json", "Hurdle 2", [3, 3, 136]),
        prefab("course/vault_block.json", "Vault Block 2", [3, 1.5, 172]),
        prefab("course/boost_strip.json", "Boost Strip 2", [3, 1.5, 182]),
    ]
    edges = [
        # Rivals leave the climb's top in the air, after their leap over its edge:
        # this volume is tall enough to throw them on over the corridor too.
        prefab("course/edge_wall.json", "Edge Climb", [0, 4, 30],
               overrides={"": {"BoxCollider": {"size": [10, 7, 1], "center": [0, 3.5, -0.5]}}}),
        prefab("course/edge_wall.json", "Edge Landing", [0, 0, 60]),
        prefab("course/edge_wall.json", "Edge Far", [0, 0, 96]),
        prefab("course/edge_wall.json", "Edge Deck", [3, 3, 150]),
    ]
    # Where a rival may aim after each gate: lanes across the next platform.
    lanes = {"Landing": (0, [-3, 0, 3], 44), "Far": (0, [-3, 0, 3], 68), "Side": (3, [0, 3, 6], 106),
             "Finish": (3, [1.5, 4, 6.5], 166)}
    targets = {"name": "Targets", "children": []}
    for key, (_, xs, z) in lanes.items():
        for i, x in enumerate(xs):
            targets["children"].append({"name": f"{key} Lane {i}", "position": [x, 0, z]})

    def lane_refs(key):
        return [f"Targets/{key} Lane {i}" for i in range(len(lanes[key][1]))]

    gates = [
        volume("checkpoint", "Checkpoint Start", [0, 1, 14], "Checkpoint",
               {"correspondingPlatform": lane_refs("Landing")}),
        volume("checkpoint", "Checkpoint Landing", [0, 1, 44], "Checkpoint",
               {"correspondingPlatform": lane_refs("Far")}),
        volume("checkpoint", "Checkpoint Far", [0, 1, 90], "Checkpoint",
               {"correspondingPlatform": lane_refs("Side")}),
        # No lanes here: rivals keep the far gate as their respawn point.
        volume("checkpoint", "Checkpoint Side", [3, 1, 106]),
        volume("checkpoint", "Checkpoint Deck", [3, 4, 142], "Checkpoint",
               {"correspondingPlatform": lane_refs("Finish")}),
        prefab("course/fall_catcher.json", "Fall Catcher", [0, -12, 100], scale=[140, 2, 300]),
    ]
    prompts = [(2, [0, 0, 45]), (1, [0, 0, 68]), (3, [0, 0, 84]), (5, [3, 0, 124]), (4, [3, 3, 148])]
    tutorial = [volume("tutorial_prompt", f"Prompt {n}", at, "TutorialLevels",
                       {"tutorialNo": n, "textAnimator": "HUD/Tutorial", "text": "HUD/Tutorial/Text"})
                for n, at in prompts]
    river = prefab("course/scrolling_surface.json", "River", [0, -9, 100], scale=[80, 0.05, 300],
                   overrides={"": {"MeshRenderer": {"color": [0.25, 0.5, 0.8, 1], "textureScale": [8, 30]},
                                   "MovingTexture": {"moveDirection": [0, -0.002]}}})
    return [{"name": "Course", "children": nodes},
            {"name": "Obstacles", "children": obstacles + edges},
            {"name": "Gates", "children": gates + tutorial},
            targets, river,
            prefab("course/finish_flag.json", "Finish Flag", [3, 1.5, 192],
                   overrides={"": {"EndFlag": {"playerParent": "Runners"}}})]


def runners():
    def meter(row, names=None):
        m = {"type": "DistanceMeter", "playerName": f"HUD/Standings/Row {row}/Name",
             "playerPos": f"HUD/Standings/Row {row}/Place"}
        if names:
            m["playerNames"] = names
        return m

    children = [prefab("runner.json", "Player", [0, 0.9, 0], components=[meter(0)])]
    spots = [(1.8, -1), (-1.8, -1), (2.9, 0), (-2.9, 0), (4.0, -1), (-4.0, -1), (3.4, -2.6)]
    speeds = [7.8, 7.4, 8.0, 7.3, 8.2, 7.6, 8.4]
    for i, ((x, z), speed) in enumerate(zip(spots, speeds), start=1):
        children.append(prefab("rival.json", f"Rival {i}", [x, 0.9, z], components=[meter(i, RIVAL_NAMES)],
                               overrides={"": {"Enemy": {"forwardMoveSpeed": speed, "smoothTranslation": 10}}}))
    return {"name": "Runners", "children": children}


def scene():
    return {"nodes": [
        {"name": "Light", "rotation": [50, -30, 0],
         "components": [{"type": "Light", "intensity": 1}, {"type": "LightSettings"}]},
        {"name": "Main Camera", "position": [0, 4.5, -6.5], "rotation": [20, 0, 0],
         # The runner stays in sight: what stands in the way turns see-through, and a
         # portrait window widens the view so the course's sides stay in the picture.
         "components": [{"type": "Camera", "focus": "Runners/Player", "minHorizontalFieldOfView": 50,
                         "nearClip": 0.3},
                        {"type": "Animator", "controller": "animation/race_camera.json"},
                        {"type": "CameraControls", "player": "Runners/Player", "cameraSmoothing": 0.2}]},
        {"name": "GameManager",
         "components": [{"type": "GameManager", "mainCamera": "Main Camera", "allPlayersTransform": "Runners",
                         "lightAmount": 1.1,
                         "availableModels": [{"prefab": f"prefabs/models/{m}.json"} for m in MODELS]}]},
        prefab("course/sound_manager.json", "Sound Manager", [0, 0, 0]),
        *course(),
        runners(),
        {"prefab": "prefabs/hud/race_hud.json", "name": "HUD"},
        dict(ad_controllers.PLACEMENT),
    ]}


if __name__ == "__main__":
    with open(OUT, "w") as f:
        f.write(compact(scene()))
