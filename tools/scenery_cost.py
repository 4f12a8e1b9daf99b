#!/usr/bin/env python3
"""What the scenery costs a race, measured in one run on one display: the
built game plays the same race with the scenery and without it (a copy of
the assets whose race scenes lose their props, far land and surface
pictures), the two alternated run by run, and prints for each run the
frame time (median and 99th percentile), the processor time the process
took a frame (all its threads, the software GL's included: steadier than
the frame time on a shared host) and its peak resident memory, then the
medians of each side.

    tools/scenery_cost.py [--scene N] [--runs N] [--frames N] [--size WxH]

Needs a display (DISPLAY); under Xvfb set LIBGL_ALWAYS_SOFTWARE=1 as for the
game. Build first (./test or ./play --help)."""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BINARY = os.path.join(ROOT, "build", "release", "vaultline")


def without_scenery(assets, out):
    """A copy of the assets whose race scenes hold the course alone, over the plain water."""
    shutil.copytree(assets, out, symlinks=True)
    scenes = os.path.join(out, "scenes")
    for name in os.listdir(scenes):
        if not name.startswith("level_"):
            continue
        path = os.path.join(scenes, name)
        with open(path) as f:
            scene = json.load(f)
        scene["nodes"] = [n for n in scene["nodes"] if n.get("name") not in ("Scenery", "Backdrop")]
        for n in scene["nodes"]:
            if n.get("name") == "Surface":
                look = n["overrides"][""]["MeshRenderer"]
                look["texture"] = "textures/course_arrows.png"
                look["textureScale"] = [24, round(n["scale"][2] / 10, 3)]
                look.pop("emission", None)
        with open(path, "w") as f:
            json.dump(scene, f)


def run(assets, args, save):
    """One race's --stats line, and from GNU time its peak resident memory and processor time."""
    done = subprocess.run(["/usr/bin/time", "-f", "%M %U %S", BINARY, "--assets", assets, "--save", save,
                           "--scene", str(args.scene), "--autopilot", "--seed", "3", "--frames",
                           str(args.frames), "--stats", "--size", args.size, "--quality", "medium"],
                          env=dict(os.environ, SDL_AUDIODRIVER="dummy"), capture_output=True, text=True,
                          check=True)
    m = re.search(r"frame median ([\d.]+) ms, 99th percentile ([\d.]+) ms", done.stdout)
    peak, user, system = done.stderr.strip().splitlines()[-1].split()
    return {"median": float(m.group(1)), "p99": float(m.group(2)),
            "cpu": (float(user) + float(system)) / args.frames * 1000, "peak": int(peak) / 1024}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--scene", type=int, default=3)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--frames", type=int, default=1200)
    parser.add_argument("--size", default="1920x1080")
    args = parser.parse_args()
    work = tempfile.mkdtemp()
    try:
        bare = os.path.join(work, "without")
        without_scenery(os.path.join(ROOT, "assets"), bare)
        sides = {"without": bare, "with": os.path.join(ROOT, "assets")}
        results = {side: [] for side in sides}
        for i in range(args.runs):
            for side, assets in sides.items():
                save = os.path.join(work, f"{side}{i}.db")
                r = run(assets, args, save)
                results[side].append(r)
                print(f"{side:8} frame median {r['median']:.1f} ms, 99th percentile {r['p99']:.1f} ms, "
                      f"processor {r['cpu']:.1f} ms a frame, peak {r['peak']:.1f} MB "
                      f"(load {os.getloadavg()[0]:.0f})", flush=True)
        for side, rs in results.items():
            med = {k: statistics.median(r[k] for r in rs) for k in ("median", "p99", "cpu", "peak")}
            print(f"{side:8} medians: frame {med['median']:.1f} ms, 99th percentile {med['p99']:.1f} ms, "
                  f"processor {med['cpu']:.1f} ms a frame, peak {med['peak']:.1f} MB")
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
