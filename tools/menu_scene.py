#!/usr/bin/env python3
"""Writes the menu scene (assets/scenes/menu.json, build index 0) and the
animations of its windows (assets/animation/menu_slide.json and
menu_popup.json). Run from the repository root; the files it writes are
committed, so edit this and run it again rather than editing them by hand.

What the player sees: the chosen character on a round stage at the left, the
main window as a panel on the right (title, PLAY, CHARACTERS, reset, privacy
policy, quit) and the gold at the top right. CHARACTERS slides the panel away
and uncovers the roster behind it: the seventeen characters on three shelves,
each with its lock and price or its unlocked banner over its head, and the
character selection window slides in with one button over each character, a
back button and the unlock button under the stage. The unlock dialog and the
two pop-ups open over everything.

The camera rig turns slowly about the stage's axis (RotateCamera); the roster
and the light turn with it, so the roster stays where its buttons are and only
the stage and the character on it are seen from a slowly turning angle.

The menu's canvas scales with the screen's height, so a reference pixel is the
same fraction of the view whatever the width: the roster's buttons are placed
in reference pixels and the characters where the camera sees those pixels.
Further objects of the scene go in `scene_nodes()`; the ad controllers are placed there."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from character_models import FIGURE_FEET, FIGURE_TOP, KEYS, ROOT_HEIGHT  # noqa: E402
from course_assets import compact  # noqa: E402
from ui_nodes import ui  # noqa: E402
import ad_controllers  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENE = os.path.join(ROOT, "assets", "scenes", "menu.json")
ANIMATION = os.path.join(ROOT, "assets", "animation")

SLIDE = "animation/menu_slide.json"
POPUP = "animation/menu_popup.json"
SLID_AWAY = 3000  # reference pixels to the right: off any screen

# Browse handler of each character button, by character number.
HANDLERS = ["ChangeToAmazon", "ChangeToBaseball", "ChangeToBioHaz", "ChangeToBoxer", "ChangeToClown",
            "ChangeToFlatyBoss", "ChangeToFootballer", "ChangeToGoalKeeper", "ChangeToHero", "ChangeToHockey",
            "ChangeToKarate", "ChangeToRepairer", "ChangeToRoller", "ChangeToSkater", "ChangeToSkier",
            "ChangeToTennis", "ChangeToVolleyBall"]
NAMES = ["Amazon", "Baseball", "BioHazard", "Boxer", "Clown", "Flaty Boss", "Footballer", "Goalkeeper", "Hero",
         "Hockey", "Karate", "Repairer", "Roller", "Skater", "Skier", "Tennis", "Volleyball"]
GOLD_SHORT = "Not enough gold yet!\nWin races to earn more."

# The camera, in the rig's frame (the rig stands on the stage's axis).
FOV = 40
PITCH = 0  # degrees down: level, so a figure stands square to the view
HALF_HEIGHT = 540  # reference pixels from the centre to the top of the screen
TAN = math.tan(math.radians(FOV / 2))

# The chosen character: on the stage's axis, centred at the left of the view.
STAGE_SCALE = 0.4
STAGE_TOP = 0.0
STAGE_CENTRE_PX = (-480, -40)
STAGE_DEPTH = 5.4

# The roster: three shelves of six in the right half of the view, narrow
# enough for 16:10 screens.
ROSTER_LEFT, ROSTER_RIGHT = 30, 850
ROSTER_ROWS = [270, -30, -330]  # cell centres, reference pixels
COLUMNS = 6
CELL = ((ROSTER_RIGHT - ROSTER_LEFT) / COLUMNS, 300)
ROSTER_DEPTH = 8.0
FIGURE_PX = 150  # a roster figure's height on screen
FEET_BELOW_CENTRE = 80  # from a cell's centre to the figure's feet


def rotate_x(p, degrees):
    t = math.radians(degrees)
    x, y, z = p
    return (x, y * math.cos(t) - z * math.sin(t), y * math.sin(t) + z * math.cos(t))


def in_view(px, py, depth):
    """The camera-frame point that shows at (px, py) reference pixels from the
    screen's centre, `depth` ahead."""
    return (px / HALF_HEIGHT * TAN * depth, py / HALF_HEIGHT * TAN * depth, depth)


def world_span(px, depth):
    return round(px / HALF_HEIGHT * TAN * depth, 4)


def stage_centre():
    """The chosen character's middle, on the stage's axis."""
    return (0.0, STAGE_TOP + STAGE_SCALE * ((FIGURE_FEET + FIGURE_TOP) / 2 - FIGURE_FEET), 0.0)


