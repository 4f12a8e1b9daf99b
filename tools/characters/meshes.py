"""Geometry for the characters: smooth skinned parts made by Blender's skin
and subdivision modifiers over a stick of joints, and rigid primitives (the
face, hair, hats and props) that follow a single bone. Everything is
gathered into one MeshBuilder and becomes one mesh with a material per part."""
import math

import bmesh
import bpy
import numpy as np
from mathutils import Euler, Matrix, Vector

from skeleton import BONES


class MeshBuilder:
    def __init__(self):
        self.verts = []
        self.faces = []
        self.face_material = []
        self.face_smooth = []
        self.weights = []  # per vertex: {bone: weight}

    def add(self, verts, faces, materials, weights, smooth=True):
        base = len(self.verts)
        self.verts.extend(tuple(v) for v in verts)
        self.faces.extend(tuple(base + i for i in f) for f in faces)
        if isinstance(materials, str):
            materials = [materials] * len(faces)
        self.face_material.extend(materials)
        self.face_smooth.extend([smooth] * len(faces))
        self.weights.extend(weights)


def _segment_distances(points, bones):
    """Distance of every point to every bone's segment, and the position along it."""
    d = np.empty((len(points), len(bones)))
    t = np.empty((len(points), len(bones)))
    for j, b in enumerate(bones):
        a = np.array(BONES[b][0], dtype=float)
        ab = np.array(BONES[b][1], dtype=float) - a
        u = np.clip(((points - a) @ ab) / (ab @ ab), 0.0, 1.0)
        closest = a + u[:, None] * ab
        d[:, j] = np.linalg.norm(points - closest, axis=1)
        t[:, j] = u
    return d, t


def smooth_weights(points, bones, keep=2, power=4.0):
    """Inverse-distance weights over the part's own bones, the nearest two
    blended, so joints bend smoothly and no part follows a bone it is far from."""
    d, t = _segment_distances(points, bones)
    w = 1.0 / np.maximum(d, 1e-4) ** power
    order = np.argsort(-w, axis=1)
    out = []
    for i in range(len(points)):
        top = order[i, :keep]
        total = sum(w[i, j] for j in top)
        out.append({bones[j]: float(w[i, j] / total) for j in top if w[i, j] / total > 0.02})
    return out, d, t


def skin_part(builder, points, radii, bones, material_of, levels=2):
    """A smooth tube through `points` (a chain) with the given (x, y) radii.
    `material_of(bone, t, centre)` names the material of each face from the
    bone nearest to it and how far along that bone it lies."""
    mesh = bpy.data.meshes.new("part")
    mesh.from_pydata([tuple(p) for p in points], [(i, i + 1) for i in range(len(points) - 1)], [])
    obj = bpy.data.objects.new("part", mesh)
    bpy.context.scene.collection.objects.link(obj)
    obj.modifiers.new("skin", "SKIN")
    for i, r in enumerate(radii):
        obj.data.skin_vertices[0].data[i].radius = r
    sub = obj.modifiers.new("sub", "SUBSURF")
    sub.levels = levels
    depsgraph = bpy.context.evaluated_depsgraph_get()
    evaluated = obj.evaluated_get(depsgraph)
    data = evaluated.to_mesh()
    verts = np.array([v.co[:] for v in data.vertices])
    faces = [tuple(p.vertices) for p in data.polygons]
    evaluated.to_mesh_clear()
    bpy.data.objects.remove(obj)
    bpy.data.meshes.remove(mesh)

    weights, _, _ = smooth_weights(verts, bones)
    centres = np.array([verts[list(f)].mean(axis=0) for f in faces])
    d, t = _segment_distances(centres, bones)
    nearest = np.argmin(d, axis=1)
    materials = [material_of(bones[nearest[i]], t[i, nearest[i]], centres[i]) for i in range(len(faces))]
    builder.add(verts, faces, materials, weights)


# Rigid primitives, built with bmesh and placed by location (model units),
# rotation (Euler degrees, XYZ) and scale.

def _bm_to_arrays(bm):
    bm.verts.ensure_lookup_table()
    verts = [v.co.copy() for v in bm.verts]
    faces = [tuple(v.index for v in f.verts) for f in bm.faces]
    bm.free()
    return verts, faces


def _sphere(segments=16, rings=10):
    bm = bmesh.new()
    bmesh.ops.create_uvsphere(bm, u_segments=segments, v_segments=rings, radius=0.5)
    return _bm_to_arrays(bm)


def _cube():
    bm = bmesh.new()
    bmesh.ops.create_cube(bm, size=1.0)
    return _bm_to_arrays(bm)


def _cylinder(segments=10, top=0.5, bottom=0.5):
    bm = bmesh.new()
    bmesh.ops.create_cone(bm, cap_ends=True, segments=segments, radius1=bottom, radius2=top, depth=1.0)
    return _bm_to_arrays(bm)


def _torus(segments=20, tube_segments=8, minor=0.15):
    verts, faces = [], []
    for i in range(segments):
        a = 2 * math.pi * i / segments
        for j in range(tube_segments):
            b = 2 * math.pi * j / tube_segments
            r = 0.5 + minor * math.cos(b)
            verts.append(Vector((r * math.cos(a), r * math.sin(a), minor * math.sin(b))))
    for i in range(segments):
        for j in range(tube_segments):
            a, b = i * tube_segments + j, ((i + 1) % segments) * tube_segments + j
            c = ((i + 1) % segments) * tube_segments + (j + 1) % tube_segments
            d = i * tube_segments + (j + 1) % tube_segments
            faces.append((a, b, c, d))
    return verts, faces


SHAPES = {
    "head": lambda: _sphere(14, 10),
    "sphere": lambda: _sphere(10, 7),
    "ball": lambda: _sphere(7, 5),
    "cube": _cube,
    "cylinder": _cylinder,
    "cone": lambda: _cylinder(top=0.0),
    "torus": lambda: _torus(12, 5),
    "ring": lambda: _torus(12, 4, minor=0.06),
}


def prop(builder, shape, bone, material, location, scale=(1, 1, 1), rotation=(0, 0, 0), smooth=True):
    """A rigid primitive following `bone`. Primitives are unit sized (a sphere
    and a cylinder of diameter 1 and height 1, a torus of outer diameter about 1.3)."""
    verts, faces = SHAPES[shape]()
    m = Matrix.Translation(Vector(location)) @ Euler([math.radians(a) for a in rotation]).to_matrix().to_4x4() \
        @ Matrix.Diagonal(Vector(scale)).to_4x4()
    placed = [m @ v for v in verts]
    builder.add(placed, faces, material, [{bone: 1.0} for _ in placed], smooth=smooth and shape != "cube")


def finish(builder, name, materials):
    """Makes the Blender mesh object with its materials and vertex groups."""
    mesh = bpy.data.meshes.new(name)
    mesh.from_pydata(builder.verts, [], builder.faces)
    names = sorted(set(builder.face_material), key=builder.face_material.index)
    for n in names:
        mesh.materials.append(materials[n])
    index = {n: i for i, n in enumerate(names)}
    for p, m, s in zip(mesh.polygons, builder.face_material, builder.face_smooth):
        p.material_index = index[m]
        p.use_smooth = s
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.scene.collection.objects.link(obj)
    groups = {b: obj.vertex_groups.new(name=b) for b in BONES}
    for i, w in enumerate(builder.weights):
        for b, x in w.items():
            groups[b].add([i], x, "REPLACE")
    mesh.validate()
    return obj
