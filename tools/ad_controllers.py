#!/usr/bin/env python3
"""Writes assets/prefabs/services/ad_controllers.json: the two ad controllers
(AdManager1 for the first network, AdsManager for the second) on one node.
The menu scene and every race scene place it as "Ad Controllers": the first
one met lives for the whole run, later copies remove themselves, so a race
started directly has them too. Their ad ids and SDK key are settings
(assets/settings.json), never scene values. Run from the repository root
after changing it; the prefab it writes is committed."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course_assets import compact  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "prefabs", "services", "ad_controllers.json")
# How a scene places the prefab.
PLACEMENT = {"prefab": "prefabs/services/ad_controllers.json", "name": "Ad Controllers"}


def controllers():
    # Test requests while the ad units are the networks' test units (the shipped settings).
    return {"name": "Ad Controllers",
            "components": [{"type": "AdManager1", "TestAds": True}, {"type": "AdsManager"}]}


if __name__ == "__main__":
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as f:
        f.write(compact({"nodes": [controllers()]}))