def camera_position():
    # The stage's centre shows at STAGE_CENTRE_PX: the camera sits that far back.
    offset = rotate_x(in_view(*STAGE_CENTRE_PX, STAGE_DEPTH), PITCH)
    return tuple(round(a - b, 4) for a, b in zip(stage_centre(), offset))


def rig_point(px, py, depth):
    """A point of the rig's frame that the camera shows at (px, py)."""
    c = camera_position()
    p = rotate_x(in_view(px, py, depth), PITCH)
    return [round(a + b, 4) for a, b in zip(c, p)]


def cell(number):
    row, column = divmod(number, COLUMNS)
    x = ROSTER_LEFT + CELL[0] * (column + 0.5)
    return round(x, 1), ROSTER_ROWS[row]


# Nodes.

def widget(name, kind, anchor, position, size, fields=None, children=None, active=True, anchor_max=None):
    return ui(name, kind, position, size, fields, children, active, anchor, anchor_max)


CENTRE = [0.5, 0.5]


def text(name, value, size, font, position=(0, 0), anchor=CENTRE, bold=True, colour=(1, 1, 1, 1)):
    return widget(name, "Text", anchor, position, size,
              {"text": value, "fontSize": font, "bold": bold, "color": list(colour)})


def button(name, position, size, label, operation, colour, font=44, anchor=CENTRE, submit=False, active=True):
    fields = {"normalColor": colour, "pressedColor": [c * 0.8 for c in colour[:3]] + [colour[3]],
              "onClick": [{"target": "Menu", "operation": "MainMenu." + operation}]}
    if submit:
        fields["submitOnEnter"] = True
    return widget(name, "Button", anchor, position, size, fields, [text("Label", label, size, font)], active=active)


BLUE = [0.15, 0.55, 0.95, 1]
ORANGE = [0.97, 0.55, 0.18, 1]
GREEN = [0.2, 0.72, 0.38, 1]
GREY = [0.42, 0.46, 0.55, 1]
GOLD = [0.98, 0.76, 0.2, 1]
PANEL = [0.07, 0.09, 0.16, 1]


def main_window():
    # A panel over the right half, which hides the roster while it is in.
    panel = widget("Panel", "Image", [0.5, 0], (0, 0), [0, 0], {"color": PANEL}, [
        text("Title", "Vaultline", [900, 170], 130, (0, 330)),
        text("Tagline", "Race on foot. Beat the rivals. Earn gold.", [900, 60], 34, (0, 225), bold=False,
             colour=(0.75, 0.8, 0.9, 1)),
        button("Play", (0, 70), [520, 150], "PLAY", "LoadLevel", BLUE, 64, submit=True),
        button("Characters", (0, -105), [520, 110], "CHARACTERS", "EnableCharacterSelectionWindow", ORANGE, 44),
        button("Reset", (-265, -275), [250, 90], "RESET LEVELS", "ResertLevelProgression", GREY, 28),
        button("Privacy", (0, -275), [250, 90], "PRIVACY POLICY", "PP", GREY, 28),
        button("Quit", (265, -275), [250, 90], "QUIT", "QuitGame", GREY, 28),
    ], anchor_max=[1, 1])
    window = widget("Main Window", "Widget", [0, 0], (0, 0), [0, 0], {"raycastTarget": False}, [panel],
                anchor_max=[1, 1])
    window["components"].append({"type": "Animator", "controller": SLIDE})
    return window


def character_buttons():
    buttons = []
    for number, handler in enumerate(HANDLERS):
        x, y = cell(number)
        card = widget(KEYS[number], "Button", CENTRE, (x, y), [CELL[0] - 8, CELL[1] - 10], {
            "normalColor": [1, 1, 1, 0.08], "pressedColor": [1, 1, 1, 0.25],
            "onClick": [{"target": "Menu", "operation": "MainMenu." + handler}]},
            [widget("Name", "Image", CENTRE, (0, -FEET_BELOW_CENTRE - 26), [CELL[0] - 16, 34],
                {"color": [0.05, 0.07, 0.12, 0.7], "cornerRadius": 17, "raycastTarget": False},
                [text("Text", NAMES[number], [CELL[0] - 16, 34], 24)])])
        buttons.append(card)
    return buttons


