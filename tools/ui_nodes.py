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
