"""The seven scenery kits: every prop a function that draws it into a Shape.
Sizes are world units (a runner is about 1.8 tall, the course 10 wide); the
props stand on the ground or water far below the course and beside it, so
they are large and simple, with a few strong colours each that read at a
run."""
import math

from shapes import beam, box, colour, frustum, prism, rock

for name, rgb in {
    # harbour
    "crane yellow": (0.95, 0.72, 0.12), "crane dark": (0.25, 0.24, 0.26),
    "container red": (0.78, 0.2, 0.15), "container blue": (0.15, 0.36, 0.65),
    "container green": (0.2, 0.55, 0.35), "container orange": (0.92, 0.5, 0.15),
    "hull": (0.16, 0.22, 0.32), "hull red": (0.7, 0.15, 0.12), "cabin white": (0.92, 0.92, 0.88),
    "warehouse": (0.62, 0.55, 0.48), "roof grey": (0.42, 0.45, 0.5), "lamp": (1.0, 0.92, 0.6),
    "post black": (0.12, 0.12, 0.14), "buoy red": (0.88, 0.18, 0.14), "concrete": (0.66, 0.66, 0.64),
    # rooftops
    "brick": (0.62, 0.32, 0.24), "brick dark": (0.45, 0.24, 0.2), "stone": (0.75, 0.72, 0.66),
    "window": (0.3, 0.42, 0.55), "window lit": (0.98, 0.85, 0.5), "roof tar": (0.24, 0.24, 0.27),
    "wood tank": (0.55, 0.38, 0.22), "steel": (0.6, 0.63, 0.68), "billboard": (0.95, 0.95, 0.9),
    "billboard red": (0.9, 0.2, 0.3), "glass": (0.55, 0.78, 0.9), "aerial red": (0.9, 0.1, 0.1),
    # canyon
    "sandstone": (0.78, 0.42, 0.24), "sandstone light": (0.9, 0.62, 0.4),
    "sandstone dark": (0.55, 0.28, 0.18), "cactus": (0.3, 0.55, 0.28), "cactus dark": (0.2, 0.4, 0.2),
    "rope": (0.7, 0.58, 0.38), "plank": (0.5, 0.35, 0.2), "dead wood": (0.45, 0.38, 0.32),
    # forest
    "pine": (0.14, 0.38, 0.2), "pine light": (0.22, 0.5, 0.26), "bark": (0.36, 0.24, 0.15),
    "granite": (0.52, 0.54, 0.55), "moss": (0.35, 0.5, 0.25), "log": (0.55, 0.38, 0.22),
    "log end": (0.85, 0.7, 0.45), "cabin roof": (0.3, 0.2, 0.16), "cabin wall": (0.62, 0.44, 0.28),
    # ice
    "ice": (0.82, 0.92, 0.98), "ice blue": (0.55, 0.78, 0.92), "ice deep": (0.35, 0.6, 0.82),
    "snow": (0.96, 0.97, 1.0), "lighthouse red": (0.85, 0.18, 0.16), "lighthouse white": (0.95, 0.95, 0.95),
    "lamp glow": (1.0, 0.95, 0.7),
    # foundry
    "soot": (0.2, 0.19, 0.2), "rust": (0.6, 0.3, 0.15), "rust dark": (0.38, 0.2, 0.12),
    "hazard": (0.95, 0.75, 0.1), "pipe": (0.5, 0.52, 0.55), "molten": (1.0, 0.55, 0.1),
    "tank white": (0.82, 0.8, 0.75), "girder red": (0.7, 0.22, 0.15),
    # market
    "awning red": (0.9, 0.2, 0.22), "awning white": (0.97, 0.93, 0.85), "awning teal": (0.1, 0.6, 0.6),
    "stall wood": (0.6, 0.42, 0.26), "lantern red": (1.0, 0.3, 0.2), "lantern gold": (1.0, 0.78, 0.25),
    "neon pink": (1.0, 0.3, 0.75), "neon cyan": (0.3, 0.95, 1.0), "neon green": (0.5, 1.0, 0.35),
    "sign dark": (0.12, 0.1, 0.18), "tent purple": (0.5, 0.25, 0.65), "tent gold": (0.95, 0.7, 0.2),
    "crate": (0.7, 0.52, 0.3), "fruit orange": (1.0, 0.55, 0.1), "fruit green": (0.45, 0.8, 0.2),
}.items():
    colour(name, rgb)


