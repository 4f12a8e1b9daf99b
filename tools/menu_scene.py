#!/usr/bin/env python3
"""Writes the menu scene (assets/scenes/menu.json, build index 0) and the
animations of its windows (assets/animation/menu_slide.json and
menu_popup.json). Run from the repository root; the files it writes are
committed, so edit this and run it again rather than editing them by hand.

What the player sees: the chosen character on a round stage in one half of
the screen and the main window as a panel over the other half (title, PLAY,
CHARACTERS, settings, reset, privacy policy, quit), the gold in the top
right corner. A wide screen has the stage on the left and the panel on the
right; a tall one has the stage at the top and the panel below: the halves
are anchored so that they turn with a portrait screen, and the canvas scales
with the shorter side, so the panel's contents fit either way. CHARACTERS
slides the panel away and the roster slides in over the same half: the
seventeen characters on three shelves of a board, each with its lock and
price or its unlocked banner over its head, one button over each, a back
button, and the unlock button under the stage. The unlock dialog, the two
pop-ups, the reset question and its answer open over the stage's half and dim
everything behind them; the level list and the settings window open over
everything.

The 3D objects stand where the interface has room for them (PlaceInView):
the stage fills a frame in its half, each roster figure stands in its card
and the board and the shelves fill theirs, so they slide in and out with the
roster's window. The camera rig turns slowly (RotateCamera) with the light
and the roster, so the stage and the character on it are seen from a slowly
turning angle. Further objects of the scene go in `scene_nodes()`; the ad
controllers are placed there."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from character_models import FIGURE_FEET, FIGURE_TOP, KEYS, ROOT_HEIGHT  # noqa: E402
from course_assets import compact  # noqa: E402
from ui_nodes import dimming, ui  # noqa: E402
import ad_controllers  # noqa: E402
import level_list_window  # noqa: E402
import settings_window  # noqa: E402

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
RESET_DETAILS = "You go back to the tutorial.\nYour gold and characters stay."
LEVELS_RESET = "Your levels were reset.\nPLAY starts the tutorial."

# The camera, in the rig's frame.
FOV = 40
CAMERA = [0, 0.9, -5.4]
STAGE_DEPTH = 5.4  # how far ahead of the camera the stage stands
ROSTER_DEPTH = 8.0

# The chosen character on its stage, in the stage's own units: the disc is
# 0.3 thick under the figure's feet, and the figure is scaled 0.4.
STAGE_SCALE = 0.4
STAGE_BOTTOM = -0.3
FIGURE_ROOM = 2.4  # the disc, the figure and room for its hop, over the frame's height
FIGURE_BOX = ([580, 580], (0, 0))  # the frame in the stage's half: size and offset, reference pixels

# The roster: three shelves of six on a board in the middle of the panel's
# half, in reference pixels from the board's centre; narrow enough for the
# half of a 16:10 screen. The camera looks level, so the figures stand
# square to the view and their marks stay over their heads.
COLUMNS = 6
CELL = (140, 260)
ROSTER_ROWS = [230, -25, -280]  # cell centres
BOARD = ((860, 830), (0, 2.5))  # size and offset
TITLE_Y = 385
FEET_BELOW_CENTRE = 85  # from a cell's centre to the figure's feet
FIGURE_PX = 135  # a roster figure's height (its marks stand above it, in its card)
SHELF_PX = 18  # a shelf's thickness on screen
PANEL_HALF = [0.75, 0.5]  # the middle of the panel's half (in landscape terms: it turns)
STAGE_HALF = [0.25, 0.5]  # the middle of the stage's half
DIALOG_DROP = 40  # reference pixels below it: clear of the roster's back button and hint on a 10:16 screen


def cell(number):
    row, column = divmod(number, COLUMNS)
    return round(CELL[0] * (column + 0.5 - COLUMNS / 2), 1), ROSTER_ROWS[row]


# Nodes.

CENTRE = [0.5, 0.5]


def widget(name, kind, anchor, position, size, fields=None, children=None, active=True, anchor_max=None,
           turn=False):
    if turn:
        fields = dict(fields or {}, turnInPortrait=True)
    return ui(name, kind, position, size, fields, children, active, anchor, anchor_max)


def half(name, kind, first, fields=None, children=None):
    """A widget over the stage's half (`first`) or the panel's: the left or
    right half of a wide screen, the top or bottom one of a tall screen."""
    low, high = ([0, 0], [0.5, 1]) if first else ([0.5, 0], [1, 1])
    return widget(name, kind, low, (0, 0), [0, 0], fields, children, anchor_max=high, turn=True)


def in_panel_half(name, kind, position, size, fields=None, children=None):
    """A widget placed from the middle of the panel's half, keeping its shape."""
    return widget(name, kind, PANEL_HALF, position, size, fields, children, turn=True)


