"""The seventeen characters: what each wears and carries, so that each is
known by its name at a glance. Files are named by the unlock key, lower case."""
from meshes import prop

R, L = 1, -1
HAND = {R: (0.84, -0.05, 1.74), L: (-0.84, -0.05, 1.74)}


def at(side, dx=0.0, dy=0.0, dz=0.0):
    x, y, z = HAND[side]
    return (x + side * dx, y + dy, z + dz)


def hand_bone(side):
    return "hand.R" if side > 0 else "hand.L"


def short_hair(b, mat="hair"):
    prop(b, "sphere", "head", mat, (0, 0.06, 4.14), (1.04, 0.98, 0.78), (-12, 0, 0))


def cap(b, mat, visor=None, backwards=False):
    d = 1 if backwards else -1
    prop(b, "sphere", "head", mat, (0, 0.0, 4.2), (1.06, 1.0, 0.7))
    prop(b, "cube", "head", visor or mat, (0, d * 0.58, 4.2), (0.75, 0.5, 0.06), (d * 8, 0, 0))


def headband(b, mat, z=4.22, tails=False):
    prop(b, "torus", "head", mat, (0, 0, z), (0.82, 0.76, 0.5))
    if tails:
        for s in (1, -1):
            prop(b, "cube", "head", mat, (s * 0.1, 0.55, z - 0.25), (0.08, 0.04, 0.45), (20, s * 20, 0))


def hard_hat(b, mat):
    """A builder's hard hat: a high dome with a ridge over the crown and a brim
    all round, deeper at the front."""
    prop(b, "sphere", "head", mat, (0, 0.06, 4.3), (1.08, 1.04, 0.72))
    prop(b, "cylinder", "head", mat, (0, -0.06, 4.17), (1.3, 1.38, 0.05))
    prop(b, "cube", "head", mat, (0, 0.04, 4.6), (0.14, 0.85, 0.1))


def boot_cuffs(b, mat):
    """Skate boots: a stiff cuff round each ankle, over the sock."""
    for side in (R, L):
        prop(b, "cylinder", f"lower_leg.{'R' if side > 0 else 'L'}", mat, (side * 0.3, -0.02, 0.45),
             (0.44, 0.42, 0.42))


def ring(b, bone, mat, centre, size, rotation=(0, 0, 0)):
    prop(b, "torus", bone, mat, centre, size, rotation)


def ponytail(b, mat, length=1.0):
    prop(b, "sphere", "head", mat, (0, 0.5, 4.1), (0.35, 0.35, 0.35))
    prop(b, "cone", "head", mat, (0, 0.62, 3.7 - 0.2 * length), (0.3, 0.3, 0.8 * length), (-15, 0, 0))


def amazon(b):
    short_hair(b)
    ponytail(b, "hair", 1.3)
    headband(b, "gold", 4.24)
    prop(b, "cube", "head", "gold", (0, -0.46, 4.28), (0.18, 0.06, 0.18), (0, 45, 0))
    for side, bone in ((R, "upper_arm.R"), (L, "upper_arm.L")):
        ring(b, bone, "gold", (side * 0.7, 0, 2.78), (0.34, 0.34, 0.4), (0, 0, 0))
    # The shield on her left forearm and a spear in her right hand.
    prop(b, "cylinder", "lower_arm.L", "gold", (-1.02, -0.1, 2.2), (1.0, 1.0, 0.08), (0, 80, 0))
    prop(b, "cylinder", "lower_arm.L", "leather", (-1.08, -0.1, 2.2), (0.45, 0.45, 0.06), (0, 80, 0))
    prop(b, "cylinder", "hand.R", "wood", at(R, 0, -0.05, 0.6), (0.09, 0.09, 3.0))
    prop(b, "cone", "hand.R", "steel", at(R, 0, -0.05, 2.3), (0.2, 0.2, 0.45))
    prop(b, "cube", "pelvis", "leather", (0, 0, 2.1), (1.05, 0.8, 0.12))


