#!/usr/bin/env python3
"""Writes assets/scenes/library.json: Library, the fourth world: shelves of books, drifting pages and
candlelight.

Longer again, a pit of nine, three ledges and three spell books.
Usage: tools/levels/library.py [--check]  (--check: fail if the file differs). The hero's jump reach and
how the courses keep to it: world_course.py."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import level_kit as kit  # noqa: E402
import world_course  # noqa: E402

G = -3.5  # top of the ordinary ground

WORLD = {
    "id": "library", "title": kit.TITLES["library"],
    "palette": {"sky_top": "#120a07", "sky_mid": "#2a1810", "horizon": "#4a2c1c", "sun": "#ffb85a",
                "far": "#3a2418", "mid": "#25160e", "near": "#130b07", "ground": "#0b0604", "edge": "#f0c070",
                "text": "#fff4e0", "accent": "#f0c070"},
    "layers": [("FarWindows", "far_windows", 0.9, -80), ("MidShelves", "mid_shelves", 0.7, -70),
               ("NearDesks", "near_desks", 0.45, -60)],
    # (start x, end x, top y[, depth]); the spaces between are pits, a small depth is a ledge
    "pieces": [
        (-14, 40, G), (47, 85, G), (92, 125, G), (125, 155, -1.5), (162, 200, G), (208, 240, G),
        (249, 256, -1.0, 1.2), (263, 300, G), (308, 340, -2.0), (348, 380, G), (388, 396, -1.5, 1.2),
        (403, 440, G), (448, 480, G), (480, 510, -1.5), (515, 550, -0.5), (558, 600, G), (608, 640, G),
        (649, 656, -1.0, 1.2), (663, 700, G), (708, 740, -2.0),
        (748, 1130, G),  # the mandrake's chase: one long floor
    ],
    "checkpoints": [180, 460, 720],
    # chest height on the running line and the steps, the tops of the jumps over the pits, and over each
    # ledge the top of the second jump that reaches it
    "essences": [
        (42.7, 0.3), (143, -0.6), (202.6, 0.3), (249.5, 2.5), (327, -1.1), (389.8, 2.1), (512.6, 2.3),
        (649.4, 2.5), (742.7, 1.8), (786, -2.6),
    ],
    # foes and hazards on the long flat stretches, clear of every take-off and landing; spell books
    # hover over the running line
    "foes": {
        "robombs": [110, 285, 425, 620], "spikes": [(224, 1)], "power_ups": [(465, "lightball")],
        "books": [(70, 4.6, 58), (575, 4.6, 563)],
    },
    # After the last checkpoint, the shy mandrake (tools/levels/mandrake_chase.py): hidden at "at",
    # slower past "stop", seeds and hide runs where its areas are.
    # The first run keeps 11 ahead at the hero's speed past the stop point, dropping one seed of each
    # kind; each later hit (past the point) sends it straight into a hide area, dropping two seeds as
    # it dashes off. It rests about 59 units past each hide area, where the next hit waits.
    "boss": {"module": "mandrake_chase", "start": 750, "end": 1100, "at": 765, "stop": 787,
             "areas": [(805, "a"), (820, "b"), (835, "c"), (850, "hide"), (875, "a"),
                       (911.6, "hide"), (931.6, "b"), (951.6, "a"),
                       (973.2, "hide"), (993.2, "c"), (1013.2, "b"),
                       (1034.8, "hide"), (1054.8, "a"), (1074.8, "c")]},
    # set pieces as the run goes on (world_course.add_landmarks), each entry (percent, name, pieces), a piece
    # (sprite, parallax, x in the view at that percent, y[, options]): the reading hall (its tall window and
    # beams far back, its tables by the way), a spiral stair to a gallery, a great globe, then over the
    # mandrake's chase, high and clear of the floor where its seeds drop, a stained-glass window and two
    # fallen bookcases leaning into an arch
    "landmarks": [
        (5, "ReadingHall", [("mark_great_window", 0.85, -2.5, 0), ("mark_light_shafts", 0.85, -2.5, 0, {"order": -65}),
                            ("mark_reading_tables", 0, 0, 0, {"stands": [(-6.2, 9.8)]})]),
        (25, "SpiralStair", [("mark_spiral_stair", 0, 0, 0, {"stands": [(-2.2, 0.2)]})]),
        (50, "GreatGlobe", [("mark_great_globe", 0, 0, 0, {"stands": [(0.7, 3.3)]})]),
        (75, "StainedGlass", [("mark_stained_glass", 0.85, -4.0, 0),
                              ("mark_coloured_light", 0.85, -4.0, 0, {"order": -65})]),
        (95, "ToppledShelves", [("mark_toppled_shelves", 0.5, -2.0, 0)]),
    ],
    "goal": 1110,
    "spawn": (-5, -2.7),
    "orb": (0.6, 2.8),  # the moon (or window) on the camera, clear of the skyline
    "weather": {"def": "particles/library_weather.json", "offset": (0, 0), "order": 26},
}

if __name__ == "__main__":
    sys.exit(world_course.main(WORLD, sys.argv))
