#!/usr/bin/env python3
"""Writes assets/scenes/prison.json: Prison, the last world: high walls, barred cells and torchlight.

The longest course: four ledges, a pit of eleven, the most foes and an ambush.
Usage: tools/levels/prison.py [--check]  (--check: fail if the file differs). The hero's jump reach and
how the courses keep to it: world_course.py."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import level_kit as kit  # noqa: E402
import world_course  # noqa: E402

G = -3.5  # top of the ordinary ground

WORLD = {
    "id": "prison", "title": kit.TITLES["prison"],
    "palette": {"sky_top": "#07080d", "sky_mid": "#161925", "horizon": "#343a50", "sun": "#cfd8ff",
                "far": "#262a38", "mid": "#1a1c27", "near": "#0b0c12", "ground": "#07070b", "edge": "#9fb0d8",
                "text": "#eef2ff", "accent": "#ffb050"},
    "layers": [("FarWalls", "far_walls", 0.9, -80), ("MidCells", "mid_cells", 0.7, -70),
               ("NearBars", "near_bars", 0.45, -60)],
    # (start x, end x, top y[, depth]); the spaces between are pits, a small depth is a ledge
    "pieces": [
        (-14, 40, G), (47, 85, G), (96, 125, G), (125, 150, -1.5), (155, 190, -0.5), (198, 230, G),
        (238, 246, -1.0, 1.2), (253, 290, G), (298, 330, -2.0), (338, 370, G), (379, 386, -1.5, 1.2),
        (393, 430, G), (440, 470, G), (470, 500, -1.5), (507, 540, G), (548, 580, -2.5), (588, 620, G),
        (629, 636, -1.0, 1.2), (643, 680, G), (688, 720, -1.5), (725, 760, -0.5), (768, 800, G),
        (809, 816, -1.5, 1.2), (823, 860, G), (868, 900, -2.0), (908, 940, G), (950, 980, G), (988, 1070, G),
    ],
    "checkpoints": [215, 520, 840],
    # chest height on the running line and the steps, the tops of the jumps over the pits, and over each
    # ledge the top of the second jump that reaches it
    "essences": [
        (87.9, 0.3), (177, 0.4), (239.5, 2.5), (317, -1.1), (379.8, 2.1), (502.8, 2.3), (629.3, 2.5),
        (747.5, 0.4), (809.8, 1.9), (942.5, 0.3),
    ],
    # foes and hazards on the long flat stretches, clear of every take-off and landing; three
    # robombs wait hidden on the last stretch
    "foes": {
        "robombs": [65, 110, 272, 412, 455, 665, 790, 925], "ambush": (955, [962, 966, 970]),
        "spikes": [(352, 2), (606, 1), (1000, 2)], "power_ups": [(60, "blast"), (448, "shadow")],
        "gears": [(535, 514)], "books": [(704, 4.6, 692)],
    },
    "goal": 1050,
    # set pieces as the run goes on (world_course.add_landmarks), each entry (percent, name, pieces), a
    # piece (sprite, parallax, x in the view, y[, options]); all stand among the background layers
    # (parallax 0.5 to 0.65), their feet on the ground line: the chained gate, a watchtower whose
    # searchlight sweeps the sky, the courtyard's gallows and well under the moon, a cell block of lit
    # barred windows (one guttering), the flooded dungeon's vaults in a cold green light
    "landmarks": [
        (5, "ChainedGate", [("mark_gate", 0.6, 0, G)]),
        (25, "Watchtower", [("mark_searchlight", 0.62, 0, G + 5.3, {"animation": "Animations/PrisonSearchlight"}),
                            ("mark_watchtower", 0.62, 0, G)]),
        (50, "Courtyard", [("mark_courtyard", 0.65, 0, G)]),
        (75, "CellBlock", [("mark_cell_block", 0.55, 0, G),
                           ("mark_cell_flicker", 0.55, 1.8, G + 3.65, {"animation": "Animations/PrisonFlicker"})]),
        (95, "FloodedDungeon", [("mark_dungeon", 0.5, 0, G),
                                ("mark_ripples", 0.5, 0, G, {"animation": "Animations/PrisonRipples"})]),
    ],
    "spawn": (-5, -2.7),
    "orb": (3.8, 2.6),  # the moon (or window) on the camera, clear of the skyline
    "weather": {"def": "particles/prison_weather.json", "offset": (0, -3), "order": 26},
}

if __name__ == "__main__":
    sys.exit(world_course.main(WORLD, sys.argv))
