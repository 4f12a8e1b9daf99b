"""Low-polygon shapes for the scenery props, in Blender's axes (z up, the
prop's foot at z = 0), each face coloured by a swatch of the shared palette
(assets/props/palette.png). Plain Python: build.py hands the result to
Blender, which writes the glTF files."""
import math
import random

# The palette's swatches: SWATCH pixels square, GRID of them a row.
SWATCH = 4
GRID = 16

COLOURS = {}  # name -> (r, g, b), 0 to 1, in the order the palette holds them


def colour(name, rgb=None):
    """The swatch index of a named colour, adding it the first time it is given."""
    if name not in COLOURS:
        if rgb is None:
            raise KeyError(f"colour {name} has no value")
        if len(COLOURS) >= GRID * GRID:
            raise ValueError("the palette is full")
        COLOURS[name] = rgb
    return list(COLOURS).index(name)


def swatch_uv(index):
    """The centre of a swatch, as Blender counts texture coordinates (v up)."""
    col, row = index % GRID, index // GRID
    size = SWATCH * GRID
    return ((col * SWATCH + SWATCH / 2) / size, 1 - (row * SWATCH + SWATCH / 2) / size)


def palette_rows():
    """The palette image, rows top to bottom, RGBA bytes."""
    size = SWATCH * GRID
    rows = [bytearray(size * 4) for _ in range(size)]
    for i, rgb in enumerate(COLOURS.values()):
        col, row = i % GRID, i // GRID
        px = bytes(int(round(c * 255)) for c in rgb) + b"\xff"
        for y in range(row * SWATCH, (row + 1) * SWATCH):
            for x in range(col * SWATCH, (col + 1) * SWATCH):
                rows[y][x * 4:x * 4 + 4] = px
    return rows


class Shape:
    """Vertices and faces (counter-clockwise seen from outside), a colour a face."""

    def __init__(self):
        self.verts = []
        self.faces = []
        self.colours = []

    def add(self, verts, faces, colour_name):
        base = len(self.verts)
        self.verts.extend(verts)
        self.faces.extend([tuple(base + i for i in f) for f in faces])
        self.colours.extend([colour(colour_name)] * len(faces))

    def triangles(self):
        return sum(len(f) - 2 for f in self.faces)

    def bounds(self):
        xs, ys, zs = zip(*self.verts)
        return (min(xs), min(ys), min(zs)), (max(xs), max(ys), max(zs))


def place(points, at=(0, 0, 0), turn=0.0):
    """Points turned `turn` degrees about z, then moved to `at`."""
    c, s = math.cos(math.radians(turn)), math.sin(math.radians(turn))
    return [(at[0] + x * c - y * s, at[1] + x * s + y * c, at[2] + z) for x, y, z in points]


def box(shape, at, size, colour_name, turn=0.0, top_colour=None):
    """A box standing on `at` (its foot's centre), `size` = (x, y, z)."""
    hx, hy, h = size[0] / 2, size[1] / 2, size[2]
    p = place([(-hx, -hy, 0), (hx, -hy, 0), (hx, hy, 0), (-hx, hy, 0),
               (-hx, -hy, h), (hx, -hy, h), (hx, hy, h), (-hx, hy, h)], at, turn)
    sides = [(0, 1, 5, 4), (1, 2, 6, 5), (2, 3, 7, 6), (3, 0, 4, 7), (3, 2, 1, 0)]
    shape.add(p, sides, colour_name)
    shape.add([p[4], p[5], p[6], p[7]], [(0, 1, 2, 3)], top_colour or colour_name)


