#!/usr/bin/env python3
"""Writes assets/prefabs/hud/race_hud.json: the race scene's interface (the
joystick's area, the pre-race panel with the start control, the in-race panel,
the standings, the tutorial prompt, the pause menu, the leave-race pop-up, the
results window and the coin burst that flies to the coin counter). Every race
scene places it as its "HUD". Children are drawn and hit in order, later ones
on top, so the joystick's area comes first and every control lies above it.
Run from the repository root after changing it (then tools/proving_ground.py);
the prefab it writes is committed."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course_assets import compact  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "prefabs", "hud", "race_hud.json")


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
        extra["onClick"] = [{"target": "./PreRace", "operation": operation}]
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
        "endGameWindow": "./EndWindow", "nextButton": "./EndWindow/Next", "retryButton": "./EndWindow/Retry",
        "infoTextWindow": "./EndWindow/Info", "handUI": "./PreRace/Hand",
        "gameStartButton": "./PreRace/StartButton", "shopButton": "./PreRace/ShopButton",
        "joystick": "./Joystick", "playerPos": "./InRace/Place",
        "endPlayerPosition": "./EndWindow/Place", "gameRunning": "./InRace", "pauseMenu": "./PauseMenu",
        "popUpText": "./PopUp/Text", "popUpMessageWindow": "./PopUp", "levelInfo": "./InRace/Level",
        "coinInfo": "./CoinCounter/Coins", "coinCounter": "./CoinCounter",
        "coinExplosion": "./CoinBurst", "coinExplosionSettings": "./CoinBurst"}]
    in_race = widget("InRace", "Image", top, [0, -70], [700, 110], {"color": [0, 0, 0, 0]}, [
        text("Level", [0, 0.5], [80, 0], [200, 60], "", 40),
        widget("Progress", "Slider", center, [0, 0], [360, 24], {"minValue": 0, "maxValue": 100}),
        text("Place", [1, 0.5], [-80, 0], [160, 70], "", 56, {"bold": True}),
    ])
    in_race["components"].append({"type": "Animator", "controller": "animation/hud_race_panel.json"})
    return {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
        widget("Joystick", "FloatingJoystick", [0.5, 0.25], [0, 0], [1920, 540], {"snapX": False}),
        pre_race,
        widget("CoinCounter", "Image", [1, 1], [-150, -60], [220, 70], {"color": [0.95, 0.75, 0.2, 1]},
               [text("Coins", center, [0, 0], [200, 60], "0", 40)]),
        in_race,
        widget("Standings", "Image", [0, 1], [0, 0], [1, 1], {"color": [0, 0, 0, 0]}, standings),
        window("Tutorial", [0.5, 0.7], [620, 110], [text("Text", center, [0, 0], [600, 90], "", 52)], active=True,
               controller="animation/hud_prompt.json"),
        window("PauseMenu", center, [700, 520], [
            text("Title", center, [0, 170], [600, 100], "PAUSED", 64),
            button("Resume", center, [0, 20], [420, 110], "RESUME", "UIManager.ResumeGame"),
            button("Menu", center, [0, -130], [420, 110], "MAIN MENU", "UIManager.ShowPopUp")]),
        window("PopUp", center, [800, 420], [
            text("Text", center, [0, 90], [760, 120], "", 40),
            button("Confirm", center, [-170, -110], [300, 100], "YES", "UIManager.GoToMainMenu"),
            button("Cancel", center, [170, -110], [300, 100], "NO", "UIManager.ClosePopUp")]),
        # Only one of next and retry is left after the race, so both sit in the middle.
        window("EndWindow", center, [900, 700], [
            text("Title", center, [0, 260], [800, 80], "RACE OVER", 44),
            text("Place", center, [0, 150], [400, 140], "", 110, {"bold": True}),
            text("Info", center, [0, 10], [800, 80], "Win the race to unlock the next level", 36),
            button("Next", center, [0, -220], [380, 120], "NEXT", "UIManager.LoadLevel", submit=True),
            button("Retry", center, [0, -220], [380, 120], "RETRY", "UIManager.LoadLevel", submit=True)],
               controller="animation/hud_results.json"),
        coin_burst(),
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
    flight = {"type": "ParticleControlScript", "pTime": 0.8, "reachPos": "./CoinCounter"}
    return {"name": "CoinBurst", "active": False, "components": [emitter, graphic, flight]}


if __name__ == "__main__":
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as f:
        f.write(compact({"nodes": [hud()]}))
