"""The one skeleton every character shares, in Blender's axes (Z up, the
character faces -Y). The game maps Blender's +X to the runner's right, so
the ".R" side sits at +X. Units are model units: a character stands about
4.5 high with its feet at z = 0 (the race spawns models at 0.4 scale)."""

# name: (head, tail, parent)
BONES = {
    "pelvis": ((0, 0, 1.95), (0, 0, 2.3), None),
    "spine": ((0, 0, 2.3), (0, 0, 2.75), "pelvis"),
    "chest": ((0, 0, 2.75), (0, 0, 3.35), "spine"),
    "neck": ((0, 0, 3.35), (0, 0, 3.6), "chest"),
    "head": ((0, 0, 3.6), (0, 0, 4.5), "neck"),
}
for side, s in (("R", 1), ("L", -1)):
    BONES.update({
        f"shoulder.{side}": ((s * 0.15, 0, 3.22), (s * 0.62, 0, 3.22), "chest"),
        f"upper_arm.{side}": ((s * 0.62, 0, 3.22), (s * 0.74, 0, 2.52), f"shoulder.{side}"),
        f"lower_arm.{side}": ((s * 0.74, 0, 2.52), (s * 0.82, -0.04, 1.88), f"upper_arm.{side}"),
        f"hand.{side}": ((s * 0.82, -0.04, 1.88), (s * 0.85, -0.04, 1.56), f"lower_arm.{side}"),
        f"upper_leg.{side}": ((s * 0.3, 0, 1.95), (s * 0.3, 0, 1.05), "pelvis"),
        f"lower_leg.{side}": ((s * 0.3, 0, 1.05), (s * 0.3, 0, 0.2), f"upper_leg.{side}"),
        f"foot.{side}": ((s * 0.3, 0, 0.2), (s * 0.3, -0.42, 0.08), f"lower_leg.{side}"),
    })

# Parents before children.
ORDER = list(BONES)

THIGH = 0.9  # hip to knee
SHIN = 0.85  # knee to ankle
ANKLE_HEIGHT = 0.2  # ankle above the sole when the foot is flat
HIP_HEIGHT = 1.95


def head(name):
    return BONES[name][0]


def tail(name):
    return BONES[name][1]
