"""The clips of the shared skeleton: the race moves and the menu poses.

A pose gives each bone a rotation (Euler degrees about Blender's axes, X
then Y then Z) relative to its parent, measured in the rest pose's axes, so
+X pitches a bone's top forward (an upright bone leans towards -Y, a hanging
one swings back), +Y rolls towards -X for a hanging bone and +Z turns left;
and the pelvis an offset. Legs that stand or run are placed by a two-bone
solver, so a planted foot stays exactly where the clip puts it."""
import math

from skeleton import ANKLE_HEIGHT, HIP_HEIGHT, SHIN, THIGH

FPS = 60
# The race runs its runners at forwardMoveSpeed 8 (world units per second)
# and spawns models at 0.4 scale: a planted foot moves back at 20 model
# units per second at playback speed 1.
RUN_SPEED = 8.0 / 0.4
RUN_CYCLE = 0.5  # seconds for two steps
CONTACT = 0.15  # part of the cycle each foot is on the ground
STRIDE_CONTACT = RUN_SPEED * CONTACT * RUN_CYCLE  # ground covered while a foot is planted


def smooth(x):
    x = max(0.0, min(1.0, x))
    return x * x * (3 - 2 * x)


def leg_ik(hip, ankle):
    """Thigh and shin pitch (about X) that put the ankle at `ankle` = (y, z)
    from a hip at `hip` = (y, z), the knee forward; and the shin's absolute pitch."""
    vy, vz = ankle[0] - hip[0], ankle[1] - hip[1]
    d = math.hypot(vy, vz)
    d = max(0.4, min(d, 0.998 * (THIGH + SHIN)))
    phi_v = math.atan2(vy, -vz)
    beta = math.acos(max(-1.0, min(1.0, (THIGH ** 2 + d ** 2 - SHIN ** 2) / (2 * THIGH * d))))
    phi1 = phi_v - beta
    ky, kz = hip[0] + THIGH * math.sin(phi1), hip[1] - THIGH * math.cos(phi1)
    ay, az = hip[0] + d * math.sin(phi_v), hip[1] - d * math.cos(phi_v)
    phi2 = math.atan2(ay - ky, -(az - kz))
    return math.degrees(phi1), math.degrees(phi2 - phi1), math.degrees(phi2)


def mix(a, b, f):
    """Blends two poses (per channel, linearly; small angles blend well enough)."""
    out = {}
    for k in set(a) | set(b):
        va, vb = a.get(k, (0, 0, 0)), b.get(k, (0, 0, 0))
        out[k] = tuple(x + (y - x) * f for x, y in zip(va, vb))
    return out


def keyed(keys, loop):
    """A clip through key poses [(time, pose)], eased between them."""
    length = keys[-1][0]

    def at(t):
        if loop:
            t %= length
        for (t0, p0), (t1, p1) in zip(keys, keys[1:]):
            if t <= t1:
                return mix(p0, p1, smooth((t - t0) / (t1 - t0) if t1 > t0 else 1))
        return keys[-1][1]
    return at


def with_legs(pose, drop=0.0, feet=((0.0, 0.0), (0.0, 0.0))):
    pose = dict(pose)
    pose.setdefault("offset", (0, 0, 0))
    pose["offset"] = (pose["offset"][0], pose["offset"][1], pose["offset"][2] - drop)
    hip = (pose["offset"][1], HIP_HEIGHT + pose["offset"][2])
    for side, (fy, fz) in zip("RL", feet):
        t, k, a = leg_ik(hip, (fy, ANKLE_HEIGHT + fz))
        pose[f"upper_leg.{side}"] = (t, 0, 0)
        pose[f"lower_leg.{side}"] = (k, 0, 0)
        pose[f"foot.{side}"] = (-a, 0, 0)
    return pose


# Race clips.

def idle(t):
    b = math.sin(2 * math.pi * t / 1.6)
    pose = {
        "spine": (2 + b, 0, 0), "chest": (-1 + 2 * b, 0, 0), "neck": (-2, 0, 0), "head": (0, 0, 4 * b),
        "upper_arm.R": (4 * b, -8, 0), "lower_arm.R": (-18, 0, 0),
        "upper_arm.L": (-4 * b, 8, 0), "lower_arm.L": (-18, 0, 0),
        "hand.R": (-10, 0, 0), "hand.L": (-10, 0, 0),
        "offset": (0, 0, 0.02 * b),
    }
    return with_legs(pose, drop=0.12, feet=((-0.15, 0), (0.15, 0)))