def baseball(b):
    cap(b, "navy")
    prop(b, "cube", "chest", "navy", (0, -0.39, 2.95), (0.16, 0.04, 0.16))
    # The bat held up in the right hand.
    prop(b, "cylinder", "hand.R", "wood", at(R, 0, -0.15, 1.0), (0.16, 0.16, 1.9), (-20, 0, 0), smooth=True)
    prop(b, "cylinder", "hand.R", "wood", at(R, 0, -0.55, 2.0), (0.24, 0.24, 0.5), (-20, 0, 0))
    prop(b, "sphere", "hand.L", "glove", at(L, 0.05, 0, -0.05), (0.45, 0.38, 0.5))


def biohaz(b):
    # Hood, mask with filters and a visor, a tank on the back.
    prop(b, "sphere", "head", "suit", (0, 0.03, 4.02), (1.12, 1.04, 1.1))
    prop(b, "cube", "head", "visor", (0, -0.5, 4.05), (0.72, 0.12, 0.3))
    prop(b, "cylinder", "head", "rubber", (0, -0.55, 3.72), (0.34, 0.34, 0.3), (90, 0, 0))
    for s in (1, -1):
        prop(b, "cylinder", "head", "filter", (s * 0.32, -0.56, 3.62), (0.24, 0.24, 0.18), (90, 0, s * 30))
    prop(b, "cylinder", "chest", "tank", (0, 0.55, 2.85), (0.45, 0.45, 1.1))
    prop(b, "cylinder", "chest", "rubber", (0, 0.55, 3.45), (0.2, 0.2, 0.15))
    prop(b, "cube", "chest", "hazard", (0, -0.4, 3.0), (0.36, 0.04, 0.36), (0, 45, 0))


def boxer(b):
    short_hair(b)
    ring(b, "pelvis", "white", (0, 0, 2.15), (0.98, 0.74, 0.4))
    for side in (R, L):
        prop(b, "sphere", hand_bone(side), "gloves", at(side, 0, -0.06, 0), (0.58, 0.58, 0.66))
        prop(b, "cylinder", hand_bone(side), "white", at(side, -0.02, 0, 0.3), (0.32, 0.32, 0.14))


def clown(b):
    for s in (1, -1):
        prop(b, "sphere", "head", "wig", (s * 0.5, 0.1, 4.18), (0.55, 0.6, 0.55))
        prop(b, "sphere", "head", "wig", (s * 0.3, 0.25, 4.45), (0.45, 0.5, 0.45))
    prop(b, "sphere", "head", "nose", (0, -0.55, 3.9), (0.26, 0.26, 0.26))
    prop(b, "torus", "neck", "ruff", (0, 0, 3.42), (0.95, 0.95, 1.0))
    for z, m in ((3.0, "dot1"), (2.62, "dot2")):
        prop(b, "sphere", "chest" if z > 2.75 else "spine", m, (0, -0.5, z), (0.18, 0.12, 0.18))
    prop(b, "cone", "head", "dot2", (0, 0, 4.6), (0.3, 0.3, 0.5))


def flatyboss(b):
    prop(b, "cube", "head", "hair", (0, 0.03, 4.35), (0.9, 0.86, 0.36))
    prop(b, "cube", "head", "shades", (0, -0.45, 4.04), (0.72, 0.1, 0.18))
    prop(b, "cube", "chest", "white", (0, -0.35, 3.05), (0.3, 0.1, 0.5), (10, 0, 0))
    prop(b, "cube", "chest", "tie", (0, -0.4, 2.85), (0.14, 0.06, 0.62), (8, 0, 0))
    prop(b, "cube", "hand.L", "leather", at(L, 0.05, 0, -0.6), (0.2, 0.9, 0.65))
    prop(b, "cube", "hand.L", "gold", at(L, 0.05, 0, -0.24), (0.22, 0.3, 0.06))


def footballer(b):
    short_hair(b)
    prop(b, "cube", "chest", "white", (0, -0.4, 2.95), (0.22, 0.04, 0.34))
    prop(b, "sphere", "hand.L", "white", at(L, 0.2, -0.1, -0.35), (0.7, 0.7, 0.7))
    prop(b, "ring", "hand.L", "pupil", at(L, 0.2, -0.1, -0.35), (0.55, 0.55, 0.9), (90, 0, 0))
    prop(b, "ring", "hand.L", "pupil", at(L, 0.2, -0.1, -0.35), (0.55, 0.55, 0.9), (0, 90, 0))