def selection_window():
    x_mid = (ROSTER_LEFT + ROSTER_RIGHT) / 2
    children = [
        text("Title", "CHOOSE YOUR RUNNER", [820, 70], 46, (x_mid, 475)),
        text("Hint", "Tap a runner to try it on", [700, 50], 34, (STAGE_CENTRE_PX[0], 450),
             colour=(0.1, 0.14, 0.25, 1)),
        *character_buttons(),
        button("Back", (130, -70), [220, 90], "BACK", "GoBackToMainMenu", GREY, 36, anchor=[0, 1]),
        button("Unlock", (STAGE_CENTRE_PX[0], -420), [380, 110], "UNLOCK", "ToggleAcknowledgement", GOLD, 48,
               active=False),
    ]
    window = widget("Character Selection", "Widget", [0, 0], (SLID_AWAY, 0), [0, 0], {"raycastTarget": False},
                children, anchor_max=[1, 1])
    window["components"].append({"type": "Animator", "controller": SLIDE})
    return window


def popup(name, size, children):
    node = widget(name, "Image", CENTRE, (0, 0), size, {"color": PANEL, "cornerRadius": 28}, children, active=False)
    node["components"].append({"type": "Animator", "controller": POPUP})
    return node


def dialogs():
    return [
        popup("Unlock Dialog", [820, 440], [
            text("Question", "", [760, 120], 56, (0, 90)),
            button("Confirm", (-180, -110), [320, 110], "YES", "Unlock", GREEN, 48),
            button("Cancel", (180, -110), [320, 110], "NO", "ToggleAcknowledgement", GREY, 48)]),
        popup("Gold Short", [820, 400], [
            text("Text", GOLD_SHORT, [760, 160], 44, (0, 70)),
            button("Close", (0, -115), [300, 100], "OK", "PopUpClose", BLUE, 44)]),
        popup("Unlocked", [820, 400], [
            text("Text", "", [760, 160], 44, (0, 70)),
            button("Close", (0, -115), [300, 100], "OK", "PopUpClose", BLUE, 44)]),
    ]


def coin_counter():
    return widget("Coins", "Image", [1, 1], (-150, -62), [250, 80], {"color": [0.07, 0.09, 0.16, 0.85], "cornerRadius": 40}, [
        widget("Coin", "Image", CENTRE, (-82, 0), [56, 56], {"color": GOLD, "cornerRadius": 28}),
        text("Amount", "0", [150, 70], 44, (30, 0))])


def canvas():
    return {"name": "Canvas", "layer": "UI",
            # Above the roster's marks, so the main window hides them too.
            "components": [{"type": "Canvas", "sortOrder": 1, "matchWidthOrHeight": 1}],
            "children": [main_window(), selection_window(), coin_counter(), *dialogs()]}


def box(name, centre, size, colour, mesh="rounded_box"):
    return {"name": name, "position": centre, "scale": size,
            "components": [{"type": "MeshRenderer", "mesh": mesh, "color": colour}]}


def roster():
    """The seventeen presenters on three shelves in front of a board, in the
    rig's frame so that they stay in front of the camera as it turns."""
    scale = FIGURE_PX / HALF_HEIGHT * TAN * ROSTER_DEPTH / (FIGURE_TOP - FIGURE_FEET)
    children = []
    x_mid = (ROSTER_LEFT + ROSTER_RIGHT) / 2
    board_depth = ROSTER_DEPTH + 1.2
    top, bottom = ROSTER_ROWS[0] + CELL[1] / 2 + 10, ROSTER_ROWS[-1] - CELL[1] / 2 - 10
    board_centre = rig_point(x_mid, (top + bottom) / 2, board_depth)
    children.append(box("Board", board_centre, [world_span(ROSTER_RIGHT - ROSTER_LEFT + 40, board_depth),
                                                world_span(top - bottom, board_depth), 0.3],
                        [0.2, 0.26, 0.42, 1]))
    for row, y in enumerate(ROSTER_ROWS):
        feet = y - FEET_BELOW_CENTRE
        shelf = rig_point(x_mid, feet, ROSTER_DEPTH + 0.1)
        shelf[1] = round(shelf[1] - 0.05, 4)
        children.append(box(f"Shelf {row + 1}", shelf,
                            [world_span(ROSTER_RIGHT - ROSTER_LEFT, ROSTER_DEPTH), 0.1, 0.6], [0.32, 0.4, 0.62, 1]))
    for number, key in enumerate(KEYS):
        x, y = cell(number)
        feet = rig_point(x, y - FEET_BELOW_CENTRE, ROSTER_DEPTH)
        root = [feet[0], round(feet[1] - FIGURE_FEET * scale, 4), feet[2]]
        children.append({"prefab": f"prefabs/models/{key}.json", "name": key, "position": root,
                         "rotation": [0, 180, 0], "scale": [round(scale, 4)] * 3})
    return {"name": "Roster", "children": children}