# --- harbour ---------------------------------------------------------------

def crane(s):
    """A dock crane: four legs, a cab and a long boom over the water."""
    for x in (-2.5, 2.5):
        for y in (-2.5, 2.5):
            box(s, (x, y, 0), (0.7, 0.7, 11), "crane yellow")
    beam(s, (-2.5, -2.5, 6), (2.5, 2.5, 6), 0.4, "crane yellow")
    beam(s, (-2.5, 2.5, 6), (2.5, -2.5, 6), 0.4, "crane yellow")
    box(s, (0, 0, 11), (6.6, 6.6, 1.2), "crane yellow")
    box(s, (1, 0, 12.2), (3, 3, 2.4), "crane dark", top_colour="crane yellow")
    beam(s, (-12, 0, 13.5), (9, 0, 13.5), 1.0, "crane yellow")
    box(s, (-1, 0, 12.2), (0.8, 0.8, 6), "crane yellow")
    beam(s, (-1, 0, 18), (-12, 0, 14), 0.25, "crane dark")
    beam(s, (-1, 0, 18), (9, 0, 14), 0.25, "crane dark")
    box(s, (8, 0, 11.5), (2, 2.2, 1.6), "concrete")


def containers(s):
    """Shipping containers stacked three high."""
    colours = ["container red", "container blue", "container green", "container orange"]
    k = 0
    for row, count in enumerate((3, 2, 1)):
        for i in range(count):
            box(s, ((i - (count - 1) / 2) * 2.6, 0, row * 2.6), (2.5, 6.0, 2.55), colours[k % 4])
            k += 1
    box(s, (0, 6.5, 0), (2.5, 6.0, 2.55), "container blue")


def boat(s):
    """A fishing boat: a pointed hull, a wheelhouse and a mast."""
    hull = [(-2, -5, 0.3), (2, -5, 0.3), (2.2, 3, 0.3), (0, 6.5, 0.3),
            (-2.2, 3, 0.3), (-2.4, -5.3, 2.6), (2.4, -5.3, 2.6), (2.6, 3.2, 2.6),
            (0, 7.5, 2.9), (-2.6, 3.2, 2.6)]
    s.add(hull, [(0, 1, 6, 5), (1, 2, 7, 6), (2, 3, 8, 7), (3, 4, 9, 8), (4, 0, 5, 9),
                 (4, 3, 2, 1, 0)], "hull red")
    s.add(hull, [(5, 6, 7, 8, 9)], "plank")
    box(s, (0, -2.2, 2.6), (3.2, 3.2, 2.4), "cabin white", top_colour="hull")
    box(s, (0, 1.8, 2.6), (0.3, 0.3, 6), "post black")
    beam(s, (0, 1.8, 8.4), (0, 6.8, 3.0), 0.12, "post black")


def warehouse(s):
    """A long shed with a gabled roof and big doors."""
    box(s, (0, 0, 0), (14, 8, 5), "warehouse")
    prism(s, (0, 0, 5), (14.4, 8.6, 2.6), "roof grey", end_colour="warehouse")
    for x in (-4, 0, 4):
        box(s, (x, -4.05, 0), (2.6, 0.2, 3.6), "container blue")


def lamp_post(s):
    """A quay lamp: a tall post with a lamp head."""
    box(s, (0, 0, 0), (1.2, 1.2, 0.6), "concrete")
    frustum(s, (0, 0, 0.6), 0.25, 7.5, "post black", top_radius=0.15, sides=6)
    beam(s, (0, 0, 7.8), (1.4, 0, 7.8), 0.2, "post black")
    box(s, (1.4, 0, 6.9), (0.8, 0.8, 0.9), "lamp", top_colour="post black")


def buoy(s):
    """A navigation buoy, red with a cage and a light."""
    frustum(s, (0, 0, 0), 1.6, 1.4, "buoy red", top_radius=1.2)
    frustum(s, (0, 0, 1.4), 0.8, 2.4, "buoy red", top_radius=0.3, sides=6)
    box(s, (0, 0, 3.8), (0.5, 0.5, 0.6), "lamp")


