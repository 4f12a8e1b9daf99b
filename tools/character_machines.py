#!/usr/bin/env python3
"""Writes assets/animation/runner.json: the race's state machine for every
character, playing the clips of assets/characters/clips.glb (made by
tools/make_characters) on the runners' animation parameters. Run from the
repository root; the file it writes is committed.

`menu_idles()` and `menu_selected()` give the menu's poses as motion states,
for the program that writes the menu's state machine."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course_assets import compact  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CLIPS = "characters/clips.glb"
FADE = 0.12  # seconds of cross-fade between most moves


def state(name, clip, loop):
    return {"name": name, "motion": {"file": CLIPS, "clip": clip, "loop": loop}}


def when(**conditions):
    out = []
    for name, value in conditions.items():
        if value is None:
            out.append({"trigger": name})
        else:
            out.append({"bool": name, "equals": value})
    return out


def go(from_, to, conditions=(), duration=FADE, exit_time=None):
    t = {"from": from_, "to": to, "duration": duration, "conditions": list(conditions)}
    if from_ == "Any":
        t["canTransitionToSelf"] = False
    if exit_time is not None:
        t["exitTime"] = exit_time
    return t


def runner_state_machine():
    states = [
        state("Idle", "Idle", True), state("Run", "Run", True), state("Jump", "Jump", False),
        state("JumpOverObstacles", "JumpOverObstacles", False), state("Slide", "Roll", False),
        state("Vault", "Vault", False), state("Climb", "Climb", True),
        state("WallRunLeft", "WallRunLeft", True), state("WallRunRight", "WallRunRight", True),
        state("Fall", "Fall", True),
    ]
    transitions = [
        go("Any", "Climb", when(FrontWall=True), 0.1),
        go("Any", "Jump", when(Jump=None), 0.06),
        go("Any", "JumpOverObstacles", when(JumpOverObstacles=None), 0.06),
        go("Any", "Slide", when(Slide=None), 0.06),
        go("Any", "Vault", when(Vault=None), 0.06),
        go("Idle", "Run", when(CanRun=True, Grounded=True), 0.2),
        go("Run", "Idle", when(CanRun=False), 0.2),
        go("Run", "Fall", when(Grounded=False), 0.15),
        go("Climb", "Fall", when(FrontWall=False), 0.1),
        go("Jump", "Fall", exit_time=1.0, duration=0.2),
        go("JumpOverObstacles", "Fall", exit_time=1.0, duration=0.15),
        go("Vault", "Fall", exit_time=1.0, duration=0.15),
        go("Slide", "Run", exit_time=1.0, duration=0.1),
        # Landing from a jump, a hurdle or a vault straight onto the run.
        go("Jump", "Run", when(Grounded=True, CanRun=True), 0.1),
        go("Fall", "WallRunLeft", when(LeftWall=True, Grounded=False)),
        go("Fall", "WallRunRight", when(RightWall=True, Grounded=False)),
        go("WallRunLeft", "Fall", when(LeftWall=False)),
        go("WallRunRight", "Fall", when(RightWall=False)),
        go("WallRunLeft", "Run", when(Grounded=True)),
        go("WallRunRight", "Run", when(Grounded=True)),
        go("Fall", "Run", when(Grounded=True, CanRun=True), 0.1),
        go("Fall", "Idle", when(Grounded=True, CanRun=False), 0.2),
    ]
    return {"defaultState": "Idle", "states": states, "transitions": transitions}


# The menu: poses picked by "AnimationID" (their numbers are their places
# here) and the hop a freshly shown character makes on "Selected".
MENU_IDLES = [("Breathe", "Idle"), ("Hello", "MenuWave"), ("LookAround", "MenuLookAround"),
              ("Bounce", "MenuBounce"), ("Cheer", "Celebrate"), ("Flex", "MenuFlex"), ("Stretch", "MenuStretch")]


def menu_idles():
    return [state(name, clip, True) for name, clip in MENU_IDLES]


def menu_selected():
    return state("Selected", "MenuSelected", False)


def main():
    with open(os.path.join(ROOT, "assets", "animation", "runner.json"), "w") as f:
        f.write(compact(runner_state_machine()))


if __name__ == "__main__":
    main()