def frame(name, position, size):
    """An invisible widget that a 3D object fills."""
    return in_panel_half(name, "Widget", position, size, {"raycastTarget": False})


def safe(children):
    return ui("Safe", "SafeArea", (0, 0), [0, 0], None, children)


def text(name, value, size, font, position=(0, 0), anchor=CENTRE, bold=True, colour=(1, 1, 1, 1)):
    return widget(name, "Text", anchor, position, size,
                  {"text": value, "fontSize": font, "bold": bold, "color": list(colour)})


def button(name, position, size, label, operation, colour, font=44, anchor=CENTRE, submit=False, active=True,
           target="Menu", back=False, children=None):
    """A button calling `operation` of MainMenu, or a "Type.Operation" on `target`.
    `submit`: its window's focus starts on it; `back`: the back key presses it."""
    fields = {"normalColor": colour, "pressedColor": [c * 0.8 for c in colour[:3]] + [colour[3]],
              "onClick": [{"target": target,
                           "operation": operation if "." in operation else "MainMenu." + operation}]}
    if submit:
        fields["submitOnEnter"] = True
    if back:
        fields["pressOnBack"] = True
    label_node = text("Label", label, size, font) if children is None else None
    return widget(name, "Button", anchor, position, size, fields, children or [label_node], active=active)


BLUE = [0.15, 0.55, 0.95, 1]
ORANGE = [0.97, 0.55, 0.18, 1]
GREEN = [0.2, 0.72, 0.38, 1]
GREY = [0.42, 0.46, 0.55, 1]
GOLD = [0.98, 0.76, 0.2, 1]
PANEL = [0.07, 0.09, 0.16, 1]


def main_window():
    # A panel over the panel's half, which hides the roster while it is in.
    panel = half("Panel", "Image", False, {"color": PANEL}, [
        text("Title", "Vaultline", [900, 170], 130, (0, 330)),
        text("Tagline", "Race on foot. Beat the rivals. Earn gold.", [900, 60], 34, (0, 225), bold=False,
             colour=(0.75, 0.8, 0.9, 1)),
        # PLAY says which level it starts (the menu writes the level's line).
        button("Play", (0, 75), [520, 150], "PLAY", "LoadLevel", BLUE, submit=True, children=[
            text("Label", "PLAY", [520, 90], 64, (0, 18)),
            text("Level", "", [520, 40], 30, (0, -42), colour=(0.85, 0.92, 1, 1))]),
        button("Characters", (-132, -95), [254, 110], "CHARACTERS", "EnableCharacterSelectionWindow", ORANGE, 32),
        button("Levels", (132, -95), [254, 110], "LEVELS", "LevelList.OpenLevels", GREEN, 32, target="Canvas"),
        button("Settings", (-132, -235), [254, 90], "SETTINGS", "SettingsMenu.OpenSettings", GREY, 28,
               target="Canvas"),
        button("Reset", (132, -235), [254, 90], "RESET LEVELS", "AskToResetLevels", GREY, 28),
        button("Privacy", (-132, -340), [254, 90], "PRIVACY POLICY", "PP", GREY, 28),
        button("Quit", (132, -340), [254, 90], "QUIT", "QuitGame", GREY, 28),
    ])
    window = widget("Main Window", "Widget", [0, 0], (0, 0), [0, 0], {"raycastTarget": False}, [panel],
                    anchor_max=[1, 1])
    window["components"].append({"type": "Animator", "controller": SLIDE})
    return window