def jetty(s):
    """A short jetty on piles, with bollards."""
    for x in (-5, 0, 5):
        for y in (-1.5, 1.5):
            box(s, (x, y, 0), (0.5, 0.5, 2.2), "post black")
    box(s, (0, 0, 2.2), (12, 4, 0.4), "plank")
    for x in (-4, 0, 4):
        frustum(s, (x, 1.2, 2.6), 0.35, 0.8, "post black", top_radius=0.45, sides=6)


# --- rooftops --------------------------------------------------------------

def _block(s, size, wall, lit_every=3):
    """A city block: walls with rows of windows, a tar roof; returns its height."""
    w, d, h = size
    box(s, (0, 0, 0), (w, d, h), wall, top_colour="roof tar")
    floors = int(h // 3)
    for f in range(floors):
        z = f * 3 + 1.2
        for side in (-1, 1):
            for i in range(int(w // 2.5)):
                x = (i - (int(w // 2.5) - 1) / 2) * 2.5
                lit = (i + f) % lit_every == 0
                box(s, (x, side * (d / 2 + 0.05), z), (1.2, 0.12, 1.4),
                    "window lit" if lit else "window")
    box(s, (0, 0, h), (w + 0.4, d + 0.4, 0.5), "stone")
    return h + 0.5


def chimneys(s):
    h = _block(s, (9, 9, 13), "brick")
    for x, y in ((-2.5, -2), (2.5, 1.5), (0.5, -2.8)):
        box(s, (x, y, h), (1.2, 1.2, 3.2), "brick dark", top_colour="soot")


def water_tower(s):
    h = _block(s, (10, 10, 11), "brick dark")
    for x in (-1.6, 1.6):
        for y in (-1.6, 1.6):
            box(s, (x, y, h), (0.3, 0.3, 3), "steel")
    frustum(s, (0, 0, h + 3), 2.4, 3.6, "wood tank", sides=10)
    frustum(s, (0, 0, h + 6.6), 2.6, 1.6, "roof tar", top_radius=0.01, sides=10)


def antenna(s):
    h = _block(s, (8, 8, 16), "stone")
    box(s, (0, 0, h), (3, 3, 1.5), "roof tar")
    frustum(s, (0, 0, h + 1.5), 0.35, 9, "steel", top_radius=0.1, sides=4)
    for z in (3, 6):
        beam(s, (-1.5, 0, h + 1.5 + z), (1.5, 0, h + 1.5 + z), 0.15, "steel")
    box(s, (0, 0, h + 10.5), (0.5, 0.5, 0.5), "aerial red")


def billboard(s):
    h = _block(s, (11, 8, 10), "brick")
    for x in (-4, 4):
        box(s, (x, 0, h), (0.4, 0.4, 3), "steel")
    box(s, (0, 0, h + 3), (11, 0.4, 4.5), "billboard")
    box(s, (-2.5, -0.25, h + 3.8), (4.5, 0.1, 2.9), "billboard red")
    box(s, (2.8, -0.25, h + 3.8), (3.5, 0.1, 2.9), "container blue")


def skylights(s):
    h = _block(s, (12, 9, 9), "stone", lit_every=2)
    for x in (-3.5, 0, 3.5):
        prism(s, (x, 0, h), (2.4, 5, 1.6), "glass", turn=90, end_colour="steel")


def tower(s):
    h = _block(s, (7, 7, 24), "window", lit_every=4)
    box(s, (0, 0, h), (4, 4, 3), "stone")
    frustum(s, (0, 0, h + 3), 1.8, 3, "steel", top_radius=0.01, sides=4, turn=45)


# --- canyon ----------------------------------------------------------------

def mesa(s):
    """A flat-topped butte in red bands."""
    frustum(s, (0, 0, 0), 9, 5, "sandstone dark", top_radius=7.8, sides=9)
    frustum(s, (0, 0, 5), 7.8, 6, "sandstone", top_radius=7, sides=9)
    frustum(s, (0, 0, 11), 7, 3, "sandstone light", top_radius=6.6, sides=9, top_colour="sandstone")


def rocks(s):
    rock(s, (0, 0, 0), (6, 5, 4), "sandstone", 3, top_colour="sandstone light")
    rock(s, (4.5, 1.5, 0), (3.5, 3, 2.4), "sandstone dark", 5)
    rock(s, (-3.5, 2.5, 0), (2.5, 2.5, 1.8), "sandstone", 7)


def cactus(s):
    """A saguaro with two arms."""
    frustum(s, (0, 0, 0), 0.55, 7, "cactus", top_radius=0.45, sides=7, top_colour="cactus dark")
    for side, z in ((-1, 2.6), (1, 3.6)):
        beam(s, (0, 0, z), (side * 1.6, 0, z), 0.8, "cactus")
        frustum(s, (side * 1.6, 0, z - 0.4), 0.4, 2.8, "cactus", top_radius=0.35, sides=6,
                top_colour="cactus dark")


def rope_bridge(s):
    """Two rock pillars with a sagging plank bridge between them."""
    for x in (-7, 7):
        frustum(s, (x, 0, 0), 2.6, 9, "sandstone", top_radius=2.0, sides=7,
                top_colour="sandstone light")
    points = 9
    for i in range(points):
        t = i / (points - 1)
        x = -5.5 + 11 * t
        z = 9 - 1.6 * math.sin(math.pi * t)
        box(s, (x, 0, z - 0.2), (1.0, 2.2, 0.2), "plank")
    for y in (-1.1, 1.1):
        for i in range(points - 1):
            t0, t1 = i / (points - 1), (i + 1) / (points - 1)
            a = (-5.5 + 11 * t0, y, 10 - 1.6 * math.sin(math.pi * t0))
            b = (-5.5 + 11 * t1, y, 10 - 1.6 * math.sin(math.pi * t1))
            beam(s, a, b, 0.12, "rope")
        for x in (-5.6, 5.6):
            box(s, (x, y, 8.8), (0.25, 0.25, 1.6), "plank")


def hoodoo(s):
    """A tall spire of soft rock with a hard cap."""
    frustum(s, (0, 0, 0), 2.2, 4, "sandstone dark", top_radius=1.4, sides=7)
    frustum(s, (0, 0, 4), 1.4, 5, "sandstone", top_radius=0.9, sides=7)
    frustum(s, (0, 0, 9), 0.9, 1, "sandstone", top_radius=1.0, sides=7)
    rock(s, (0, 0, 10), (3, 2.6, 1.4), "sandstone light", 11)


def dead_tree(s):
    frustum(s, (0, 0, 0), 0.4, 5, "dead wood", top_radius=0.2, sides=5)
    for a, z, length in ((30, 3, 2.4), (160, 3.8, 2.0), (260, 2.4, 1.8), (100, 4.6, 1.4)):
        end = (math.cos(math.radians(a)) * length, math.sin(math.radians(a)) * length,
               z + length * 0.7)
        beam(s, (0, 0, z), end, 0.2, "dead wood")


# --- forest ----------------------------------------------------------------

def _pine(s, at, height, colour_name="pine"):
    x, y = at
    frustum(s, (x, y, 0), 0.35, height * 0.3, "bark", sides=5)
    for i, (z, r) in enumerate(((0.2, 0.3), (0.45, 0.24), (0.68, 0.16))):
        frustum(s, (x, y, height * z), height * r, height * 0.38,
                colour_name if i % 2 == 0 else "pine light", top_radius=0, sides=7, turn=i * 20)


def pine(s):
    _pine(s, (0, 0), 12)


def pines(s):
    _pine(s, (0, 0), 11)
    _pine(s, (3.6, 1.8), 8.5, "pine light")
    _pine(s, (-2.4, 3.2), 9.5)
    _pine(s, (1.2, -3.4), 7)


def boulder(s):
    rock(s, (0, 0, 0), (5, 4.4, 3.4), "granite", 2, top_colour="moss")
    rock(s, (3.2, -1.6, 0), (2.4, 2.2, 1.6), "granite", 9)


def logs(s):
    """A log pile: three below, two above."""
    for row, count in enumerate((3, 2)):
        for i in range(count):
            y = (i - (count - 1) / 2) * 1.3
            z = row * 1.1 + 0.65
            _log(s, (-3.5, y, z), (3.5, y, z), 0.62)


def _log(s, a, b, radius, sides=7):
    """A round log lying from a to b (along x)."""
    verts, faces = [], []
    for end in (a, b):
        for i in range(sides):
            t = 2 * math.pi * i / sides
            verts.append((end[0], end[1] + math.cos(t) * radius, end[2] + math.sin(t) * radius))
    for i in range(sides):
        j = (i + 1) % sides
        faces.append((i, j, sides + j, sides + i))
    s.add(verts, faces, "log")
    s.add(verts, [tuple(range(sides))], "log end")
    s.add(verts, [tuple(sides + i for i in reversed(range(sides)))], "log end")


def cabin(s):
    """A log cabin with a steep roof, a door and a chimney."""
    box(s, (0, 0, 0), (8, 6, 3.6), "cabin wall")
    prism(s, (0, 0, 3.6), (8.8, 7.2, 3.2), "cabin roof", end_colour="cabin wall")
    box(s, (0, -3.05, 0), (1.4, 0.15, 2.4), "bark")
    box(s, (2.4, -3.05, 1.4), (1.3, 0.15, 1.1), "window lit")
    box(s, (-2.6, 1.2, 3.6), (1.0, 1.0, 4.4), "granite", top_colour="soot")


def stump(s):
    frustum(s, (0, 0, 0), 1.4, 1.2, "bark", top_radius=1.1, sides=8, top_colour="log end")
    rock(s, (2.2, 0.8, 0), (1.6, 1.4, 0.9), "moss", 4)
    _log(s, (-1.2, -2.2, 0.45), (3.2, -3.0, 0.45), 0.45)


# --- ice -------------------------------------------------------------------

def floe(s):
    """A flat slab of sea ice with a snow crust."""
    rock(s, (0, 0, -0.4), (10, 7, 1.4), "ice blue", 21, sides=8, top_colour="snow")


def iceberg(s):
    rock(s, (0, 0, -1), (9, 8, 9), "ice", 31, sides=7, top_colour="snow")
    rock(s, (3, 2, -1), (5, 4.6, 13), "ice blue", 37, sides=6, top_colour="ice")
    rock(s, (-3.6, -2, -1), (4, 3.4, 5), "ice deep", 41, sides=6)


def snow_drift(s):
    rock(s, (0, 0, 0), (8, 5, 2.2), "snow", 51, sides=8)
    rock(s, (3.4, 2, 0), (4, 3, 1.4), "snow", 53, sides=7)


def lighthouse(s):
    rock(s, (0, 0, -0.5), (7, 7, 2.5), "granite", 61, top_colour="snow")
    for i in range(4):
        frustum(s, (0, 0, 1.6 + i * 3), 1.8 - i * 0.2, 3, "lighthouse red" if i % 2 == 0 else
                "lighthouse white", top_radius=1.6 - i * 0.2, sides=10)
    frustum(s, (0, 0, 13.6), 1.2, 1.6, "lamp glow", sides=8)
    frustum(s, (0, 0, 15.2), 1.4, 1.4, "lighthouse red", top_radius=0, sides=8)


def ice_spire(s):
    frustum(s, (0, 0, -0.5), 2.2, 9, "ice blue", top_radius=0, sides=5)
    frustum(s, (1.8, 0.8, -0.5), 1.3, 5.5, "ice", top_radius=0, sides=5, turn=20)
    frustum(s, (-1.4, 1.4, -0.5), 1.0, 4, "ice deep", top_radius=0, sides=5, turn=40)


def igloo(s):
    rings = 4
    for i in range(rings):
        a0, a1 = math.pi / 2 * i / rings, math.pi / 2 * (i + 1) / rings
        frustum(s, (0, 0, 3 * math.sin(a0)), 3 * math.cos(a0), 3 * (math.sin(a1) - math.sin(a0)),
                "snow" if i % 2 == 0 else "ice", top_radius=max(3 * math.cos(a1), 0.01), sides=10)
    box(s, (0, -3.2, 0), (1.6, 1.6, 1.5), "snow")
    box(s, (0, -4.01, 0), (0.9, 0.05, 1.1), "ice deep")


# --- foundry ---------------------------------------------------------------

def chimney(s):
    """A smoke stack in bands, on a base."""
    box(s, (0, 0, 0), (5, 5, 3), "rust dark")
    frustum(s, (0, 0, 3), 1.8, 18, "soot", top_radius=1.2, sides=8)
    for z in (8, 14, 19.5):
        frustum(s, (0, 0, 3 + z - 1), 1.9 - z * 0.03, 1, "hazard", sides=8)


def pipes(s):
    """A run of three pipes on trestles."""
    for x in (-6, 0, 6):
        box(s, (x, 0, 0), (0.5, 4, 0.5), "girder red")
        for y in (-1.8, 1.8):
            box(s, (x, y, 0), (0.4, 0.4, 4), "girder red")
        box(s, (x, 0, 3.6), (0.5, 4, 0.4), "girder red")
    for y, r in ((-1.2, 0.55), (0, 0.4), (1.2, 0.6)):
        verts, faces, sides = [], [], 8
        for end in (-8, 8):
            for i in range(sides):
                t = 2 * math.pi * i / sides
                verts.append((end, y + math.cos(t) * r, 4.0 + r + math.sin(t) * r))
        for i in range(sides):
            j = (i + 1) % sides
            faces.append((i, j, sides + j, sides + i))
        s.add(verts, faces, "pipe" if r != 0.4 else "rust")


def tank(s):
    frustum(s, (0, 0, 0), 4.2, 7, "tank white", sides=12)
    frustum(s, (0, 0, 7), 4.2, 1.6, "tank white", top_radius=1.0, sides=12)
    frustum(s, (0, 0, 3.2), 4.3, 0.6, "hazard", sides=12)
    for i in range(6):
        z = 0.5 + i * 1.2
        a = math.radians(200 + i * 18)
        box(s, (math.cos(a) * 4.4, math.sin(a) * 4.4, z), (0.9, 0.2, 0.12), "rust", turn=math.degrees(a) + 90)


def gantry(s):
    """A portal frame of girders with a hanging hook block."""
    for x in (-6, 6):
        for y in (-1.5, 1.5):
            box(s, (x, y, 0), (0.6, 0.6, 12), "girder red")
        for z in (3, 6, 9):
            beam(s, (x, -1.5, z), (x, 1.5, z + 3), 0.25, "girder red")
    for y in (-1.5, 1.5):
        box(s, (0, y, 12), (13, 0.7, 1), "hazard")
    box(s, (1.5, 0, 12), (1.8, 3.6, 1.2), "soot")
    box(s, (1.5, 0, 6.5), (0.1, 0.1, 5.5), "soot")
    box(s, (1.5, 0, 5.4), (1.2, 1.2, 1.1), "hazard")


def girders(s):
    """A stack of I-beams waiting to be used."""
    for row, count in enumerate((3, 2, 1)):
        for i in range(count):
            y = (i - (count - 1) / 2) * 1.4
            z = row * 1.0
            box(s, (0, y, z), (12, 1.0, 0.15), "girder red")
            box(s, (0, y, z + 0.15), (12, 0.15, 0.7), "girder red")
            box(s, (0, y, z + 0.85), (12, 1.0, 0.15), "rust")


def furnace(s):
    """A blast furnace: a squat tower with a glowing mouth."""
    box(s, (0, 0, 0), (8, 7, 5), "rust dark", top_colour="soot")
    frustum(s, (0, 0, 5), 2.8, 6, "soot", top_radius=2.0, sides=8)
    box(s, (0, -3.55, 0.6), (3.4, 0.2, 2.6), "molten")
    beam(s, (0, 0, 11), (6, 0, 14), 0.8, "pipe")
    box(s, (6, 0, 0), (1.4, 1.4, 14.4), "pipe")


# --- night market ----------------------------------------------------------

def stall(s):
    """A market stall: a counter of fruit under a striped awning."""
    box(s, (0, 0, 0), (5, 2.4, 1.2), "stall wood")
    for i, c in enumerate(("fruit orange", "fruit green", "lantern red")):
        rock(s, ((i - 1) * 1.5, 0, 1.2), (1.3, 1.6, 0.6), c, 70 + i)
    for x in (-2.4, 2.4):
        for y in (-1.1, 1.1):
            box(s, (x, y, 0), (0.2, 0.2, 3.4 if y > 0 else 2.8), "stall wood")
    for i in range(5):
        beam(s, (-2.5 + i, -1.8, 2.8), (-2.5 + i, 1.2, 3.6), 1.0,
             "awning red" if i % 2 == 0 else "awning white")


def lanterns(s):
    """A string of paper lanterns between two poles."""
    for x in (-6, 6):
        box(s, (x, 0, 0), (0.35, 0.35, 6.5), "sign dark")
    for i in range(7):
        t = i / 6
        x = -5 + 10 * t
        z = 6.2 - 1.2 * math.sin(math.pi * t)
        frustum(s, (x, 0, z - 1.3), 0.45, 1.1, "lantern red" if i % 2 == 0 else "lantern gold",
                top_radius=0.35, sides=6)
    for i in range(6):
        t0, t1 = i / 6, (i + 1) / 6
        beam(s, (-6 + 12 * t0, 0, 6.4 - 1.2 * math.sin(math.pi * t0)),
             (-6 + 12 * t1, 0, 6.4 - 1.2 * math.sin(math.pi * t1)), 0.08, "sign dark")


def neon_sign(s):
    """A tall sign board on a pole, its letters in neon bars."""
    box(s, (0, 0, 0), (0.6, 0.6, 6), "sign dark")
    box(s, (0, 0, 6), (6, 0.5, 4.5), "sign dark")
    for i, c in enumerate(("neon pink", "neon cyan", "neon green")):
        box(s, (-1.8 + i * 1.8, -0.3, 6.6), (0.3, 0.1, 3.3), c)
        box(s, (-1.8 + i * 1.8, -0.3, 8.1 + (i % 2) * 1.2), (1.4, 0.1, 0.3), c)
    box(s, (0, -0.3, 6.25), (5.6, 0.1, 0.2), "neon pink")


def tent(s):
    """A round pavilion with a pointed roof in two colours."""
    frustum(s, (0, 0, 0), 3.2, 2.6, "awning white", sides=8)
    frustum(s, (0, 0, 2.6), 3.8, 2.6, "tent purple", top_radius=0, sides=8)
    frustum(s, (0, 0, 5.0), 0.15, 1.2, "tent gold", sides=4)
    box(s, (0, -3.2, 0), (1.6, 0.3, 2.1), "tent gold")


def crates(s):
    for i, (x, y, z, k) in enumerate(((0, 0, 0, 2.0), (2.1, 0.2, 0, 1.8), (1.0, 0, 2.0, 1.8),
                                      (-1.8, 1.6, 0, 1.5))):
        box(s, (x, y, z), (k, k, k), "crate", turn=i * 12, top_colour="stall wood")


def food_cart(s):
    """A cart with a canopy, a lantern and two wheels."""
    box(s, (0, 0, 0.8), (4, 2, 1.6), "awning teal")
    for x in (-1.2, 1.2):
        verts = []
        for i in range(8):
            t = 2 * math.pi * i / 8
            verts.append((x + math.cos(t) * 0.8, -1.05, 0.8 + math.sin(t) * 0.8))
        s.add(verts, [tuple(reversed(range(8)))], "sign dark")
    for x in (-1.8, 1.8):
        box(s, (x, 0.8, 2.4), (0.15, 0.15, 2), "stall wood")
    box(s, (0, 0, 4.4), (4.6, 2.6, 0.3), "awning red")
    frustum(s, (1.8, -1.1, 3.0), 0.35, 0.9, "lantern gold", top_radius=0.3, sides=6)


KITS = {
    "harbour": {"crane": crane, "containers": containers, "boat": boat, "warehouse": warehouse,
                "lamp_post": lamp_post, "buoy": buoy, "jetty": jetty},
    "rooftops": {"chimneys": chimneys, "water_tower": water_tower, "antenna": antenna,
                 "billboard": billboard, "skylights": skylights, "tower": tower},
    "canyon": {"mesa": mesa, "rocks": rocks, "cactus": cactus, "rope_bridge": rope_bridge,
               "hoodoo": hoodoo, "dead_tree": dead_tree},
    "forest": {"pine": pine, "pines": pines, "boulder": boulder, "logs": logs, "cabin": cabin,
               "stump": stump},
    "ice": {"floe": floe, "iceberg": iceberg, "snow_drift": snow_drift, "lighthouse": lighthouse,
            "ice_spire": ice_spire, "igloo": igloo},
    "foundry": {"chimney": chimney, "pipes": pipes, "tank": tank, "gantry": gantry,
                "girders": girders, "furnace": furnace},
    "market": {"stall": stall, "lanterns": lanterns, "neon_sign": neon_sign, "tent": tent,
               "crates": crates, "food_cart": food_cart},
}