def frustum(shape, at, radius, height, colour_name, top_radius=None, sides=8, turn=0.0,
            top_colour=None):
    """A cylinder, or a cone cut off at `top_radius` (0: a point)."""
    top_radius = radius if top_radius is None else top_radius
    ring = [(math.cos(2 * math.pi * i / sides), math.sin(2 * math.pi * i / sides))
            for i in range(sides)]
    bottom = [(radius * x, radius * y, 0) for x, y in ring]
    if top_radius <= 0:
        p = place(bottom + [(0, 0, height)], at, turn)
        faces = [(i, (i + 1) % sides, sides) for i in range(sides)]
        shape.add(p, faces, colour_name)
        shape.add(p[:sides], [tuple(reversed(range(sides)))], colour_name)
        return
    top = [(top_radius * x, top_radius * y, height) for x, y in ring]
    p = place(bottom + top, at, turn)
    faces = [(i, (i + 1) % sides, sides + (i + 1) % sides, sides + i) for i in range(sides)]
    shape.add(p, faces, colour_name)
    shape.add(p[:sides], [tuple(reversed(range(sides)))], colour_name)
    shape.add(p[sides:], [tuple(range(sides))], top_colour or colour_name)


def prism(shape, at, size, colour_name, turn=0.0, end_colour=None):
    """A gable: a triangular prism along x, `size` = (length, width, height)."""
    hx, hy, h = size[0] / 2, size[1] / 2, size[2]
    p = place([(-hx, -hy, 0), (hx, -hy, 0), (hx, 0, h), (-hx, 0, h), (hx, hy, 0), (-hx, hy, 0)],
              at, turn)
    shape.add(p, [(0, 1, 2, 3), (4, 5, 3, 2), (5, 4, 1, 0)], colour_name)
    shape.add(p, [(1, 4, 2), (5, 0, 3)], end_colour or colour_name)


def beam(shape, a, b, thickness, colour_name):
    """A square bar from point a to point b."""
    ax, ay, az = a
    d = [b[i] - a[i] for i in range(3)]
    length = math.sqrt(sum(c * c for c in d))
    f = [c / length for c in d]
    up = (0, 0, 1) if abs(f[2]) < 0.9 else (1, 0, 0)
    u = _normal(_cross(f, up))
    v = _cross(u, f)
    t = thickness / 2
    corners = []
    for along in (0, length):
        for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            corners.append(tuple(a[i] + f[i] * along + (u[i] * su + v[i] * sv) * t
                                 for i in range(3)))
    faces = [(4, 5, 1, 0), (5, 6, 2, 1), (6, 7, 3, 2), (7, 4, 0, 3), (0, 1, 2, 3), (7, 6, 5, 4)]
    shape.add(corners, faces, colour_name)


def rock(shape, at, size, colour_name, seed, sides=7, top_colour=None):
    """A lumpy boulder: a ring above a ring, jittered, `size` = (x, y, z)."""
    rnd = random.Random(seed)
    rings = [(0.0, 0.85), (0.45, 1.0), (0.85, 0.6)]
    verts = []
    for z, r in rings:
        for i in range(sides):
            a = 2 * math.pi * (i + rnd.uniform(-0.2, 0.2)) / sides
            k = r * rnd.uniform(0.8, 1.1)
            verts.append((math.cos(a) * k * size[0] / 2, math.sin(a) * k * size[1] / 2,
                          (z + rnd.uniform(-0.06, 0.06)) * size[2]))
    verts.append((rnd.uniform(-0.1, 0.1) * size[0], rnd.uniform(-0.1, 0.1) * size[1], size[2]))
    p = place(verts, at, rnd.uniform(0, 360))
    faces = []
    for ring in range(len(rings) - 1):
        for i in range(sides):
            j = (i + 1) % sides
            a, b = ring * sides, (ring + 1) * sides
            faces.append((a + i, a + j, b + j, b + i))
    shape.add(p, faces, colour_name)
    top = len(rings) - 1
    shape.add(p, [(top * sides + i, top * sides + (i + 1) % sides, len(verts) - 1)
                  for i in range(sides)], top_colour or colour_name)
    shape.add(p, [tuple(reversed(range(sides)))], colour_name)


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _normal(a):
    n = math.sqrt(sum(c * c for c in a))
    return tuple(c / n for c in a)