def goalkeeper(b):
    cap(b, "cap", backwards=True)
    for side in (R, L):
        prop(b, "sphere", hand_bone(side), "gloves", at(side, 0.02, -0.05, -0.05), (0.6, 0.42, 0.75))
        prop(b, "cube", hand_bone(side), "white", at(side, 0.0, -0.24, -0.05), (0.3, 0.05, 0.4))


def hero(b):
    short_hair(b)
    prop(b, "cube", "head", "mask", (0, -0.42, 4.05), (0.9, 0.12, 0.2))
    prop(b, "cube", "chest", "cape", (0, 0.42, 2.55), (1.0, 0.08, 1.6), (-8, 0, 0))
    prop(b, "cube", "spine", "cape", (0, 0.58, 1.55), (1.2, 0.08, 0.6), (-14, 0, 0))
    for s in (1, -1):
        prop(b, "sphere", "chest", "emblem", (s * 0.42, 0.2, 3.3), (0.2, 0.2, 0.2))
    ring(b, "pelvis", "emblem", (0, 0, 2.22), (0.95, 0.72, 0.35))
    prop(b, "cube", "chest", "emblem", (0, -0.38, 3.0), (0.42, 0.05, 0.42), (0, 45, 0))


def hockey(b):
    prop(b, "sphere", "head", "helmet", (0, 0.04, 4.12), (1.1, 1.04, 0.9))
    for z in (3.78, 3.95, 4.12):
        prop(b, "cube", "head", "cage", (0, -0.56, z), (0.72, 0.03, 0.03))
    for x in (-0.3, -0.1, 0.1, 0.3):
        prop(b, "cube", "head", "cage", (x, -0.56, 3.95), (0.03, 0.03, 0.42))
    for side in (R, L):
        prop(b, "sphere", hand_bone(side), "gloves", at(side, 0, 0, 0.05), (0.4, 0.4, 0.5))
    prop(b, "cylinder", "hand.R", "stick", at(R, 0, -0.3, -0.6), (0.1, 0.1, 2.6), (-25, 0, 0))
    prop(b, "cube", "hand.R", "stick", at(R, 0, -0.95, -1.75), (0.12, 0.8, 0.3), (-25, 0, 0))
    prop(b, "cube", "chest", "white", (0, -0.38, 2.9), (0.7, 0.04, 0.1))


def karate(b):
    short_hair(b)
    headband(b, "band", 4.22, tails=True)
    ring(b, "pelvis", "belt", (0, 0, 2.22), (0.95, 0.72, 0.35))
    for s in (1, -1):
        prop(b, "cube", "pelvis", "belt", (s * 0.12, -0.42, 1.98), (0.1, 0.04, 0.45), (0, s * 12, 0))
    prop(b, "cube", "chest", "white", (0, -0.36, 3.1), (0.1, 0.03, 0.6), (0, 35, 0))


def repairer(b):
    hard_hat(b, "cap")
    prop(b, "cube", "chest", "pants", (0, -0.35, 2.72), (0.72, 0.1, 0.75))
    for s in (1, -1):
        prop(b, "cube", "chest", "pants", (s * 0.28, -0.3, 3.15), (0.1, 0.1, 0.6), (8, 0, 0))
        prop(b, "sphere", "chest", "gold", (s * 0.28, -0.4, 2.95), (0.08, 0.05, 0.08))
    prop(b, "cube", "chest", "pocket", (0, -0.42, 2.8), (0.3, 0.04, 0.25))
    # The wrench: a handle and an open jaw.
    prop(b, "cube", "hand.R", "steel", at(R, 0, -0.35, -0.05), (0.1, 0.9, 0.16), (0, 0, 0))
    prop(b, "torus", "hand.R", "steel", at(R, 0, -0.9, -0.05), (0.45, 0.45, 0.6), (0, 90, 0))


