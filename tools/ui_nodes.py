"""Interface nodes for the asset programs: a widget node on the "UI" layer."""


def ui(name, kind, position, size, fields=None, children=None, active=True, anchor=None, anchor_max=None):
    """A node with one widget of `kind`, `size` reference pixels, placed at
    `position` from its anchor (the parent's centre unless `anchor` is given;
    `anchor_max` stretches it to a span of the parent)."""
    c = {"type": kind}
    if anchor is not None:
        c["anchorMin"], c["anchorMax"] = anchor, anchor_max or anchor
    c["size"] = size
    c.update(fields or {})
    node = {"name": name, "layer": "UI", "position": [position[0], position[1], 0], "components": [c]}
    if children:
        node["children"] = children
    if not active:
        node["active"] = False
    return node


DIM = [0.01, 0.02, 0.05, 0.6]
DIM_SIZE = 12000  # reference pixels each way: past the edges of any screen, even at the window's opening scale


def dimming(name, anchor, position, size, colour, radius, children, active=True, fields=None):
    """A panel that darkens everything drawn before it (the screen behind, or
    the window it was opened from) and takes the taps that miss its
    controls. The panel is drawn by a child after the dim, so the node's own
    widget only places, scales and switches them together."""
    widget = dict({"type": "Widget", "anchorMin": anchor, "anchorMax": anchor, "size": size}, **(fields or {}))
    node = {"name": name, "layer": "UI", "position": [position[0], position[1], 0], "components": [widget],
            "children": [ui("Dim", "Image", (0, 0), [DIM_SIZE, DIM_SIZE], {"color": DIM}, anchor=[0.5, 0.5]),
                         ui("Panel", "Image", (0, 0), [0, 0], {"color": colour, "cornerRadius": radius,
                                                              "raycastTarget": False},
                            anchor=[0, 0], anchor_max=[1, 1]),
                         *children]}
    if not active:
        node["active"] = False
    return node