def character_buttons():
    buttons = []
    for number, handler in enumerate(HANDLERS):
        x, y = cell(number)
        card = in_panel_half(KEYS[number], "Button", (x, y), [CELL[0] - 8, CELL[1] - 10], {
            "normalColor": [1, 1, 1, 0.08], "pressedColor": [1, 1, 1, 0.25],
            "onClick": [{"target": "Menu", "operation": "MainMenu." + handler}]}, [
            # Where the figure stands: its feet on the lower edge.
            widget("Figure", "Widget", CENTRE, (0, -FEET_BELOW_CENTRE + FIGURE_PX / 2), [CELL[0] - 20, FIGURE_PX],
                   {"raycastTarget": False}),
            widget("Name", "Image", CENTRE, (0, -FEET_BELOW_CENTRE - 22), [CELL[0] - 16, 34],
                   {"color": [0.05, 0.07, 0.12, 0.7], "cornerRadius": 17, "raycastTarget": False},
                   [text("Text", NAMES[number], [CELL[0] - 16, 34], 22)])])
        buttons.append(card)
    return buttons


def selection_window():
    stage_side = half("Stage Side", "Widget", True, {"raycastTarget": False}, [safe([
        button("Back", (120, -50), [220, 90], "BACK", "GoBackToMainMenu", GREY, 36, anchor=[0, 1], back=True),
        # On a pill of its own, not on the sky.
        widget("Hint", "Image", [0.5, 1], (0, -145), [520, 60],
               {"color": [0.07, 0.09, 0.16, 0.8], "cornerRadius": 30, "raycastTarget": False},
               [text("Text", "Tap a runner to try it on", [500, 50], 32, bold=False)]),
        button("Unlock", (0, 70), [380, 110], "UNLOCK", "ToggleAcknowledgement", GOLD, 48, anchor=[0.5, 0],
               active=False),
    ])])
    shelves = [frame(f"Shelf {row + 1}", (0, y - FEET_BELOW_CENTRE - SHELF_PX / 2), [COLUMNS * CELL[0], SHELF_PX])
               for row, y in enumerate(ROSTER_ROWS)]
    children = [
        frame("Board", BOARD[1], list(BOARD[0])),
        *shelves,
        in_panel_half("Title", "Text", (0, TITLE_Y), [820, 70],
                      {"text": "CHOOSE YOUR RUNNER", "fontSize": 46, "bold": True, "color": [1, 1, 1, 1]}),
        *character_buttons(),
        stage_side,
    ]
    window = widget("Character Selection", "Widget", [0, 0], (SLID_AWAY, 0), [0, 0], {"raycastTarget": False},
                    children, anchor_max=[1, 1])
    window["components"].append({"type": "Animator", "controller": SLIDE})
    return window


def stage_frame():
    """Where the chosen character stands: its half of the screen, which does
    not slide with the windows."""
    size, offset = FIGURE_BOX
    return half("Stage Frame", "Widget", True, {"raycastTarget": False},
                [widget("Figure Box", "Widget", CENTRE, offset, size, {"raycastTarget": False})])


def popup(name, size, children):
    """A dialog or pop-up: it dims the whole menu behind it and stands about
    the middle of the stage's half, clear of the main window's and the roster's
    texts on a wide screen and a tall one (over the character it is about)."""
    node = dimming(name, STAGE_HALF, (0, -DIALOG_DROP), size, PANEL, 28, children, active=False,
                   fields={"turnInPortrait": True})
    node["components"].append({"type": "Animator", "controller": POPUP})
    return node


def answer(name, x, y, label, operation, colour, safe=False):
    """A dialog's answer; the safe one takes the focus first and the back key."""
    return button(name, (x, y), [300, 110], label, operation, colour, 48, submit=safe, back=safe)


def ok(operation):
    return button("Close", (0, -115), [300, 100], "OK", operation, BLUE, 44, submit=True, back=True)