def foot_path(p):
    """Ankle (y, lift) of one foot at cycle phase p: planted and moving back
    at the run speed for CONTACT, then lifted and carried forward."""
    half = STRIDE_CONTACT / 2
    if p < CONTACT:
        return -half + RUN_SPEED * p * RUN_CYCLE, 0.0, 0.0
    u = (p - CONTACT) / (1 - CONTACT)
    y = half - STRIDE_CONTACT * (0.5 - 0.5 * math.cos(math.pi * u)) + 1.1 * math.sin(math.pi * u) * (1 - u) ** 1.5
    lift = 1.05 * math.sin(math.pi * u ** 0.8) ** 1.2
    return y, lift, 28 * math.sin(math.pi * u)


def run(t):
    p = (t / RUN_CYCLE) % 1.0
    phases = {"R": p, "L": (p + 0.5) % 1.0}
    swing = math.cos(2 * math.pi * p)
    dz = -0.2 - 0.07 * math.cos(4 * math.pi * (p - CONTACT / 2))
    pose = {
        "offset": (0, 0, dz),
        "pelvis": (0, 0, 6 * swing),
        "spine": (10, 0, -5 * swing), "chest": (6, 0, -7 * swing), "neck": (-8, 0, 0), "head": (-6, 0, 3 * swing),
        "shoulder.R": (0, 0, 0), "shoulder.L": (0, 0, 0),
        "upper_arm.R": (8 + 48 * swing, -6, 0), "lower_arm.R": (-85 + 15 * swing, 0, 0),
        "upper_arm.L": (8 - 48 * swing, 6, 0), "lower_arm.L": (-85 - 15 * swing, 0, 0),
        "hand.R": (-10, 0, 0), "hand.L": (-10, 0, 0),
    }
    hip = (0.0, HIP_HEIGHT + dz)
    for side, ph in phases.items():
        y, lift, toe = foot_path(ph)
        th, kn, ab = leg_ik(hip, (y, ANKLE_HEIGHT + lift))
        pose[f"upper_leg.{side}"] = (th, 0, 0)
        pose[f"lower_leg.{side}"] = (kn, 0, 0)
        pose[f"foot.{side}"] = (-ab + toe, 0, 0)
    return pose


ARMS_UP = {"upper_arm.R": (-160, -20, 0), "upper_arm.L": (-160, 20, 0),
           "lower_arm.R": (-20, 0, 0), "lower_arm.L": (-20, 0, 0)}
TUCK = {"upper_leg.R": (-75, 0, 0), "lower_leg.R": (105, 0, 0), "foot.R": (10, 0, 0),
        "upper_leg.L": (-60, 0, 0), "lower_leg.L": (110, 0, 0), "foot.L": (10, 0, 0)}

jump = keyed([
    (0.0, {**run(0.0)}),
    (0.08, {"spine": (-6, 0, 0), "chest": (-6, 0, 0), "upper_arm.R": (-120, -10, 0), "upper_arm.L": (-120, 10, 0),
            "lower_arm.R": (-30, 0, 0), "lower_arm.L": (-30, 0, 0),
            "upper_leg.R": (-20, 0, 0), "lower_leg.R": (15, 0, 0), "upper_leg.L": (15, 0, 0), "lower_leg.L": (30, 0, 0),
            "foot.R": (30, 0, 0), "foot.L": (40, 0, 0)}),
    (0.3, {**ARMS_UP, **TUCK, "spine": (12, 0, 0), "chest": (6, 0, 0), "offset": (0, 0, 0.1)}),
    (0.5, {**ARMS_UP, **TUCK, "spine": (10, 0, 0), "chest": (4, 0, 0), "offset": (0, 0, 0.1),
           "upper_arm.R": (-140, -30, 0), "upper_arm.L": (-140, 30, 0)}),
], loop=False)

