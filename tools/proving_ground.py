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


def widget(name, kind, anchor, position, size, extra=None, children=None, active=True):
    c = {"type": kind, "anchorMin": anchor, "anchorMax": anchor, "size": size}
    c.update(extra or {})
    node = {"name": name, "position": [position[0], position[1], 0], "components": [c]}
    if children:
        node["children"] = children
    if not active:
        node["active"] = False
    return node


def text(name, anchor, position, size, value, font=40, extra=None):
    fields = {"text": value, "fontSize": font}
    fields.update(extra or {})
    return widget(name, "Text", anchor, position, size, fields)


def button(name, anchor, position, size, label, operation=None, submit=False):
    extra = {"normalColor": [0.15, 0.55, 0.95, 1]}
    if submit:
        extra["submitOnEnter"] = True
    if operation:
        extra["onClick"] = [{"target": "HUD/PreRace", "operation": operation}]
    node = widget(name, "Button", anchor, position, size, extra)
    node["children"] = [text("Label", [0.5, 0.5], [0, 0], size, label, 44)]
    return node


def window(name, anchor, size, children, active=False, controller="animation/hud_window.json"):
    node = widget(name, "Image", anchor, [0, 0], size, {"color": [0.08, 0.1, 0.16, 0.9], "cornerRadius": 24},
                  children, active)
    node["components"].append({"type": "Animator", "controller": controller})
    return node


def hud():
    center, top, bottom = [0.5, 0.5], [0.5, 1], [0.5, 0]
    standings = [widget(f"Row {i}", "Image", [0, 1], [150, -60 - 34 * i], [260, 32],
                        {"color": [0, 0, 0, 0.35]},
                        [text("Name", [0.5, 0.5], [-50, 0], [150, 30], "You" if i == 0 else "", 24),
                         text("Place", [0.5, 0.5], [80, 0], [80, 30], "", 24)])
                 for i in range(8)]
    pre_race = widget("PreRace", "Image", center, [0, 0], [1920, 1080], {"color": [0, 0, 0, 0]}, [
        widget("Hand", "Image", center, [0, -250], [120, 120], {"color": [1, 1, 1, 0.9], "cornerRadius": 60}),
        button("StartButton", center, [0, -80], [420, 120], "TAP TO START", "UIManager.StartGamePressed",
               submit=True),
        widget("ShopButton", "Image", [1, 0], [-120, 120], [160, 100], {"color": [0.9, 0.7, 0.2, 1]}),
    ])
    pre_race["components"] += [{"type": "Animator", "controller": "animation/hud_window.json"}, {
        "type": "UIManager",
        "endGameWindow": "HUD/EndWindow", "nextButton": "HUD/EndWindow/Next", "retryButton": "HUD/EndWindow/Retry",
        "infoTextWindow": "HUD/EndWindow/Info", "handUI": "HUD/PreRace/Hand",
        "gameStartButton": "HUD/PreRace/StartButton", "shopButton": "HUD/PreRace/ShopButton",
        "joystick": "HUD/Joystick", "playerPos": "HUD/InRace/Place",
        "endPlayerPosition": "HUD/EndWindow/Place", "gameRunning": "HUD/InRace", "pauseMenu": "HUD/PauseMenu",
        "popUpText": "HUD/PopUp/Text", "popUpMessageWindow": "HUD/PopUp", "levelInfo": "HUD/InRace/Level",
        "coinInfo": "HUD/CoinCounter/Coins", "coinCounter": "HUD/CoinCounter",
        "coinExplosion": "HUD/CoinBurst"}]
    in_race = widget("InRace", "Image", top, [0, -70], [700, 110], {"color": [0, 0, 0, 0]}, [
        text("Level", [0, 0.5], [80, 0], [200, 60], "", 40),
        widget("Progress", "Slider", center, [0, 0], [360, 24], {"minValue": 0, "maxValue": 100}),
        text("Place", [1, 0.5], [-80, 0], [160, 70], "", 56, {"bold": True}),
    ])
    in_race["components"].append({"type": "Animator", "controller": "animation/hud_race_panel.json"})
    return {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
        pre_race,
        widget("CoinCounter", "Image", [1, 1], [-150, -60], [220, 70], {"color": [0.95, 0.75, 0.2, 1]},
               [text("Coins", center, [0, 0], [200, 60], "0", 40)]),
        in_race,
        widget("Joystick", "FloatingJoystick", [0.5, 0.25], [0, 0], [1920, 540], {"snapX": False}),
        widget("Standings", "Image", [0, 1], [0, 0], [1, 1], {"color": [0, 0, 0, 0]}, standings),
        window("Tutorial", [0.5, 0.7], [620, 110], [text("Text", center, [0, 0], [600, 90], "", 52)], active=True,
               controller="animation/hud_prompt.json"),
        window("PauseMenu", center, [700, 520], [
            text("Title", center, [0, 170], [600, 100], "PAUSED", 64),
            button("Resume", center, [0, 20], [420, 110], "RESUME", "UIManager.ResumeGame"),
            button("Menu", center, [0, -130], [420, 110], "MAIN MENU", "UIManager.ShowPopUp")]),
        window("PopUp", center, [800, 420], [
            text("Text", center, [0, 90], [760, 120], "", 40),
            # Leaving for the menu comes with the menu scene; until then the pop-up only closes.
            button("Confirm", center, [-170, -110], [300, 100], "YES"),
            button("Cancel", center, [170, -110], [300, 100], "NO", "UIManager.ClosePopUp")]),
        window("EndWindow", center, [900, 700], [
            text("Place", center, [0, 200], [400, 120], "", 80),
            text("Info", center, [0, 60], [800, 80], "Win the race to unlock the next level", 36),
            button("Next", center, [-200, -220], [340, 110], "NEXT"),
            button("Retry", center, [200, -220], [340, 110], "RETRY")]),
        {"name": "CoinBurst", "components": [{"type": "ParticleSystem", "playOnAwake": False}]},
    ]}


def scene():
    return {"nodes": [
        {"name": "Light", "rotation": [50, -30, 0],
         "components": [{"type": "Light", "intensity": 1}, {"type": "LightSettings"}]},
        {"name": "Main Camera", "position": [0, 4.5, -6.5], "rotation": [20, 0, 0],
         "components": [{"type": "Camera"}, {"type": "Animator", "controller": "animation/race_camera.json"},
                        {"type": "CameraControls", "player": "Runners/Player", "cameraSmoothing": 0.2}]},
        {"name": "GameManager",
         "components": [{"type": "GameManager", "mainCamera": "Main Camera", "allPlayersTransform": "Runners",
                         "lightAmount": 1.1,
                         "availableModels": [{"prefab": f"prefabs/models/{m}.json"} for m in MODELS]}]},
        prefab("course/sound_manager.json", "Sound Manager", [0, 0, 0]),
        *course(),
        runners(),
        hud(),
    ]}


if __name__ == "__main__":
    with open(OUT, "w") as f:
        f.write(compact(scene()))
