"""The body every character shares: torso, arms, legs and shoes as smooth
skinned tubes, a round head with a face. A look (a dict) colours it: which
parts are skin, shirt, sleeves, trousers, socks, shoes and gloves."""
from meshes import prop, skin_part

SIDES = (("R", 1), ("L", -1))


def torso(b, look):
    pts = [(0, 0.02, 1.78), (0, 0.02, 2.12), (0, 0.0, 2.55), (0, 0.0, 2.98), (0, 0.0, 3.3), (0, 0, 3.6)]
    w = look.get("build", 1.0)
    radii = [(0.5 * w, 0.38 * w), (0.47 * w, 0.34 * w), (0.48 * w, 0.34 * w), (0.56 * w, 0.38 * w),
             (0.5 * w, 0.34 * w), (0.19, 0.19)]

    def material(bone, t, c):
        if bone == "neck" and c[2] > 3.4:
            return look.get("neck", "skin")
        if c[2] < look.get("waist", 2.2):
            return "pants"
        return "shirt"
    skin_part(b, pts, radii, ["pelvis", "spine", "chest", "neck"], material)


def arm(b, look, side, s):
    pts = [(s * 0.3, 0, 3.24), (s * 0.62, 0, 3.22), (s * 0.74, 0, 2.52), (s * 0.82, -0.04, 1.92)]
    w = look.get("arm_build", 1.0)
    radii = [(0.2 * w, 0.2 * w), (0.19 * w, 0.19 * w), (0.15 * w, 0.15 * w), (0.12 * w, 0.12 * w)]
    sleeves = look.get("sleeves", "short")

    def material(bone, t, c):
        if bone.startswith("shoulder"):
            return "shirt"
        if sleeves == "long" or (sleeves == "short" and bone.startswith("upper") and t < 0.55):
            return "sleeve" if "sleeve" in look["colors"] else "shirt"
        if sleeves == "cuffs" and bone.startswith("lower") and t > 0.75:
            return "cuff"
        return look.get("forearm", "skin")
    skin_part(b, pts, radii, [f"shoulder.{side}", f"upper_arm.{side}", f"lower_arm.{side}"], material,
              levels=LIMB_LEVELS)
    hand = look.get("hands", "skin")
    size = look.get("hand_size", 1.0)
    prop(b, "sphere", f"hand.{side}", hand, (s * 0.84, -0.05, 1.74), (0.3 * size, 0.27 * size, 0.38 * size))
    if look.get("thumbs", True):
        prop(b, "ball", f"hand.{side}", hand, (s * 0.76, -0.17, 1.8), (0.12 * size, 0.12 * size, 0.18 * size))


def leg(b, look, side, s):
    pts = [(s * 0.27, 0, 2.02), (s * 0.3, 0, 1.05), (s * 0.3, 0, 0.24)]
    w = look.get("leg_build", 1.0)
    radii = [(0.27 * w, 0.27 * w), (0.2 * w, 0.2 * w), (0.15 * w, 0.15 * w)]
    legs = look.get("legs", "long")

    def material(bone, t, c):
        if bone.startswith("upper"):
            if legs == "long" or t < 0.6:
                return "pants"
            return look.get("knee", "skin")
        if legs == "long":
            return "pants"
        if "socks" in look["colors"] and t > look.get("sock_top", 0.35):
            return "socks"
        return look.get("shin", "skin")
    skin_part(b, pts, radii, [f"upper_leg.{side}", f"lower_leg.{side}"], material, levels=LIMB_LEVELS)
    shoe = look.get("shoe_size", 1.0)
    skin_part(b, [(s * 0.3, 0.06, 0.19), (s * 0.3, -0.22, 0.14), (s * 0.3, -0.42 * shoe, 0.14)],
              [(0.17 * shoe, 0.15 * shoe), (0.16 * shoe, 0.13 * shoe), (0.15 * shoe, 0.12 * shoe)],
              [f"foot.{side}"], lambda *_: "shoes", levels=1)


LIMB_LEVELS = 1  # subdivision of arms and legs: smooth enough at race distance


def head(b, look):
    skin = look.get("face", "skin")
    prop(b, "head", "head", look.get("head", skin), (0, 0, 3.98), (1.0, 0.92, 0.98))
    if look.get("ears", True):
        for _, s in SIDES:
            prop(b, "ball", "head", skin, (s * 0.48, 0.02, 3.94), (0.12, 0.1, 0.2))
    if look.get("eyes", True):
        for _, s in SIDES:
            prop(b, "ball", "head", "eye", (s * 0.17, -0.39, 4.03), (0.18, 0.12, 0.22))
            prop(b, "ball", "head", "pupil", (s * 0.17, -0.45, 4.02), (0.09, 0.04, 0.12))
        brow = look.get("brows", "hair")
        if brow:
            for _, s in SIDES:
                prop(b, "cube", "head", brow, (s * 0.18, -0.43, 4.2), (0.17, 0.05, 0.045), (0, -s * 8, 0))
    if look.get("nose", True):
        prop(b, "ball", "head", skin, (0, -0.47, 3.9), (0.11, 0.1, 0.12))
    if look.get("mouth", True):
        prop(b, "ball", "head", "mouth", (0, -0.41, 3.74), (0.22, 0.08, 0.07))


def body(b, look):
    torso(b, look)
    for side, s in SIDES:
        arm(b, look, side, s)
        leg(b, look, side, s)
    head(b, look)


BASE_COLORS = {
    "eye": (0.97, 0.97, 0.97),
    "pupil": (0.08, 0.08, 0.12),
    "mouth": (0.55, 0.14, 0.16),
}