def roller(b):
    prop(b, "sphere", "head", "helmet", (0, 0.02, 4.18), (1.1, 1.05, 0.8))
    ponytail(b, "hair", 0.8)
    for side, x in ((R, 0.3), (L, -0.3)):
        prop(b, "sphere", f"lower_leg.{'R' if side > 0 else 'L'}", "pads", (x, -0.12, 1.02), (0.42, 0.3, 0.4))
        prop(b, "sphere", f"lower_arm.{'R' if side > 0 else 'L'}", "pads", (side * 0.75, 0.05, 2.5), (0.3, 0.3, 0.3))
        # Quad skates: a plate under the sole, two pairs of wheels standing
        # out beside the shoe, a toe stop in front.
        foot = f"foot.{'R' if side > 0 else 'L'}"
        prop(b, "cube", foot, "plate", (x, -0.18, 0.02), (0.3, 0.74, 0.05))
        for y in (0.1, -0.46):
            for dx in (-0.21, 0.21):
                prop(b, "cylinder", foot, "wheels", (x + dx, y, 0.08), (0.22, 0.22, 0.1), (0, 90, 0))
        prop(b, "cylinder", foot, "pads", (x, -0.62, 0.09), (0.14, 0.14, 0.14), (90, 0, 0))
    boot_cuffs(b, "shoes")


def skater(b):
    short_hair(b)
    ponytail(b, "hair", 0.7)
    prop(b, "ring", "head", "muffs", (0, 0, 4.15), (1.05, 0.4, 1.2), (0, 90, 90))
    for s in (1, -1):
        prop(b, "sphere", "head", "muffs", (s * 0.52, 0.02, 3.95), (0.26, 0.3, 0.3))
    prop(b, "torus", "neck", "scarf", (0, 0, 3.42), (0.7, 0.7, 1.0))
    prop(b, "cube", "chest", "scarf", (0.15, -0.35, 2.95), (0.18, 0.06, 0.6), (8, 0, 0))
    # Figure skates: a tall boot and a steel blade under it, longer than the
    # shoe and curled up at the toe.
    for side, x in ((R, 0.3), (L, -0.3)):
        foot = f"foot.{'R' if side > 0 else 'L'}"
        prop(b, "cube", foot, "blade", (x, -0.17, -0.03), (0.07, 1.1, 0.17))
        prop(b, "cube", foot, "blade", (x, -0.74, 0.08), (0.07, 0.16, 0.2), (-40, 0, 0))
    boot_cuffs(b, "shoes")


def skier(b):
    prop(b, "sphere", "head", "hat", (0, 0.02, 4.16), (1.06, 1.0, 0.8))
    prop(b, "sphere", "head", "white", (0, 0.05, 4.6), (0.3, 0.3, 0.3))
    prop(b, "cube", "head", "goggles", (0, -0.48, 4.1), (0.78, 0.14, 0.24))
    prop(b, "torus", "head", "strap", (0, 0, 4.1), (0.84, 0.78, 0.25))
    for side, x in ((R, 0.3), (L, -0.3)):
        foot = f"foot.{'R' if side > 0 else 'L'}"
        # The skis lie under the soles (whose bottoms are at z = 0) with a binding
        # over each shoe, and turn up at the tips.
        prop(b, "cube", foot, "skis", (x, -0.3, 0.025), (0.26, 2.4, 0.05))
        prop(b, "cube", foot, "skis", (x, -1.58, 0.1), (0.26, 0.24, 0.05), (-35, 0, 0))
        prop(b, "cube", foot, "strap", (x, -0.12, 0.12), (0.36, 0.3, 0.12))
        prop(b, "cylinder", hand_bone(side), "pole", at(side, 0.0, 0.0, -0.9), (0.06, 0.06, 2.0))
        prop(b, "cylinder", hand_bone(side), "pole", at(side, 0.0, 0.0, -1.7), (0.3, 0.3, 0.03))


