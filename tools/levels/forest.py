#!/usr/bin/env python3
"""Writes assets/scenes/forest.json: Whispering Forest, the first world, where the controls are taught.

The course is easier to tune as a list of ground pieces than as hand-edited JSON; run this after a
change and commit both. Usage: tools/levels/forest.py [--check]  (--check: fail if the file differs).
The hero's jump reach and how the courses keep to it: world_course.py."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import level_kit as kit  # noqa: E402
import world_course  # noqa: E402

G = -3.5  # top of the ordinary ground

WORLD = {
    "id": "forest", "title": kit.TITLES["forest"], "palette": kit.FOREST,
    "layers": [("FarHills", "far_hills", 0.9, -80), ("MidPines", "mid_pines", 0.7, -70),
               ("NearTrunks", ("near_trunks", "near_trunks_b", "near_trunks_c"), 0.45, -60)],
    # the sun's shafts through the trees and a low mist in front of the nearest trunks (the haze between
    # the rows is worked into their colours: tools/art/forest_art.py)
    "air": [("LightShafts", "light_shafts", -64), ("MistLow", "mist_low", -55)],
    "orb": (3.4, -0.35),  # the low sun on the right, where the shafts start
    "sky": ("sky_lit", "sun_disc"),  # the sun's halo is in the sky, the disc and its clouds on top
    "weather": {"def": "particles/forest_weather.json", "offset": (0, -1.5), "order": 24},  # fireflies
    # (start x, end x, top y[, depth]); the spaces between are pits, a small depth is a ledge
    "pieces": [
        (-14, 40, G), (45, 80, G), (86, 110, G), (110, 140, -1.5), (140, 210, G),
        (217, 250, G), (258, 266, -1.0, 1.2), (275, 330, G), (330, 380, G), (386, 420, -2.5),
        (428, 470, G), (476, 520, G), (520, 560, -1.5), (567, 610, -3.0), (616, 660, G),
        (665, 730, G),
    ],
    "checkpoints": [175, 340, 500],
    # chest height on the running line (hero centre 0.75 above the feet), the tops of the jumps over
    # pits (a jump from the edge peaks about 4.4 units out, 3.3 up), the two raised steps and the ledge
    # over the widest pit
    "essences": [
        (20, -2.6), (42.7, 0.3), (82.6, 0.3), (125, -0.6), (212.9, 0.3),
        (264, -0.1), (300, -2.6), (422.8, 1.3), (540, -0.6), (612.7, 0.8),
    ],
    # the opening stretch teaches the controls: (x of the trigger area, message)
    "tutorials": [
        (4, "Tap or press Space to jump"),
        (48, "Jump again in the air to double jump"),
        (56, "Press Z or tap SLASH to strike a foe"),
        (150, "Lanterns are checkpoints: you go on from the last one passed"),
    ],
    # foes and hazards, well clear of the jumps over the pits so a careful run has room for each
    "foes": {
        "robombs": [64, 101, 104.5, 489, 641, 649, 681],
        "ambush": (302, [311, 314, 317]),  # where the hero reveals them, the robombs it reveals
        "spikes": [(159, 2), (355, 4), (584, 1)],
        "power_ups": [(94, "lightball"), (287, "blast"), (349, "shadow")],
        "water": (183, 199), "bubbles": [(189, -2.2), (194, -1.8)],  # a shallow stream over the ground
        "gears": [(204, 176)],
        "books": [(446, 4.6, 433)],  # its fires circle above a running hero
    },
    # set pieces as the run goes on (world_course.add_landmarks): (percent, name, pieces), a piece (sprite,
    # parallax, x in the view at that percent, y[, options]). The hollow oak at the forest's edge, a shrine
    # by the first lantern, a waterfall off a cliff and a fallen giant lying across the view, both in the
    # middle distance behind the haze, and the standing stones at the heart of the forest with its great
    # tree lit on the far ridge. The pieces beside the path stand on solid ground.
    "landmarks": [
        (5, "HollowOak", [("mark_hollow_oak", 0, -0.5, 0, {"stands": [(-4.4, 4.3)]})]),
        (25, "Shrine", [("mark_shrine", 0, 3.2, 0, {"stands": [(-3.55, 3.55)]})]),
        (50, "Waterfall", [("mark_waterfall", 0.6, 1.5, 0, {"order": -67})]),
        (75, "FallenGiant", [("mark_fallen_tree", 0.55, 0, 0, {"order": -67})]),
        (95, "HeartOfTheForest", [("mark_standing_stones", 0, 4.5, 0, {"stands": [(-5.1, 5.1)]}),
                                  ("mark_heart_tree", 0.8, 2.5, 0, {"order": -77})]),
    ],
    # close to the eye, now and then, in front of the hero: (sprite, the camera's x where it passes the
    # middle of the view, y); world_course.check_foreground refuses one that would cover a pit, a foe or an
    # essence just ahead of the hero
    "foreground": [("fore_bough", 62, 0), ("fore_trunk", 138, 0), ("fore_fronds", 232, 0), ("fore_bough", 300, 0),
                   ("fore_trunk", 402, 0), ("fore_fronds", 510, 0), ("fore_trunk", 597, 0), ("fore_fronds", 692, 0)],
    "goal": 700,
    "spawn": (-5, -2.7),
}

if __name__ == "__main__":
    sys.exit(world_course.main(WORLD, sys.argv))
