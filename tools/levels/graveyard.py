#!/usr/bin/env python3
"""Writes assets/scenes/graveyard.json: Graveyard, the third world: leaning stones, dead trees and mist
under a pale moon.

Longer than Rain City, with more raised ground and a spell book over the way.
Usage: tools/levels/graveyard.py [--check]  (--check: fail if the file differs). The hero's jump reach and
how the courses keep to it: world_course.py."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import level_kit as kit  # noqa: E402
import world_course  # noqa: E402

G = -3.5  # top of the ordinary ground

WORLD = {
    "id": "graveyard", "title": kit.TITLES["graveyard"],
    "palette": {"sky_top": "#0b0a14", "sky_mid": "#221f33", "horizon": "#4f5f5a", "sun": "#eef5dc",
                "far": "#2c3140", "mid": "#1b1e29", "near": "#0d0e15", "ground": "#07080c", "edge": "#a6e8b0",
                "text": "#effff2", "accent": "#a6e8b0"},
    "layers": [("FarChapel", "far_chapel", 0.9, -80), ("MidTrees", "mid_trees", 0.7, -70),
               ("NearFence", "near_fence", 0.45, -60)],
    # (start x, end x, top y[, depth]); the spaces between are pits, a small depth is a ledge
    "pieces": [
        (-14, 42, G), (48, 85, G), (92, 120, G), (120, 150, -1.5), (150, 185, -0.5), (185, 215, G),
        (222, 250, G), (258, 265, -1.0, 1.2), (273, 310, G), (317, 350, -2.0), (358, 395, G), (402, 440, G),
        (440, 470, -1.5), (478, 510, G), (518, 525, -1.5, 1.2), (533, 575, G), (582, 620, -2.5),
        (628, 900, G),
    ],
    "checkpoints": [200, 420, 640],
    # chest height on the running line and the steps, the tops of the jumps over the pits, and over each
    # ledge the top of the second jump that reaches it
    "essences": [
        (44.6, 0.3), (138, -0.6), (217.8, 0.3), (259.5, 2.5), (336.5, -1.1), (397.9, 0.3), (472.9, 2.3),
        (519.9, 1.9), (622.9, 1.3), (696.3, 0.3),
    ],
    # foes and hazards on the long flat stretches, clear of every take-off and landing
    "foes": {
        "robombs": [65, 292, 375, 560], "spikes": [(232, 2)], "power_ups": [(100, "blast")],
        "books": [(455, 4.6, 442)],
    },
    # Grim's fight on the flat last stretch (tools/levels/grim_fight.py): his plunge raises the
    # tombstones, then two low slashes, his shade's leap, two high slashes and the final slash, after
    # which his corpse lies on the path until struck
    "boss": {
        "module": "grim_fight", "start": 650, "end": 870,
        "patterns": [(662, "drop"), (726, "slashdown"), (748, "slashdown"), (768, "grimBG"), (790, "slashup"),
                     (812, "slashup"), (832, "end")],
        "tombstones": [680, 694, 709],
        "graves": [673, 677, 686, 690, 701, 705, 714],
        "corpse": (863, 853),
    },
    # set pieces as the run goes on (world_course.add_landmarks), each entry (percent, name, pieces), a piece
    # (sprite, parallax, x in the view at that percent, y[, options]): the ossuary gate over the first pit,
    # the great dead tree with its lantern, a mausoleum on the rise, then, with Grim's fight on the right
    # of the view, a ruined bell tower and a candlelit crypt far up the hill on its left
    "landmarks": [
        (5, "OssuaryGate", [("mark_ossuary_gate", 0, 0, 0, {"stands": [(-4.75, -2.9), (3.9, 5.75)]})]),
        (25, "DeadTree", [("mark_dead_tree", 0, -1.5, 0, {"stands": [(1.8, 4.2)]})]),
        (50, "Mausoleum", [("mark_mausoleum", 0, 0, 0, {"stands": [(-3.0, 3.0)]})]),
        (75, "BellTower", [("mark_bell_tower", 0.85, -3.5, 0)]),
        (95, "Crypt", [("mark_crypt", 0.8, -3.0, 0)]),
    ],
    "goal": 885,
    "spawn": (-5, -2.7),
    "orb": (3.6, 2.0),  # the moon (or window) on the camera, clear of the skyline
    "weather": {"def": "particles/graveyard_weather.json", "offset": (10, -2.6), "layer": "Background", "order": -50},
}

if __name__ == "__main__":
    sys.exit(world_course.main(WORLD, sys.argv))