def tennis(b):
    short_hair(b)
    prop(b, "cube", "head", "band", (0, -0.35, 4.3), (0.95, 0.6, 0.05), (-5, 0, 0))
    prop(b, "cube", "head", "band", (0, -0.7, 4.28), (0.7, 0.35, 0.04), (8, 0, 0))
    for side in (R, L):
        ring(b, f"lower_arm.{'R' if side > 0 else 'L'}", "band", (side * 0.81, -0.03, 2.05), (0.3, 0.3, 0.5))
    prop(b, "cylinder", "hand.R", "grip", at(R, 0, -0.25, 0), (0.12, 0.12, 0.6), (90, 0, 0))
    prop(b, "ring", "hand.R", "frame", at(R, 0, -1.0, 0), (0.9, 1.25, 0.8), (90, 0, 0))
    prop(b, "cube", "hand.R", "strings", at(R, 0, -1.0, 0), (0.04, 1.05, 0.72))
    prop(b, "ball", "hand.L", "ball", at(L, 0.05, -0.15, -0.15), (0.3, 0.3, 0.3))


def volleyball(b):
    short_hair(b)
    ponytail(b, "hair", 0.9)
    for side, x in ((R, 0.3), (L, -0.3)):
        prop(b, "sphere", f"lower_leg.{'R' if side > 0 else 'L'}", "pads", (x, -0.1, 1.0), (0.44, 0.34, 0.42))
    prop(b, "sphere", "hand.L", "ball", at(L, 0.25, -0.1, -0.35), (0.72, 0.72, 0.72))
    prop(b, "ring", "hand.L", "ball2", at(L, 0.25, -0.1, -0.35), (0.56, 0.56, 0.9), (90, 30, 0))
    prop(b, "ring", "hand.L", "ball2", at(L, 0.25, -0.1, -0.35), (0.56, 0.56, 0.9), (0, 90, 30))


