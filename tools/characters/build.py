"""Run inside Blender (tools/make_characters does): writes the seventeen
characters and the shared clips as glTF binaries under assets/characters/.

    blender -b --factory-startup --python tools/characters/build.py -- [--out DIR] [NAME ...]

Each character file holds the skeleton (node "rig" and its bones) and the
skinned mesh (node "body"); clips.glb holds the same skeleton and every clip."""
import math
import os
import sys

import bpy
from mathutils import Euler, Quaternion, Vector

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from body import BASE_COLORS, body  # noqa: E402
from clips import CLIPS  # noqa: E402
from meshes import MeshBuilder, finish  # noqa: E402
from roster import CHARACTERS  # noqa: E402
from skeleton import BONES, ORDER  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))


def clear():
    for collection in (bpy.data.objects, bpy.data.meshes, bpy.data.armatures, bpy.data.materials,
                       bpy.data.actions):
        for item in list(collection):
            collection.remove(item)


def material(name, rgb):
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    bsdf = m.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (*rgb, 1.0)
    bsdf.inputs["Roughness"].default_value = 0.7
    return m


def make_rig():
    arm = bpy.data.armatures.new("rig")
    obj = bpy.data.objects.new("rig", arm)
    bpy.context.scene.collection.objects.link(obj)
    bpy.context.view_layer.objects.active = obj
    bpy.ops.object.mode_set(mode="EDIT")
    for name in ORDER:
        h, t, parent = BONES[name]
        eb = arm.edit_bones.new(name)
        eb.head, eb.tail = Vector(h), Vector(t)
        eb.roll = 0.0
        if parent:
            eb.parent = arm.edit_bones[parent]
            eb.use_connect = False
    bpy.ops.object.mode_set(mode="OBJECT")
    return obj


def export(path, objects, animations):
    bpy.ops.object.select_all(action="DESELECT")
    for o in objects:
        o.select_set(True)
    bpy.ops.export_scene.gltf(
        filepath=path, export_format="GLB", use_selection=True, export_apply=False,
        export_texcoords=False, export_normals=True, export_colors=False, export_tangents=False,
        export_materials="EXPORT", export_skins=True, export_all_influences=False, export_morph=False,
        export_animations=animations, export_force_sampling=False, export_nla_strips=True,
        export_optimize_animation_size=False, export_def_bones=False, export_yup=True,
        export_cameras=False, export_lights=False, export_extras=False, export_reset_pose_bones=True)


def build_character(key, out_dir):
    clear()
    look, props = CHARACTERS[key]
    colors = {**BASE_COLORS, **look["colors"]}
    look = {**look, "colors": colors}
    b = MeshBuilder()
    body(b, look)
    props(b)
    materials = {n: material(n, rgb) for n, rgb in colors.items()}
    rig = make_rig()
    mesh = finish(b, "body", materials)
    mesh.modifiers.new("rig", "ARMATURE").object = rig
    path = os.path.join(out_dir, key.lower() + ".glb")
    export(path, [rig, mesh], animations=False)
    print(f"{key}: {len(b.verts)} vertices, {len(b.faces)} faces -> {path}")


def euler(x, y, z):
    return Euler((math.radians(x), math.radians(y), math.radians(z)), "XYZ").to_quaternion()


def build_clips(out_dir):
    clear()
    scene = bpy.context.scene
    scene.render.fps = 120
    rig = make_rig()
    rest = {b.name: b.matrix_local.to_quaternion() for b in rig.data.bones}
    rig.animation_data_create()
    bpy.context.preferences.edit.keyframe_new_interpolation_type = "LINEAR"
    for name, (pose_at, length, loop, rate) in CLIPS.items():
        action = bpy.data.actions.new(name)
        rig.animation_data.action = action
        steps = max(1, round(length * rate))
        frames_per_key = scene.render.fps / rate
        for i in range(steps + 1):
            t = length * i / steps
            pose = pose_at(t if not loop or i < steps else 0.0)
            frame = i * frames_per_key
            for bone in ORDER:
                pb = rig.pose.bones[bone]
                x, y, z = pose.get(bone, (0, 0, 0))
                q = rest[bone].inverted() @ euler(x, y, z) @ rest[bone]
                pb.rotation_mode = "QUATERNION"
                pb.rotation_quaternion = q
                pb.keyframe_insert("rotation_quaternion", frame=frame, group=bone)
            pelvis = rig.pose.bones["pelvis"]
            pelvis.location = rest["pelvis"].inverted() @ Vector(pose.get("offset", (0, 0, 0)))
            pelvis.keyframe_insert("location", frame=frame, group="pelvis")
        for fc in action.fcurves:
            for k in fc.keyframe_points:
                k.interpolation = "LINEAR"
        track = rig.animation_data.nla_tracks.new()
        track.name = name
        track.strips.new(name, 0, action)
        rig.animation_data.action = None
    for pb in rig.pose.bones:
        pb.rotation_quaternion = Quaternion()
        pb.location = Vector()
    path = os.path.join(out_dir, "clips.glb")
    export(path, [rig], animations=True)
    print(f"clips: {len(CLIPS)} -> {path}")


def main():
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    out_dir = os.path.join(ROOT, "assets", "characters")
    if "--out" in args:
        i = args.index("--out")
        out_dir = args[i + 1]
        del args[i:i + 2]
    names = args or list(CHARACTERS) + ["clips"]
    unknown = [n for n in names if n != "clips" and n not in CHARACTERS]
    if unknown:
        sys.exit(f"unknown characters: {' '.join(unknown)} (names are unlock keys, or clips)")
    os.makedirs(out_dir, exist_ok=True)
    for n in names:
        if n == "clips":
            build_clips(out_dir)
        else:
            build_character(n, out_dir)


main()