def dialogs():
    return [
        popup("Unlock Dialog", [760, 500], [
            text("Question", "", [700, 100], 56, (0, 150)),
            # The price and the gold, and before YES whether it is enough.
            text("Details", "", [700, 120], 34, (0, 40), bold=False, colour=(0.85, 0.88, 0.95, 1)),
            answer("Confirm", -170, -140, "YES", "Unlock", GREEN),
            answer("Cancel", 170, -140, "NO", "ToggleAcknowledgement", GREY, safe=True)]),
        popup("Gold Short", [720, 400], [
            text("Text", GOLD_SHORT, [680, 160], 44, (0, 70)), ok("PopUpClose")]),
        unlocked_popup(),
        popup("Reset Dialog", [760, 460], [
            text("Question", "Reset your levels?", [700, 100], 56, (0, 130)),
            text("Details", RESET_DETAILS, [700, 100], 34, (0, 30), bold=False, colour=(0.85, 0.88, 0.95, 1)),
            answer("Confirm", -170, -120, "YES", "ConfirmResetLevels", ORANGE),
            answer("Cancel", 170, -120, "NO", "CancelResetLevels", GREY, safe=True)]),
        popup("Levels Reset", [720, 400], [
            text("Text", LEVELS_RESET, [680, 160], 44, (0, 70)), ok("CloseLevelsResetMessage")]),
    ]


def unlocked_popup():
    # The fanfare sounds as it shows; its source stands outside, so the
    # pop-up closing does not cut it short.
    node = popup("Unlocked", [720, 400], [
        text("Text", "", [680, 160], 44, (0, 70)), ok("PopUpClose")])
    node["components"].append({"type": "UnlockFanfare", "fanfare": "Unlock Fanfare"})
    return node


def fanfare():
    return {"name": "Unlock Fanfare",
            "components": [{"type": "AudioSource", "clip": "sounds/unlock_fanfare.ogg", "volume": 0.9}]}


def coin_counter():
    # One pill over both windows: lighter than the main window's panel, so it
    # reads as the same pill there as over the roster's sky.
    return safe([widget("Coins", "Image", [1, 1], (-125, -45), [250, 90],
                        {"color": [0.2, 0.25, 0.4, 0.92], "cornerRadius": 45}, [
                            widget("Coin", "Image", CENTRE, (-78, 0), [58, 58], {"color": GOLD, "cornerRadius": 29}),
                            text("Amount", "0", [150, 70], 44, (30, 0))])])


def canvas():
    return {"name": "Canvas", "layer": "UI",
            # Above the roster's marks, so the main window hides them too. The
            # settings' controller sits on the root, before the windows.
            "components": [{"type": "Canvas", "sortOrder": 1, "matchShorterSide": True},
                           settings_window.controller("Canvas/"), level_list_window.controller("Canvas/")],
            "children": [stage_frame(), main_window(), selection_window(), coin_counter(), *dialogs(),
                         *level_list_window.nodes("Canvas", POPUP), *settings_window.nodes("Canvas", POPUP)]}


def box(name, centre, size, colour, mesh="rounded_box", components=()):
    return {"name": name, "position": centre, "scale": size,
            "components": [{"type": "MeshRenderer", "mesh": mesh, "color": colour}, *components]}


def placed(widget_path, depth, **fields):
    return dict({"type": "PlaceInView", "widget": "Canvas/" + widget_path, "depth": depth}, **fields)


def roster():
    """The seventeen presenters on three shelves in front of a board, in the
    rig's frame so that they keep facing the camera as it turns; each stands
    where its card is."""
    selection = "Character Selection/"
    front = [0, 0, -0.5]  # a unit box's face towards the camera: it fills the frame
    board_front = ROSTER_DEPTH + 1.05
    children = [box("Board", [0, 0, board_front], [1, 1, 0.3], [0.2, 0.26, 0.42, 1],
                    components=[placed(selection + "Board", board_front, modelPoint=front, fitWidth=1,
                                       fitHeight=1)])]
    for row in range(len(ROSTER_ROWS)):
        # The shelf's front edge under the feet, its top reaching back behind them.
        children.append(box(f"Shelf {row + 1}", [0, 0, ROSTER_DEPTH - 0.2], [1, 1, 0.6], [0.32, 0.4, 0.62, 1],
                            components=[placed(f"{selection}Shelf {row + 1}", ROSTER_DEPTH - 0.2, modelPoint=front,
                                               fitWidth=1, fitHeight=1)]))
    for key in KEYS:
        children.append({"prefab": f"prefabs/models/{key}.json", "name": key, "position": [0, 0, ROSTER_DEPTH],
                         "rotation": [0, 180, 0], "components": [
                             placed(f"{selection}{key}/Figure", ROSTER_DEPTH, widgetPoint=[0.5, 0],
                                    modelPoint=[0, FIGURE_FEET, 0], fitHeight=FIGURE_TOP - FIGURE_FEET)]})
    return {"name": "Roster", "children": children}


