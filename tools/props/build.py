"""Run inside Blender (tools/make_props does): writes the scenery kits as
glTF binaries, assets/props/KIT/PROP.glb, and the palette their faces are
coloured from, assets/props/palette.png.

    blender -b --factory-startup --python tools/props/build.py -- [--out DIR] [KIT ...]

Each file holds one mesh (node named after the prop) with flat normals and
texture coordinates at the centre of a palette swatch per face; it carries
no material: the game draws every prop with the one palette, so a kind of
prop is one instanced draw."""
import os
import sys

import bpy

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))  # tools/, for png

import png  # noqa: E402
from kits import KITS  # noqa: E402
from shapes import Shape, palette_rows, swatch_uv  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))


def clear():
    for collection in (bpy.data.objects, bpy.data.meshes, bpy.data.materials):
        for item in list(collection):
            collection.remove(item)


def make_object(name, shape):
    mesh = bpy.data.meshes.new(name)
    mesh.from_pydata(shape.verts, [], shape.faces)
    mesh.validate()
    uv = mesh.uv_layers.new(name="palette")
    for poly in mesh.polygons:
        poly.use_smooth = False
        u, v = swatch_uv(shape.colours[poly.index])
        for loop in poly.loop_indices:
            uv.data[loop].uv = (u, v)
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.scene.collection.objects.link(obj)
    return obj


def export(path, obj):
    bpy.ops.object.select_all(action="DESELECT")
    obj.select_set(True)
    bpy.ops.export_scene.gltf(
        filepath=path, export_format="GLB", use_selection=True, export_apply=True,
        export_texcoords=True, export_normals=True, export_colors=False, export_tangents=False,
        export_materials="NONE", export_skins=False, export_morph=False, export_animations=False,
        export_yup=True, export_cameras=False, export_lights=False, export_extras=False)


def main(argv):
    out = os.path.join(ROOT, "assets", "props")
    wanted = []
    i = 0
    while i < len(argv):
        if argv[i] == "--out":
            out = argv[i + 1]
            i += 2
        else:
            wanted.append(argv[i])
            i += 1
    for kit in wanted:
        if kit not in KITS:
            raise SystemExit(f"build.py: no kit {kit} (kits: {', '.join(KITS)})")
    for kit, props in KITS.items():
        if wanted and kit not in wanted:
            continue
        folder = os.path.join(out, kit)
        os.makedirs(folder, exist_ok=True)
        for name, draw in props.items():
            clear()
            shape = Shape()
            draw(shape)
            export(os.path.join(folder, name + ".glb"), make_object(name, shape))
            print(f"{kit}/{name}.glb: {shape.triangles()} triangles")
    # Every kit has drawn its colours by now: the palette holds them all.
    rows = palette_rows()
    png.write(os.path.join(out, "palette.png"), len(rows[0]) // 4, len(rows), rows)
    print("palette.png")


main(sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else [])