jump_over = keyed([
    (0.0, {**run(0.0)}),
    (0.12, {"spine": (25, 0, 0), "chest": (15, 0, 0), "neck": (-20, 0, 0),
            "upper_leg.R": (-95, 0, 0), "lower_leg.R": (15, 0, 0), "foot.R": (-10, 0, 0),
            "upper_leg.L": (20, 0, -55), "lower_leg.L": (100, 0, 0), "foot.L": (20, 0, 0),
            "upper_arm.L": (-80, 0, 0), "lower_arm.L": (-10, 0, 0),
            "upper_arm.R": (45, -15, 0), "lower_arm.R": (-40, 0, 0)}),
    (0.4, {"spine": (30, 0, 0), "chest": (15, 0, 0), "neck": (-25, 0, 0),
           "upper_leg.R": (-90, 0, 0), "lower_leg.R": (10, 0, 0), "foot.R": (-10, 0, 0),
           "upper_leg.L": (0, 0, -70), "lower_leg.L": (95, 0, 0), "foot.L": (20, 0, 0),
           "upper_arm.L": (-90, 0, 0), "lower_arm.L": (-10, 0, 0),
           "upper_arm.R": (50, -15, 0), "lower_arm.R": (-40, 0, 0)}),
    (0.6, {"spine": (12, 0, 0), "upper_leg.R": (-30, 0, 0), "lower_leg.R": (30, 0, 0),
           "upper_leg.L": (-40, 0, -10), "lower_leg.L": (60, 0, 0),
           "upper_arm.L": (-40, 10, 0), "upper_arm.R": (20, -10, 0), "lower_arm.R": (-60, 0, 0),
           "lower_arm.L": (-60, 0, 0)}),
], loop=False)


def roll(t):
    """A forward roll under a bar: tucked into a ball, once round the hips."""
    f = max(0.0, min(1.0, t / 0.5))
    spin = 360 * smooth((f - 0.1) / 0.8)
    tuck = math.sin(math.pi * min(1.0, f * 1.15)) ** 0.5
    pose = {
        "offset": (0, -0.1 * math.sin(math.pi * f), -1.05 * tuck),
        "pelvis": (spin, 0, 0),
        "spine": (35 * tuck, 0, 0), "chest": (30 * tuck, 0, 0), "neck": (30 * tuck, 0, 0), "head": (15 * tuck, 0, 0),
        "upper_arm.R": (-70 * tuck, -10, 0), "lower_arm.R": (-100 * tuck, 0, 0),
        "upper_arm.L": (-70 * tuck, 10, 0), "lower_arm.L": (-100 * tuck, 0, 0),
        "upper_leg.R": (-125 * tuck, 0, 0), "lower_leg.R": (140 * tuck, 0, 0),
        "upper_leg.L": (-125 * tuck, 0, 0), "lower_leg.L": (140 * tuck, 0, 0),
        "foot.R": (30 * tuck, 0, 0), "foot.L": (30 * tuck, 0, 0),
    }
    return pose


vault = keyed([
    (0.0, {**run(0.0)}),
    (0.1, {"pelvis": (0, 30, 25), "spine": (20, -10, 0), "chest": (10, -5, 0), "offset": (0.1, 0, 0.3),
           "upper_arm.R": (-35, 15, 0), "lower_arm.R": (-5, 0, 0),
           "upper_arm.L": (-110, 40, 0), "lower_arm.L": (-30, 0, 0),
           "upper_leg.R": (-80, 0, 20), "lower_leg.R": (70, 0, 0), "upper_leg.L": (-85, 0, 20),
           "lower_leg.L": (40, 0, 0)}),
    (0.25, {"pelvis": (0, 45, 30), "spine": (15, -15, 0), "chest": (10, -5, 0), "offset": (0.15, 0, 0.35),
            "upper_arm.R": (-20, 20, 0), "lower_arm.R": (0, 0, 0),
            "upper_arm.L": (-130, 60, 0), "lower_arm.L": (-20, 0, 0),
            "upper_leg.R": (-90, 0, 30), "lower_leg.R": (30, 0, 0), "upper_leg.L": (-95, 0, 30),
            "lower_leg.L": (10, 0, 0)}),
    (0.4, {"spine": (10, 0, 0), "upper_leg.R": (-40, 0, 0), "lower_leg.R": (40, 0, 0),
           "upper_leg.L": (10, 0, 0), "lower_leg.L": (60, 0, 0), "upper_arm.R": (20, -10, 0),
           "upper_arm.L": (-30, 10, 0), "lower_arm.R": (-70, 0, 0), "lower_arm.L": (-70, 0, 0)}),
], loop=False)


def climb(t):
    p = (t / 0.4) % 1.0
    s = math.sin(2 * math.pi * p)
    reach = lambda x: -110 - 60 * x  # noqa: E731  (up the wall and pulling down)
    return {
        "offset": (0, 0.1, 0.05 * s),
        "spine": (8, 0, 4 * s), "chest": (6, 0, 0), "neck": (-25, 0, 0),
        "upper_arm.R": (reach(s), -8, 0), "lower_arm.R": (-30 - 40 * max(0.0, -s), 0, 0),
        "upper_arm.L": (reach(-s), 8, 0), "lower_arm.L": (-30 - 40 * max(0.0, s), 0, 0),
        "upper_leg.R": (-45 + 35 * s, 0, 0), "lower_leg.R": (75 - 35 * s, 0, 0), "foot.R": (-15, 0, 0),
        "upper_leg.L": (-45 - 35 * s, 0, 0), "lower_leg.L": (75 + 35 * s, 0, 0), "foot.L": (-15, 0, 0),
    }