# The look of each body and its props. Colours are linear-ish RGB.
SKIN_LIGHT, SKIN_TAN, SKIN_BROWN, SKIN_DARK = (0.96, 0.78, 0.64), (0.82, 0.6, 0.42), (0.6, 0.4, 0.27), (0.38, 0.24, 0.16)
CHARACTERS = {
    "Amazon": ({"sleeves": "none", "legs": "shorts", "colors": {
        "skin": SKIN_TAN, "shirt": (0.2, 0.45, 0.22), "pants": (0.2, 0.45, 0.22), "shoes": (0.45, 0.28, 0.14),
        "hair": (0.12, 0.07, 0.05), "gold": (0.95, 0.72, 0.2), "leather": (0.5, 0.3, 0.15),
        "wood": (0.55, 0.38, 0.2), "steel": (0.75, 0.78, 0.82)}}, amazon),
    "Baseball": ({"sleeves": "short", "legs": "shorts", "sock_top": 0.2, "colors": {
        "skin": SKIN_LIGHT, "shirt": (0.96, 0.96, 0.94), "sleeve": (0.12, 0.18, 0.45), "pants": (0.85, 0.85, 0.82),
        "socks": (0.12, 0.18, 0.45), "shoes": (0.1, 0.1, 0.12), "hair": (0.35, 0.2, 0.1), "navy": (0.12, 0.18, 0.45),
        "wood": (0.82, 0.62, 0.38), "glove": (0.6, 0.32, 0.12)}}, baseball),
    "BioHaz": ({"sleeves": "long", "legs": "long", "neck": "suit", "head": "suit", "hands": "rubber",
                "brows": None, "ears": False, "nose": False, "mouth": False, "build": 1.08, "colors": {
        "skin": SKIN_LIGHT, "suit": (0.98, 0.82, 0.08), "shirt": (0.98, 0.82, 0.08), "pants": (0.98, 0.82, 0.08),
        "shoes": (0.12, 0.12, 0.12), "rubber": (0.12, 0.12, 0.12), "visor": (0.35, 0.75, 0.85),
        "filter": (0.3, 0.32, 0.3), "tank": (0.55, 0.6, 0.55), "hazard": (0.1, 0.1, 0.1), "hair": (0, 0, 0)}}, biohaz),
    "Boxer": ({"sleeves": "none", "legs": "shorts", "sock_top": 0.1, "build": 1.05, "arm_build": 1.15,
               "thumbs": False, "colors": {
        "skin": SKIN_BROWN, "shirt": SKIN_BROWN, "pants": (0.85, 0.1, 0.1), "socks": (0.9, 0.9, 0.9),
        "shoes": (0.85, 0.1, 0.1), "gloves": (0.85, 0.1, 0.1), "white": (0.95, 0.95, 0.95), "hair": (0.08, 0.05, 0.04)}},
              boxer),
    "Clown": ({"sleeves": "long", "legs": "long", "shoe_size": 1.5, "hands": "white", "build": 1.15, "colors": {
        "skin": (0.97, 0.95, 0.93), "shirt": (0.55, 0.2, 0.75), "sleeve": (0.98, 0.85, 0.1), "pants": (0.98, 0.85, 0.1),
        "shoes": (0.9, 0.1, 0.12), "hair": (0.2, 0.45, 0.9), "wig": (0.98, 0.45, 0.05), "nose": (0.95, 0.05, 0.05),
        "ruff": (0.98, 0.98, 0.98), "dot1": (0.1, 0.75, 0.3), "dot2": (0.2, 0.45, 0.95), "white": (0.98, 0.98, 0.98),
        "mouth": (0.9, 0.05, 0.1)}}, clown),
    "FlatyBoss": ({"sleeves": "long", "legs": "long", "build": 1.12, "colors": {
        "skin": SKIN_LIGHT, "shirt": (0.22, 0.24, 0.3), "pants": (0.22, 0.24, 0.3), "shoes": (0.08, 0.06, 0.05),
        "hair": (0.1, 0.08, 0.07), "shades": (0.05, 0.05, 0.07), "white": (0.95, 0.95, 0.95), "tie": (0.8, 0.1, 0.12),
        "leather": (0.42, 0.24, 0.12), "gold": (0.95, 0.75, 0.25)}}, flatyboss),
    "Footballer": ({"sleeves": "short", "legs": "shorts", "sock_top": 0.25, "colors": {
        "skin": SKIN_DARK, "shirt": (0.1, 0.6, 0.25), "sleeve": (0.1, 0.6, 0.25), "pants": (0.96, 0.96, 0.96),
        "socks": (0.1, 0.6, 0.25), "shoes": (0.1, 0.1, 0.1), "hair": (0.05, 0.04, 0.03), "white": (0.97, 0.97, 0.97)}},
                   footballer),
    "Goalkeeper": ({"sleeves": "long", "legs": "shorts", "sock_top": 0.1, "hands": "gloves", "thumbs": False, "colors": {
        "skin": SKIN_TAN, "shirt": (0.98, 0.45, 0.05), "sleeve": (0.98, 0.45, 0.05), "pants": (0.1, 0.1, 0.12),
        "socks": (0.98, 0.45, 0.05), "shoes": (0.1, 0.1, 0.1), "hair": (0.3, 0.18, 0.08), "gloves": (0.55, 0.95, 0.15),
        "white": (0.97, 0.97, 0.97), "cap": (0.1, 0.1, 0.12)}}, goalkeeper),
    "Hero": ({"sleeves": "long", "legs": "long", "hands": "boots", "build": 1.08, "colors": {
        "skin": SKIN_LIGHT, "shirt": (0.15, 0.3, 0.85), "pants": (0.15, 0.3, 0.85), "shoes": (0.85, 0.1, 0.1),
        "boots": (0.85, 0.1, 0.1), "cape": (0.85, 0.1, 0.1), "hair": (0.05, 0.05, 0.08), "mask": (0.05, 0.05, 0.08),
        "emblem": (0.98, 0.85, 0.1)}}, hero),
    "Hockey": ({"sleeves": "long", "legs": "shorts", "sock_top": 0.0, "hands": "gloves", "thumbs": False,
                "build": 1.1, "brows": None, "colors": {
        "skin": SKIN_LIGHT, "shirt": (0.8, 0.08, 0.1), "sleeve": (0.8, 0.08, 0.1), "pants": (0.08, 0.08, 0.1),
        "socks": (0.8, 0.08, 0.1), "shoes": (0.08, 0.08, 0.1), "gloves": (0.08, 0.08, 0.1), "hair": (0, 0, 0),
        "helmet": (0.96, 0.96, 0.96), "cage": (0.45, 0.45, 0.5), "stick": (0.12, 0.12, 0.12),
        "white": (0.96, 0.96, 0.96)}}, hockey),
    "Karate": ({"sleeves": "long", "legs": "long", "shoes": "skin", "colors": {
        "skin": SKIN_TAN, "shirt": (0.97, 0.97, 0.95), "pants": (0.97, 0.97, 0.95), "shoes": SKIN_TAN,
        "hair": (0.06, 0.05, 0.05), "band": (0.85, 0.08, 0.1), "belt": (0.06, 0.06, 0.06), "white": (0.85, 0.85, 0.82)}},
               karate),
    "Repairer": ({"sleeves": "short", "legs": "long", "colors": {
        "skin": SKIN_LIGHT, "shirt": (0.95, 0.95, 0.92), "sleeve": (0.95, 0.95, 0.92), "pants": (0.2, 0.35, 0.85),
        "shoes": (0.42, 0.25, 0.12), "hair": (0.4, 0.24, 0.1), "cap": (0.98, 0.82, 0.15), "pocket": (0.16, 0.28, 0.7),
        "steel": (0.62, 0.65, 0.7), "gold": (0.95, 0.75, 0.25)}}, repairer),
    "Roller": ({"sleeves": "none", "legs": "shorts", "sock_top": 0.3, "colors": {
        "skin": SKIN_BROWN, "shirt": (0.1, 0.75, 0.72), "pants": (0.95, 0.3, 0.6), "socks": (0.97, 0.97, 0.97),
        "shoes": (0.97, 0.97, 0.97), "hair": (0.1, 0.06, 0.05), "helmet": (0.95, 0.3, 0.6), "pads": (0.15, 0.15, 0.18),
        "plate": (0.6, 0.6, 0.65), "wheels": (0.98, 0.85, 0.1)}}, roller),
    "Skater": ({"sleeves": "long", "legs": "long", "colors": {
        "skin": SKIN_LIGHT, "shirt": (0.55, 0.3, 0.85), "pants": (0.78, 0.7, 0.95), "shoes": (0.97, 0.97, 0.97),
        "hair": (0.9, 0.75, 0.35), "muffs": (0.98, 0.5, 0.75), "scarf": (0.98, 0.5, 0.75), "blade": (0.8, 0.85, 0.9)}},
               skater),
    "Skier": ({"sleeves": "long", "legs": "long", "hands": "mittens", "build": 1.12, "leg_build": 1.1, "colors": {
        "skin": SKIN_LIGHT, "shirt": (0.98, 0.5, 0.08), "pants": (0.1, 0.2, 0.45), "shoes": (0.45, 0.47, 0.5),
        "mittens": (0.1, 0.2, 0.45), "hair": (0.3, 0.2, 0.1), "hat": (0.85, 0.1, 0.15), "white": (0.97, 0.97, 0.97),
        "goggles": (0.98, 0.6, 0.1), "strap": (0.1, 0.1, 0.1), "skis": (0.85, 0.1, 0.15), "pole": (0.7, 0.72, 0.75)}},
              skier),
    "Tennis": ({"sleeves": "short", "legs": "shorts", "sock_top": 0.75, "colors": {
        "skin": SKIN_TAN, "shirt": (0.97, 0.97, 0.97), "sleeve": (0.97, 0.97, 0.97), "pants": (0.97, 0.97, 0.97),
        "socks": (0.97, 0.97, 0.97), "shoes": (0.97, 0.97, 0.97), "hair": (0.5, 0.3, 0.12), "band": (0.15, 0.65, 0.3),
        "grip": (0.1, 0.1, 0.1), "frame": (0.15, 0.65, 0.3), "strings": (0.9, 0.9, 0.8), "ball": (0.8, 0.95, 0.15)}},
               tennis),
    "Volleyball": ({"sleeves": "none", "legs": "shorts", "sock_top": 0.8, "colors": {
        "skin": SKIN_LIGHT, "shirt": (0.98, 0.82, 0.1), "pants": (0.1, 0.25, 0.7), "socks": (0.97, 0.97, 0.97),
        "shoes": (0.97, 0.97, 0.97), "hair": (0.95, 0.8, 0.45), "pads": (0.1, 0.1, 0.12), "ball": (0.97, 0.97, 0.97),
        "ball2": (0.1, 0.35, 0.85)}}, volleyball),
}
