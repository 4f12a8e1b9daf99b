"""Runs the built game in a window on a private Xvfb, for the asset programs
that take pictures with the game's own renderer."""
import os
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BINARY = os.path.join(ROOT, "build", "release", "vaultline")


def screenshot(args, out, width, height):
    """`vaultline ARGS --screenshot OUT --size WxH` on a fresh X server, with a
    fresh progress file: the pictures never show (or touch) whoever runs this."""
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
                            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    save = tempfile.TemporaryDirectory()
    try:
        number = os.read(r, 16).decode().strip()
        env = dict(os.environ, DISPLAY=":" + number, LIBGL_ALWAYS_SOFTWARE="1", SDL_AUDIODRIVER="dummy")
        subprocess.run([BINARY, *args, "--screenshot", out, "--size", f"{width}x{height}",
                        "--save", os.path.join(save.name, "progress.db")], env=env, check=True,
                       stdout=subprocess.DEVNULL)
    finally:
        os.close(r)
        xvfb.terminate()
        xvfb.wait()
        save.cleanup()