def camera_rig():
    return {"name": "Menu Camera", "components": [{"type": "RotateCamera"}], "children": [
        {"name": "Main Camera", "tag": "MainCamera", "position": CAMERA,
         "components": [{"type": "Camera", "fieldOfView": FOV}]},
        {"name": "Directional Light", "rotation": [45, -35, 0],
         "components": [{"type": "Light", "intensity": 1.1}]},
        roster(),
    ]}


def stage():
    """The disc and the chosen character on it, filling their frame; after the
    camera rig in the scene, so it is placed once the camera has turned."""
    # The menu replaces the placeholder with the chosen character at start;
    # a copy is made at the template's own place, scaled by the spawn point.
    spawn = {"name": "Spawn Location", "position": [0, round(-(ROOT_HEIGHT + FIGURE_FEET) * STAGE_SCALE, 4), 0],
             "rotation": [0, 180, 0], "scale": [STAGE_SCALE] * 3,
             "children": [{"prefab": "prefabs/models/Repairer.json", "name": "Repairer"}]}
    return {"name": "Stage", "position": [0, 0, STAGE_DEPTH], "components": [
        placed("Stage Frame/Figure Box", STAGE_DEPTH, widgetPoint=[0.5, 0], modelPoint=[0, STAGE_BOTTOM, 0],
               fitHeight=FIGURE_ROOM)], "children": [
        box("Disc", [0, -0.15, 0], [1.7, 0.15, 1.7], [0.35, 0.55, 0.95, 1], mesh="cylinder"), spawn]}


def menu():
    templates = [{"prefab": f"prefabs/models/{key}.json"} for key in KEYS]
    return {"name": "Menu", "components": [{
        "type": "MainMenu",
        "spawnLocation": "Stage/Spawn Location",
        "modelsToSpawn": templates,
        "CharacterSelectionWindow": "Canvas/Character Selection",
        "mainMenuWindow": "Canvas/Main Window",
        "unlockButton": "Canvas/Character Selection/Stage Side/Safe/Unlock",
        "allModels": [f"Menu Camera/Roster/{key}" for key in KEYS],
        "acknowledgementAnimator": "Canvas/Unlock Dialog",
        "acknowledgementWindow": "Canvas/Unlock Dialog",
        "popUpMessage": "Canvas/Gold Short",
        "popUpMessageText": "Canvas/Gold Short/Text",
        "popUpMessage2": "Canvas/Unlocked",
        "popUpMessage2Text": "Canvas/Unlocked/Text",
        "coinInfo": "Canvas/Safe/Coins/Amount",
        "unlockInfo": "Canvas/Unlock Dialog/Question",
        "unlockDetails": "Canvas/Unlock Dialog/Details",
        "playLevelInfo": "Canvas/Main Window/Panel/Play/Level",
        "resetDialog": "Canvas/Reset Dialog",
        "levelsResetMessage": "Canvas/Levels Reset",
    }]}


def scene_nodes():
    return [
        camera_rig(),
        # The menu plays no race music: its source holds no clip, so the
        # menu neither reads nor (in a browser) fetches one.
        {"prefab": "prefabs/course/sound_manager.json", "name": "Sound Manager",
         "overrides": {"Race Music": {"AudioSource": {"clip": ""}}}},
        fanfare(),
        dict(ad_controllers.PLACEMENT),
        stage(),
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
