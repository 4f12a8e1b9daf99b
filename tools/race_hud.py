#!/usr/bin/env python3
"""Writes assets/prefabs/hud/race_hud.json: the race scene's interface (the
joystick's area, the pre-race panel with the start control and the hand hint,
the first race's steering hint,
the top bar with the level, the progress and the place, the standings, the
tutorial prompt, the pause menu, the leave-race pop-up, the results window,
the coin burst that flies to the coin counter and the settings window). Every
race scene places it as its "HUD". Children are drawn and hit in order, later
ones on top, so the joystick's area comes first and every control lies above
it.

One layout for wide and tall screens: the canvas scales with the screen's
shorter side (1080 reference pixels across a portrait screen, 1080 down a
landscape one), everything at the edges sits in a safe area clear of the
edges and of a long phone's notch, and the middle of the screen, where the
camera shows the player's runner and the course ahead of it, is left free:
the start control and the tutorial's prompt sit at the bottom, the bars at
the top, and every text sits on a panel of its own rather than on the sky.

Run from the repository root after changing it (then tools/proving_ground.py);
the prefab it writes is committed."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course_assets import compact  # noqa: E402
from ui_nodes import dimming, ui  # noqa: E402
import settings_window  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "prefabs", "hud", "race_hud.json")
PROMPT_ANIMATION = os.path.join(ROOT, "assets", "animation", "hud_prompt.json")
PROMPT_HEIGHT = 0.13  # of the screen's height, from the bottom edge to the prompt's centre
PROMPT_AWAY = 600  # reference pixels down: off the bottom of the tallest phone

CENTRE, TOP, BOTTOM = [0.5, 0.5], [0.5, 1], [0.5, 0]
PANEL = [0.07, 0.09, 0.16, 0.85]
BLUE = [0.15, 0.55, 0.95, 1]
GOLD = [0.98, 0.76, 0.2, 1]
GREY = [0.42, 0.46, 0.55, 1]
WHITE = [1, 1, 1, 1]
BAR_HEIGHT = 100  # the top bar's panels
ROW_HEIGHT, ROW_GAP = 44, 6  # the standings' rows


def widget(name, kind, anchor, position, size, fields=None, children=None, active=True, anchor_max=None,
           pivot=None):
    fields = dict(fields or {})
    if pivot:
        fields["pivot"] = pivot
    return ui(name, kind, position, size, fields, children, active, anchor, anchor_max)


def stretched(name, kind="Widget", fields=None, children=None, active=True):
    return widget(name, kind, [0, 0], (0, 0), [0, 0], dict({"raycastTarget": False}, **(fields or {})),
                  children, active, anchor_max=[1, 1])


def safe(name, children, fields=None):
    return ui(name, "SafeArea", (0, 0), [0, 0], fields, children)


def text(name, anchor, position, size, value, font=40, bold=True, colour=WHITE, alignment=1):
    return widget(name, "Text", anchor, position, size,
                  {"text": value, "fontSize": font, "bold": bold, "color": colour, "alignment": alignment})


def panel(name, anchor, position, size, children, pivot=None, colour=PANEL, radius=24, active=True):
    return widget(name, "Image", anchor, position, size, {"color": colour, "cornerRadius": radius}, children,
                  active, pivot=pivot)


def button(name, target, position, size, label, operation, colour=BLUE, font=44, submit=False, anchor=CENTRE):
    fields = {"normalColor": colour, "pressedColor": [c * 0.8 for c in colour[:3]] + [colour[3]],
              "onClick": [{"target": target, "operation": operation}]}
    if submit:
        fields["submitOnEnter"] = True
    return widget(name, "Button", anchor, position, size, fields,
                  [text("Label", CENTRE, (0, 0), size, label, font)])


def ui_manager():
    return {"type": "UIManager",
            "endGameWindow": "./EndWindow", "nextButton": "./EndWindow/Next", "retryButton": "./EndWindow/Retry",
            "infoTextWindow": "./EndWindow/Info", "handUI": "./PreRace/Safe/Hand",
            "gameStartButton": "./PreRace/Safe/StartButton", "shopButton": "./PreRace/Safe/ShopButton",
            "joystick": "./Joystick", "playerPos": "./Top/InRace/Place/Text",
            "endPlayerPosition": "./EndWindow/Place", "gameRunning": "./Top/InRace", "pauseMenu": "./PauseMenu",
            "popUpText": "./PopUp/Text", "popUpMessageWindow": "./PopUp", "levelInfo": "./Top/InRace/Level/Digits",
            "coinInfo": "./Top/CoinCounter/Coins", "coinCounter": "./Top/CoinCounter",
            "coinExplosion": "./EndWindow/CoinBurst", "coinExplosionSettings": "./EndWindow/CoinBurst"}


def pre_race():
    # The start control at the bottom, below the runner; the hand beside it
    # points at it. The shop control has no shop to open yet: it stays hidden.
    node = stretched("PreRace", children=[safe("Safe", [
        button("StartButton", "./PreRace", (0, 120), [540, 130], "TAP TO START", "UIManager.StartGamePressed",
               submit=True, anchor=BOTTOM),
        widget("Hand", "Image", BOTTOM, (340, 80), [130, 130],
               {"sprite": "textures/hud_hand.png", "raycastTarget": False}),
        widget("ShopButton", "Image", [1, 0], (-120, 120), [160, 100], {"color": GOLD}, active=False),
    ])])
    node["components"] += [{"type": "Animator", "controller": "animation/hud_window.json"}, ui_manager()]
    return node


def steering_hint():
    # The first race's hint, over the pre-race panel, high in the sky above
    # the runner and below the top bar; it stays after the start until the
    # player first steers.
    # At the top right below the coins, clear of the standings and of the
    # runner on tall and wide screens alike.
    node = panel("SteeringHint", [1, 1], (-40, -180), [520, 170], [
        text("Title", CENTRE, (0, 48), [500, 50], "STEER LEFT AND RIGHT", 36, colour=GOLD),
        text("Drag", CENTRE, (0, -4), [500, 44], "Drag on the screen,", 30, bold=False),
        text("Keys", CENTRE, (0, -48), [500, 44], "arrow keys or A and D, or a stick", 30, bold=False)],
        pivot=[1, 1])
    node["components"].append({"type": "SteeringHint"})
    # Drags on it reach the joystick's area below.
    for widget_node in [node] + node["children"]:
        widget_node["components"][0]["raycastTarget"] = False
    return safe("Hint", [node])


def coin_counter():
    # Gold digits on a dark pill beside a coin: readable on sky or course.
    # The digits tick as the results count the reward in.
    digits = text("Coins", CENTRE, (30, 0), [160, 80], "0", 46)
    digits["components"] += [{"type": "AudioSource", "clip": "sounds/coin_tick.wav", "volume": 0.6},
                             {"type": "CoinTick", "minInterval": 0.08}]
    return panel("CoinCounter", [1, 1], (0, 0), [270, BAR_HEIGHT], [
        widget("Coin", "Image", CENTRE, (-82, 0), [62, 62], {"color": GOLD, "cornerRadius": 31}),
        digits], pivot=[1, 1], radius=BAR_HEIGHT / 2)


def in_race():
    # "Level" and "Place" are switched by the panel's animation; the level's
    # digits (written at the start) stand beside the word LEVEL.
    bar = widget("InRace", "Widget", [0, 1], (0, 0), [0, BAR_HEIGHT], {"raycastTarget": False}, [
        panel("Level", [0, 0.5], (0, 0), [260, BAR_HEIGHT], [
            text("Caption", CENTRE, (-40, 0), [150, 60], "LEVEL", 34, colour=GOLD),
            text("Digits", CENTRE, (78, 0), [100, 80], "", 54)], pivot=[0, 0.5]),
        widget("Progress", "Slider", CENTRE, (0, 20), [440, 30],
               {"minValue": 0, "maxValue": 100, "backgroundColor": PANEL, "fillColor": GOLD}),
        race_clock(),
        panel("Place", [1, 0.5], (0, 0), [210, BAR_HEIGHT], [text("Text", CENTRE, (0, 0), [200, 90], "", 60)],
              pivot=[1, 0.5]),
    ], anchor_max=[1, 1], pivot=[0.5, 1])
    bar["components"].append({"type": "Animator", "controller": "animation/hud_race_panel.json"})
    return bar


def race_clock():
    # The time raced, under the progress bar, on a pill of its own.
    clock = text("Time", CENTRE, (0, 0), [220, 56], "0:00.00", 40)
    clock["components"].append({"type": "RaceTimer"})
    return panel("Clock", CENTRE, (0, -30), [230, 60], [clock], radius=30)


def results_times():
    # The results' time, best time (or NEW BEST), medal and reward; filled at
    # the finish. Each row lies on a band of its own, which the reward's coins
    # fly under, so the gold texts read over the gold coins.
    node = widget("Times", "Widget", CENTRE, (0, 0), [0, 0], {"raycastTarget": False}, [
        *[widget(f"Row {i}", "Image", CENTRE, (0, y), [840, 76],
                 {"color": RESULTS_ROW, "cornerRadius": 38, "raycastTarget": False})
          for i, y in enumerate((20, -60))],
        text("Time", CENTRE, (-190, 20), [420, 70], "", 48),
        text("Best", CENTRE, (190, 20), [420, 70], "", 44, colour=GOLD),
        widget("Medal Badge", "Image", CENTRE, (-250, -60), [56, 56], {"color": GOLD, "cornerRadius": 28},
               active=False),
        text("Medal", CENTRE, (-90, -60), [300, 70], "", 40),
        text("Reward", CENTRE, (200, -60), [320, 70], "", 40, colour=GOLD),
    ])
    return node


def results_times_controller():
    # On the root, which is always on: the finish is recorded as it happens,
    # while the window waits to show it.
    t = "./EndWindow/Times/"
    return {"type": "ResultsTimes", "timeText": t + "Time", "bestText": t + "Best", "rewardText": t + "Reward",
            "medalText": t + "Medal", "medalBadge": t + "Medal Badge"}


def standings():
    """One row per runner under the level panel, moved into place order by
    the board; the runners' meters write the names and places (the level
    scenes point each meter at its row by path, HUD/Standings/Row N)."""
    top = -(BAR_HEIGHT + 20 + ROW_HEIGHT / 2)
    rows = [panel(f"Row {i}", [0, 1], (170, top - (ROW_HEIGHT + ROW_GAP) * i), [340, ROW_HEIGHT], [
        text("Name", CENTRE, (-40, 0), [230, 40], "You" if i == 0 else "", 26, alignment=0),
        text("Place", CENTRE, (118, 0), [80, 40], "", 26, alignment=2)], radius=12)
        for i in range(8)]
    board = safe("Standings", rows)
    board["components"].append({"type": "StandingsBoard", "rowHeight": ROW_HEIGHT + ROW_GAP,
                                "playerPlace": "./Standings/Row 0/Place", "rowSpeed": 16})
    return board


WINDOW = [0.07, 0.09, 0.16, 1]  # opaque: nothing behind a window shows through its text
RESULTS_ROW = [0.13, 0.16, 0.26, 1]


def window(name, anchor, size, children, active=False, controller="animation/hud_window.json", dims=False):
    """An opaque panel that opens and closes with `controller`. A window that
    `dims` darkens everything behind it (the race, or the window it was opened
    from) and takes the taps that miss its controls."""
    if dims:
        node = dimming(name, anchor, (0, 0), size, WINDOW, 24, children, active)
    else:
        node = panel(name, anchor, (0, 0), size, children, colour=WINDOW, active=active)
    node["components"].append({"type": "Animator", "controller": controller})
    return node


def hud():
    ui_root = "./PreRace"
    return {"name": "HUD", "layer": "UI",
            "components": [{"type": "Canvas", "matchShorterSide": True}, settings_window.controller("./"),
                           results_times_controller()],
            "children": [
                # Press and drag anywhere in the lower half to steer.
                widget("Joystick", "FloatingJoystick", [0, 0], (0, 0), [0, 0], {"snapX": False},
                       anchor_max=[1, 0.5]),
                pre_race(),
                steering_hint(),
                # Low on the screen, below the runner, where the camera shows
                # the course already run: the move it names lies ahead, in
                # sight. It slides up into place and back down out of sight,
                # and lets taps through to the joystick.
                prompt(),
                safe("Top", [coin_counter(), in_race()]),
                standings(),
                window("PauseMenu", CENTRE, [720, 700], dims=True, children=[
                    text("Title", CENTRE, (0, 240), [600, 100], "PAUSED", 64),
                    button("Resume", ui_root, (0, 90), [440, 110], "RESUME", "UIManager.ResumeGame", submit=True),
                    button("Settings", ".", (0, -50), [440, 110], "SETTINGS", "SettingsMenu.OpenSettings",
                           GREY),
                    button("Menu", ui_root, (0, -190), [440, 110], "MAIN MENU", "UIManager.ShowPopUp", GREY)]),
                window("PopUp", CENTRE, [820, 420], dims=True, children=[
                    text("Text", CENTRE, (0, 90), [760, 120], "", 40),
                    button("Confirm", ui_root, (-170, -110), [300, 100], "YES", "UIManager.GoToMainMenu"),
                    button("Cancel", ui_root, (170, -110), [300, 100], "NO", "UIManager.ClosePopUp", GREY, submit=True)]),
                # Only one of next and retry is left after the race, so both sit in the middle.
                window("EndWindow", CENTRE, [960, 820], [
                    # The reward's coins burst over the window's panel, under its texts and controls.
                    coin_burst(),
                    text("Title", CENTRE, (0, 330), [800, 80], "RACE OVER", 44, colour=GOLD),
                    text("Place", CENTRE, (0, 220), [400, 140], "", 110),
                    results_times(),
                    text("Info", CENTRE, (0, -150), [880, 70], "Win the race to unlock the next level", 36,
                         bold=False),
                    button("Next", ui_root, (0, -285), [380, 120], "NEXT", "UIManager.LoadLevel", submit=True),
                    button("Retry", ui_root, (0, -285), [380, 120], "RETRY", "UIManager.LoadLevel", submit=True)],
                       controller="animation/hud_results.json"),
                *settings_window.nodes(".", "animation/hud_window.json"),
            ]}


def coin_burst():
    """The reward's coins: a burst in the middle of the screen, in reference
    pixels (the emitter scales with the canvas), drawn additively from the
    spinning coin sheet, pulled to the coin counter."""
    emitter = {"type": "ParticleSystem", "duration": 1, "loop": False, "startLifetime": 2.6,
               "startSpeed": 900, "startSize": 64, "gravityModifier": 0, "maxParticles": 100,
               "playOnAwake": False, "rateOverTime": 0, "shapeRadius": 40, "spread": 1, "drag": 3,
               "speedVariation": 0.75,
               "startRotation": [-20, 20], "rotationSpeed": [-60, 60],
               "textureSheetAnimation": {"enabled": True, "tilesX": 4, "tilesY": 2, "cycles": 6},
               "texture": "textures/coin_sheet.png"}
    graphic = {"type": "UIParticleSystem", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "size": [0, 0],
               "raycastTarget": False}
    flight = {"type": "ParticleControlScript", "pTime": 0.8, "reachPos": "./Top/CoinCounter"}
    return {"name": "CoinBurst", "layer": "UI", "active": False, "components": [emitter, graphic, flight]}


def prompt():
    # Its slide moves its position, so the anchor alone places it.
    node = panel("Tutorial", [0.5, PROMPT_HEIGHT], (0, 0), [660, 110],
                 [text("Text", CENTRE, (0, 0), [640, 90], "", 52)], colour=WINDOW)
    node["components"][0]["raycastTarget"] = False
    node["children"][0]["components"][0]["raycastTarget"] = False
    node["components"].append({"type": "Animator", "controller": "animation/hud_prompt.json"})
    return node


def prompt_slide():
    """The tutorial prompt slides up into its place and back down out of sight."""
    away, home = [0, -PROMPT_AWAY, 0], [0, 0, 0]

    def state(name, length, keys):
        return {"name": name, "clip": {"length": length, "curves": [
            {"path": "", "property": "localPosition", "keys": [{"t": t, "v": v} for t, v in keys]}]}}

    return {"defaultState": "Hidden",
            "states": [state("Hidden", 0.01, [(0, away)]), state("SlideIn", 0.3, [(0, away), (0.3, home)]),
                       state("SlideOut", 0.3, [(0, home), (0.3, away)])],
            "transitions": [{"from": "Any", "to": n, "conditions": [{"trigger": n}]}
                            for n in ("SlideIn", "SlideOut")]}


if __name__ == "__main__":
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as f:
        f.write(compact({"nodes": [hud()]}))
    with open(PROMPT_ANIMATION, "w") as f:
        f.write(compact(prompt_slide()))