def wall_run(side):
    """Feet on the wall at `side` (-1 the left, at -X), the body leaning off it."""
    def at(t):
        p = (t / 0.4) % 1.0
        s = math.sin(2 * math.pi * p)
        c = math.cos(2 * math.pi * p)
        near, far = ("L", "R") if side < 0 else ("R", "L")
        pose = {
            "pelvis": (0, -side * 30, 0), "spine": (12, side * 10, 0), "chest": (6, side * 8, 0),
            "neck": (-10, side * 12, 0), "offset": (0, 0, -0.15),
            f"upper_arm.{near}": (-30, -side * 110, 0), f"lower_arm.{near}": (-15, 0, 0),
            f"upper_arm.{far}": (10 + 45 * s, side * 20, 0), f"lower_arm.{far}": (-85, 0, 0),
            "upper_leg.R": (-30 - 45 * s, 0, 0), "lower_leg.R": (55 + 45 * max(0.0, c), 0, 0),
            "upper_leg.L": (-30 + 45 * s, 0, 0), "lower_leg.L": (55 + 45 * max(0.0, -c), 0, 0),
            "foot.R": (10, 0, 0), "foot.L": (10, 0, 0),
        }
        return pose
    return at


def fall(t):
    p = (t / 0.6) % 1.0
    s, c = math.sin(2 * math.pi * p), math.cos(2 * math.pi * p)
    return {
        "spine": (-5, 0, 0), "chest": (-8, 0, 0), "neck": (5, 0, 0),
        "upper_arm.R": (-130 + 40 * s, -35, 0), "lower_arm.R": (-25, 0, 0),
        "upper_arm.L": (-130 - 40 * s, 35, 0), "lower_arm.L": (-25, 0, 0),
        "upper_leg.R": (-35 + 25 * c, 0, 0), "lower_leg.R": (55 + 20 * s, 0, 0),
        "upper_leg.L": (-35 - 25 * c, 0, 0), "lower_leg.L": (55 - 20 * s, 0, 0),
        "foot.R": (20, 0, 0), "foot.L": (20, 0, 0),
    }


def celebrate(t):
    p = (t / 1.0) % 1.0
    hop = max(0.0, math.sin(2 * math.pi * p))
    pump = math.sin(4 * math.pi * p)
    pose = {
        "offset": (0, 0, 0.45 * hop), "spine": (-8, 0, 0), "chest": (-6, 0, 0), "neck": (-10, 0, 0),
        "upper_arm.R": (-165, -25 + 8 * pump, 0), "lower_arm.R": (-30 - 25 * pump, 0, 0),
        "upper_arm.L": (-165, 25 - 8 * pump, 0), "lower_arm.L": (-30 - 25 * pump, 0, 0),
        "hand.R": (0, 0, 0), "hand.L": (0, 0, 0),
    }
    tuck = hop ** 2
    pose = with_legs(pose, drop=0.1 * (1 - hop), feet=((0, 0.45 * hop + 0.5 * tuck), (0, 0.45 * hop + 0.5 * tuck)))
    return pose


# Menu poses: each a loop the presenter picks with its animation number.

def menu_wave(t):
    w = math.sin(2 * math.pi * t / 0.5)
    b = math.sin(2 * math.pi * t / 2.0)
    pose = {
        "spine": (0, 0, 4 * b), "chest": (-4, -3, 0), "head": (0, 0, 8), "neck": (-4, 0, 0),
        "upper_arm.R": (-20, -150, 0), "lower_arm.R": (0, -25 * w, 0), "hand.R": (0, -10 * w, 0),
        "upper_arm.L": (15, 45, 0), "lower_arm.L": (-40, -100, 0), "hand.L": (0, -20, 0),
        "offset": (0, 0, 0.03 * b),
    }
    return with_legs(pose, drop=0.06, feet=((-0.1, 0), (0.12, 0)))


