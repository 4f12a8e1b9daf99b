"""The settings window's nodes, shared by the menu scene (tools/menu_scene.py)
and the race HUD (tools/race_hud.py): a backdrop that dims and blocks what is
beneath, and the window with music, sound effects, vibration and ghost
switches, the joystick's dead zone in steps and the picture quality. Its
controller (SettingsMenu) goes on the interface's root, so it sees the back
key before any other controller there; its buttons act on that root."""
from ui_nodes import ui

CENTRE = [0.5, 0.5]
PANEL = [0.07, 0.09, 0.16, 1]  # opaque: it covers the pause menu
GREY = [0.42, 0.46, 0.55, 1]
BLUE = [0.15, 0.55, 0.95, 1]
ROW_LABEL = [0.85, 0.88, 0.95, 1]
WIDTH, HEIGHT = 920, 1000


def _text(name, value, size, font, position=(0, 0), alignment=1, colour=(1, 1, 1, 1), bold=True):
    return ui(name, "Text", position, size,
              {"text": value, "fontSize": font, "bold": bold, "alignment": alignment, "color": list(colour)},
              anchor=CENTRE)


def _button(name, root, position, size, label, operation, colour=GREY, font=36, submit=False):
    fields = {"normalColor": colour, "pressedColor": [c * 0.8 for c in colour[:3]] + [colour[3]],
              "onClick": [{"target": root, "operation": "SettingsMenu." + operation}]}
    if submit:
        fields["submitOnEnter"] = True
    return ui(name, "Button", position, size, fields, [_text("Label", label, size, font)], anchor=CENTRE)


def _row_label(name, value, y):
    return _text(name, value, [420, 70], 40, (-210, y), alignment=0, colour=ROW_LABEL)


def nodes(root, controller):
    """The backdrop and the window, for the end of the interface root's
    children; `root` is how a button names the root ("." in a prefab, the
    root's path in a scene); `controller` is the window's animation."""
    right = 280  # the controls' column
    rows = [300, 200, 100, 0, -100]  # music, sound effects, vibration, ghost, dead zone
    window = ui("Settings", "Image", (0, 0), [WIDTH, HEIGHT], {"color": PANEL, "cornerRadius": 28}, [
        _text("Title", "SETTINGS", [700, 90], 60, (0, 410)),
        _row_label("Music Label", "Music", rows[0]),
        _button("Music", root, (right, rows[0]), [220, 84], "ON", "ToggleMusic"),
        _row_label("Sound Effects Label", "Sound effects", rows[1]),
        _button("Sound Effects", root, (right, rows[1]), [220, 84], "ON", "ToggleSoundEffects"),
        _row_label("Vibration Label", "Vibration", rows[2]),
        _button("Vibration", root, (right, rows[2]), [220, 84], "ON", "ToggleVibration"),
        _row_label("Ghost Label", "Ghost", rows[3]),
        _button("Ghost", root, (right, rows[3]), [220, 84], "ON", "ToggleGhost"),
        _row_label("Dead Zone Label", "Joystick dead zone", rows[4]),
        _button("Less Dead Zone", root, (right - 75, rows[4]), [70, 84], "-", "LowerDeadZone", BLUE, 48),
        _text("Dead Zone", "5%", [80, 84], 36, (right, rows[4])),
        _button("More Dead Zone", root, (right + 75, rows[4]), [70, 84], "+", "RaiseDeadZone", BLUE, 48),
        _text("Quality Label", "Picture quality (lower for slow devices)", [820, 60], 36, (0, -205),
              colour=ROW_LABEL),
        _button("Low Quality", root, (-270, -285), [250, 84], "LOW", "PictureQualityLow"),
        _button("Medium Quality", root, (0, -285), [250, 84], "MEDIUM", "PictureQualityMedium"),
        _button("High Quality", root, (270, -285), [250, 84], "HIGH", "PictureQualityHigh"),
        # Enter closes the window too (it is drawn over the screen's own main control).
        _button("Back", root, (0, -410), [360, 96], "BACK", "CloseSettings", BLUE, 44, submit=True),
    ], active=False, anchor=CENTRE)
    window["components"].append({"type": "Animator", "controller": controller})
    backdrop = ui("Settings Backdrop", "Image", (0, 0), [0, 0], {"color": [0, 0, 0, 0.55]}, active=False,
                  anchor=[0, 0], anchor_max=[1, 1])
    return [backdrop, window]


def controller(prefix):
    """The SettingsMenu component, its references under `prefix` ("./" in a
    prefab, "Canvas/" in a scene)."""
    w = prefix + "Settings/"
    return {"type": "SettingsMenu", "window": prefix + "Settings", "backdrop": prefix + "Settings Backdrop",
            "musicToggle": w + "Music", "soundEffectsToggle": w + "Sound Effects",
            "vibrationToggle": w + "Vibration", "ghostToggle": w + "Ghost", "deadZoneLabel": w + "Dead Zone",
            "lowQuality": w + "Low Quality", "mediumQuality": w + "Medium Quality",
            "highQuality": w + "High Quality"}