def camera_rig():
    return {"name": "Menu Camera", "components": [{"type": "RotateCamera"}], "children": [
        {"name": "Main Camera", "tag": "MainCamera", "position": list(camera_position()),
         "rotation": [PITCH, 0, 0], "components": [{"type": "Camera", "fieldOfView": FOV}]},
        {"name": "Directional Light", "rotation": [45, -35, 0],
         "components": [{"type": "Light", "intensity": 1.1}]},
        roster(),
    ]}


def menu():
    templates = [{"prefab": f"prefabs/models/{key}.json"} for key in KEYS]
    return {"name": "Menu", "components": [{
        "type": "MainMenu",
        "spawnLocation": "Spawn Location",
        "modelsToSpawn": templates,
        "CharacterSelectionWindow": "Canvas/Character Selection",
        "mainMenuWindow": "Canvas/Main Window",
        "unlockButton": "Canvas/Character Selection/Unlock",
        "allModels": [f"Menu Camera/Roster/{key}" for key in KEYS],
        "acknowledgementAnimator": "Canvas/Unlock Dialog",
        "acknowledgementWindow": "Canvas/Unlock Dialog",
        "popUpMessage": "Canvas/Gold Short",
        "popUpMessageText": "Canvas/Gold Short/Text",
        "popUpMessage2": "Canvas/Unlocked",
        "popUpMessage2Text": "Canvas/Unlocked/Text",
        "coinInfo": "Canvas/Coins/Amount",
        "unlockInfo": "Canvas/Unlock Dialog/Question",
    }]}


def scene_nodes():
    return [
        camera_rig(),
        {"prefab": "prefabs/course/sound_manager.json", "name": "Sound Manager"},
        dict(ad_controllers.PLACEMENT),
        box("Stage", [0, STAGE_TOP - 0.15, 0], [1.7, 0.15, 1.7], [0.35, 0.55, 0.95, 1], mesh="cylinder"),
        # The menu replaces the placeholder with the chosen character at start;
        # a copy is made at the template's own place, scaled by the spawn point.
        {"name": "Spawn Location", "position": [0, round(STAGE_TOP - (ROOT_HEIGHT + FIGURE_FEET) * STAGE_SCALE, 4), 0],
         "rotation": [0, 180, 0], "scale": [STAGE_SCALE] * 3,
         "children": [{"prefab": "prefabs/models/Repairer.json", "name": "Repairer"}]},
        menu(),
        canvas(),
    ]


# Window animations.

def state(name, length=None, keys=None, prop="localPosition"):
    s = {"name": name}
    if keys:
        s["clip"] = {"length": length, "curves": [{"path": "", "property": prop,
                                                   "keys": [{"t": t, "v": v} for t, v in keys]}]}
    return s


def triggered(*names):
    return [{"from": "Any", "to": n, "conditions": [{"trigger": n}]} for n in names]


def slide():
    # The two main windows slide in from the right and out to the right.
    away, home = [SLID_AWAY, 0, 0], [0, 0, 0]
    return {"defaultState": "Idle", "states": [
        state("Idle"),
        state("MoveIn", 0.35, [(0, away), (0.2, [180, 0, 0]), (0.35, home)]),
        state("MoveOut", 0.35, [(0, home), (0.15, [300, 0, 0]), (0.35, away)]),
    ], "transitions": triggered("MoveIn", "MoveOut")}


def pop():
    # Dialogs and pop-ups grow in with a little overshoot and shrink out.
    return {"defaultState": "Shown", "states": [
        state("Shown"),
        state("In", 0.25, [(0, [0.5, 0.5, 1]), (0.16, [1.06, 1.06, 1]), (0.25, [1, 1, 1])], "localScale"),
        state("Out", 0.2, [(0, [1, 1, 1]), (0.2, [0, 0, 1])], "localScale"),
    ], "transitions": triggered("In", "Out")}


def main():
    with open(SCENE, "w") as f:
        f.write(compact({"nodes": scene_nodes()}))
    for name, machine in (("menu_slide.json", slide()), ("menu_popup.json", pop())):
        with open(os.path.join(ANIMATION, name), "w") as f:
            f.write(compact(machine))


if __name__ == "__main__":
    main()