def menu_flex(t):
    b = 0.5 - 0.5 * math.cos(2 * math.pi * t / 1.0)
    pose = {
        "chest": (-8 * b, 0, 0), "spine": (-3, 0, 0), "neck": (-5, 0, 0),
        "upper_arm.R": (-10, -80 - 5 * b, 0), "lower_arm.R": (0, -95 - 20 * b, 0),
        "upper_arm.L": (-10, 80 + 5 * b, 0), "lower_arm.L": (0, 95 + 20 * b, 0),
        "offset": (0, 0, -0.04 * b),
    }
    return with_legs(pose, drop=0.1 + 0.04 * b, feet=((0, 0), (0, 0)))


def menu_stretch(t):
    s = math.sin(2 * math.pi * t / 2.4)
    pose = {
        "spine": (0, 14 * s, 0), "chest": (0, 10 * s, 0), "neck": (0, 6 * s, 0),
        "upper_arm.R": (-175, -5, 0), "lower_arm.R": (-10, 0, 0),
        "upper_arm.L": (-175, 5, 0), "lower_arm.L": (-10, 0, 0),
    }
    return with_legs(pose, drop=0.05, feet=((0, 0), (0, 0)))


def menu_look(t):
    s = math.sin(2 * math.pi * t / 3.0)
    b = math.sin(2 * math.pi * t / 1.5)
    pose = {
        "chest": (-6, 0, 6 * s), "head": (-4, 0, 35 * s), "neck": (-4, 0, 10 * s),
        "upper_arm.R": (10, -45, 0), "lower_arm.R": (-40, 100, 0), "hand.R": (0, 20, 0),
        "upper_arm.L": (10, 45, 0), "lower_arm.L": (-40, -100, 0), "hand.L": (0, -20, 0),
        "offset": (0, 0, 0.02 * b),
    }
    return with_legs(pose, drop=0.05, feet=((0, 0), (0, 0)))


def menu_bounce(t):
    """On the toes, guard up, bouncing like a fighter before the bell."""
    p = (t / 0.6) % 1.0
    hop = abs(math.sin(math.pi * p))
    pose = {
        "offset": (0, 0, 0.12 * hop), "spine": (10, 0, 6 * math.sin(2 * math.pi * t / 1.2)), "neck": (-12, 0, 0),
        "upper_arm.R": (-55, -10, 0), "lower_arm.R": (-110, 0, 0),
        "upper_arm.L": (-40, 10, 0), "lower_arm.L": (-120, 0, 0),
    }
    return with_legs(pose, drop=0.18 - 0.12 * hop, feet=((-0.3, 0.1 * hop), (0.3, 0.1 * hop)))


def menu_selected(t):
    """The reaction to being picked: a hop with a full turn and a fist pump."""
    f = max(0.0, min(1.0, t / 1.0))
    up = math.sin(math.pi * min(1.0, f / 0.6)) if f < 0.6 else 0.0
    spin = 360 * smooth(f / 0.6)
    pump = smooth((f - 0.55) / 0.2) * (1 - smooth((f - 0.85) / 0.15))
    pose = {
        "offset": (0, 0, 0.7 * up),
        "pelvis": (0, 0, spin),
        "upper_arm.R": (-100 - 70 * pump, -20, 0), "lower_arm.R": (-60 - 40 * pump, 0, 0),
        "upper_arm.L": (-40 + 30 * pump, 20, 0), "lower_arm.L": (-60, 0, 0),
        "spine": (-5 * pump, 0, 0),
    }
    tuck = up ** 1.5
    return with_legs(pose, drop=0.1 * (1 - up), feet=((0, 0.7 * up + 0.4 * tuck), (0, 0.7 * up + 0.4 * tuck)))


# name: (pose function, length in seconds, loops, keys per second)
CLIPS = {
    "Idle": (idle, 1.6, True, 30),
    "Run": (run, RUN_CYCLE, True, 120),
    "Jump": (jump, 0.5, False, 30),
    "JumpOverObstacles": (jump_over, 0.6, False, 30),
    "Roll": (roll, 0.5, False, 60),
    "Vault": (vault, 0.4, False, 30),
    "Climb": (climb, 0.4, True, 30),
    "WallRunLeft": (wall_run(-1), 0.4, True, 30),
    "WallRunRight": (wall_run(1), 0.4, True, 30),
    "Fall": (fall, 0.6, True, 30),
    "Celebrate": (celebrate, 1.0, True, 30),
    "MenuWave": (menu_wave, 2.0, True, 30),
    "MenuFlex": (menu_flex, 2.0, True, 30),
    "MenuStretch": (menu_stretch, 2.4, True, 30),
    "MenuLookAround": (menu_look, 3.0, True, 30),
    "MenuBounce": (menu_bounce, 1.2, True, 30),
    "MenuSelected": (menu_selected, 1.0, False, 30),
}
