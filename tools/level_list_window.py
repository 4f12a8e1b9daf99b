"""The level list's nodes in the menu scene (tools/menu_scene.py): a backdrop
that dims and blocks what is beneath, and the window with a row per level
reached (a window's height at a time: number, name, best time, a medal badge
and its name), the arrows that scroll it, the count of rows shown and a back
button. Its controller (LevelList) goes on the interface's root, beside the
settings' controller; the rows' and arrows' buttons act on that root."""
from ui_nodes import ui

CENTRE = [0.5, 0.5]
PANEL = [0.07, 0.09, 0.16, 1]
ROW = [0.16, 0.2, 0.3, 1]
GREY = [0.42, 0.46, 0.55, 1]
BLUE = [0.15, 0.55, 0.95, 1]
GOLD = [0.98, 0.76, 0.2, 1]
WIDTH, HEIGHT = 960, 920
ROWS = 6
ROW_SIZE = [860, 96]
ROW_TOP, ROW_STEP = 275, 106


def _text(name, value, size, font, position=(0, 0), alignment=1, colour=(1, 1, 1, 1), bold=True):
    return ui(name, "Text", position, size,
              {"text": value, "fontSize": font, "bold": bold, "alignment": alignment, "color": list(colour),
               "raycastTarget": False}, anchor=CENTRE)


def _button(name, root, position, size, label, operation, colour=GREY, font=36, children=None):
    fields = {"normalColor": colour, "pressedColor": [c * 0.8 for c in colour[:3]] + [colour[3]],
              "onClick": [{"target": root, "operation": "LevelList." + operation}]}
    inside = children if children is not None else [_text("Label", label, size, font)]
    return ui(name, "Button", position, size, fields, inside, anchor=CENTRE)


def _row(root, number):
    return _button(f"Row {number}", root, (0, ROW_TOP - ROW_STEP * number), ROW_SIZE, "", f"Row{number}", ROW,
                   children=[
                       _text("Number", "", [90, 80], 48, (-375, 0)),
                       _text("Name", "", [380, 80], 38, (-120, 0), alignment=0),
                       _text("Best", "", [190, 80], 38, (165, 0), colour=GOLD),
                       ui("Badge", "Image", (295, 0), [48, 48],
                          {"color": [1, 1, 1, 0.12], "cornerRadius": 24, "raycastTarget": False}, anchor=CENTRE),
                       _text("Medal", "", [110, 60], 24, (370, 0), bold=False)])


def nodes(root, controller):
    """The backdrop and the window, for the end of the interface root's
    children; `root` is the root's path in the scene; `controller` is the
    window's animation."""
    bottom = -HEIGHT / 2 + 70
    window = ui("Levels", "Image", (0, 0), [WIDTH, HEIGHT], {"color": PANEL, "cornerRadius": 28}, [
        _text("Title", "LEVELS", [500, 90], 60, (0, HEIGHT / 2 - 70)),
        _text("Page", "", [300, 60], 30, (WIDTH / 2 - 170, HEIGHT / 2 - 70), bold=False,
              colour=(0.75, 0.8, 0.9, 1)),
        *[_row(root, n) for n in range(ROWS)],
        _button("Up", root, (-330, bottom), [200, 90], "UP", "ScrollUp", BLUE),
        _button("Back", root, (0, bottom), [300, 96], "BACK", "CloseLevels", GREY, 44),
        _button("Down", root, (330, bottom), [200, 90], "DOWN", "ScrollDown", BLUE),
    ], active=False, anchor=CENTRE)
    window["components"].append({"type": "Animator", "controller": controller})
    backdrop = ui("Levels Backdrop", "Image", (0, 0), [0, 0], {"color": [0, 0, 0, 0.55]}, active=False,
                  anchor=[0, 0], anchor_max=[1, 1])
    return [backdrop, window]


def controller(prefix):
    """The LevelList component, its references under `prefix` ("Canvas/")."""
    w = prefix + "Levels/"
    return {"type": "LevelList", "window": prefix + "Levels", "backdrop": prefix + "Levels Backdrop",
            "rows": [f"{w}Row {n}" for n in range(ROWS)], "upButton": w + "Up", "downButton": w + "Down",
            "pageText": w + "Page", "rowColor": ROW, "pickedColor": BLUE}
