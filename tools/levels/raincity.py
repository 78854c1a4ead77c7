#!/usr/bin/env python3
"""Writes assets/scenes/raincity.json: City of Rain, the second world: rooftops and wet streets at night.

A little longer than the forest, with one more ledge and a second raised step, and the witch's fight on
the long street after the last checkpoint (tools/levels/witch_fight.py).
Usage: tools/levels/raincity.py [--check]  (--check: fail if the file differs). The hero's jump reach and
how the courses keep to it: world_course.py."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import level_kit as kit  # noqa: E402
import world_course  # noqa: E402

G = -3.5  # top of the ordinary ground

WORLD = {
    "id": "raincity", "title": kit.TITLES["raincity"],
    "palette": {"sky_top": "#070b18", "sky_mid": "#16263d", "horizon": "#3c6275", "sun": "#d9f1ff",
                "far": "#22344c", "mid": "#142238", "near": "#0a1222", "ground": "#05080f", "edge": "#7fe0ff",
                "text": "#e8f6ff", "accent": "#7fe0ff"},
    "layers": [("FarTowers", "far_towers", 0.9, -80), ("MidTowers", "mid_towers", 0.7, -70),
               ("NearStreet", "near_street", 0.45, -60)],
    # (start x, end x, top y[, depth]); the spaces between are pits, a small depth is a ledge
    "pieces": [
        (-14, 45, G), (51, 90, G), (96, 125, G), (125, 150, -1.5), (150, 200, G), (207, 240, G),
        (248, 256, -1.0, 1.2), (264, 300, G), (300, 340, G), (347, 380, -2.5), (387, 430, G), (437, 470, G),
        (470, 505, -1.5), (513, 545, -2.5), (552, 600, G), (608, 614, -1.0, 1.2), (622, 660, G), (667, 700, G),
        (706, 1060, G),
    ],
    "checkpoints": [185, 330, 580],
    # chest height on the running line and the steps, the tops of the jumps over the pits, and over each
    # ledge the top of the second jump that reaches it
    "essences": [
        (20, -2.6), (47.7, 0.3), (137, -0.6), (203.7, 0.3), (249.5, 2.4), (320, -2.6), (433.7, 0.3),
        (490, -0.6), (609.2, 2.5), (702.7, 0.3),
    ],
    # foes and hazards on the long flat stretches, clear of every take-off and landing
    "foes": {
        "robombs": [68, 170, 410, 680], "spikes": [(282, 2), (640, 1)], "power_ups": [(30, "lightball"), (744, "lightball")],
        "water": (720, 736), "bubbles": [(726, -2.2), (731, -1.8)],
    },
    # the witch: she appears at 752 and fires her six sets from 796 to 996, one every 40 units
    "boss": {"module": "witch_fight", "start": 752, "end": 1040, "first": 44, "spacing": 40},
    # set pieces as the run goes on (world_course.add_landmarks), each entry (percent, name, pieces), a piece
    # (sprite, parallax, x in the view at that percent, y[, options]): the elevated railway over the first
    # pit with a train running along it, the night market, the clock tower over the rooftops with water
    # tanks on the hero's roof, a cathedral far off behind the witch's street (left of her, above her
    # bullets), an airship over the last street
    "landmarks": [
        (5, "TrainCrossing", [("mark_viaduct", 0, 0, 0)]
         + [("mark_viaduct_pillar", 0, x, 0, {"stands": [(-0.45, 0.45)]}) for x in (-9.0, 5.5, 18.0)]
         + [("mark_train", -0.5, 0, 0, {"order": -56})]),
        (25, "NightMarket", [("mark_market", 0, 0, 0, {"stands": [(1.7, 15.3)]}), ("mark_banner", 0.55, -3, 0)]),
        (50, "ClockTower", [("mark_clock_tower", 0.8, -0.5, 0),
                            ("mark_water_tanks", 0, 0, 0, {"stands": [(1.9, 3.1), (5.9, 7.1), (9.95, 10.05)]})]),
        (75, "Cathedral", [("mark_cathedral", 0.85, -2.5, 0)]),
        (95, "Airship", [("mark_airship", 0.85, -1.5, 2.6)]),
    ],
    "goal": 1050,
    "spawn": (-5, -2.7),
    "orb": (4.2, 3.0),  # the moon (or window) on the camera, clear of the skyline
    "weather": {"def": "particles/raincity_weather.json", "offset": (3, 6), "order": 26},
}

if __name__ == "__main__":
    sys.exit(world_course.main(WORLD, sys.argv))
