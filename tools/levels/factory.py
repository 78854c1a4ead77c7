#!/usr/bin/env python3
"""Writes assets/scenes/factory.json: Factory, the fifth world: pipes, gears and smoke over steel
floors.

Longer again, pits of up to ten, a gear that rolls at the hero.
Usage: tools/levels/factory.py [--check]  (--check: fail if the file differs). The hero's jump reach and
how the courses keep to it: world_course.py."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import level_kit as kit  # noqa: E402
import world_course  # noqa: E402

G = -3.5  # top of the ordinary ground
TOWER_TOPS = ((-5.0, 6.6), (0.8, 7.6), (6.4, 5.8))  # the cooling towers' mouths (tools/art/factory_art.py TOWERS)

WORLD = {
    "id": "factory", "title": kit.TITLES["factory"],
    "palette": {"sky_top": "#120d0b", "sky_mid": "#3a2418", "horizon": "#a2552a", "sun": "#ffb060",
                "far": "#3c2b24", "mid": "#261b16", "near": "#120d0a", "ground": "#0a0806", "edge": "#ffb040",
                "text": "#fff2e0", "accent": "#ffb040"},
    "layers": [("FarStacks", "far_stacks", 0.9, -80), ("MidPipes", "mid_pipes", 0.7, -70),
               ("NearGirders", "near_girders", 0.45, -60)],
    # (start x, end x, top y[, depth]); the spaces between are pits, a small depth is a ledge
    "pieces": [
        (-14, 40, G), (47, 85, G), (93, 125, G), (125, 150, -1.5), (155, 190, -0.5), (198, 230, G),
        (238, 246, -1.0, 1.2), (253, 290, G), (298, 330, -2.0), (338, 370, G), (378, 386, -1.5, 1.2),
        (393, 430, G), (440, 470, G), (470, 500, -1.5), (508, 540, G), (548, 580, -2.5), (588, 620, G),
        (628, 636, -1.0, 1.2), (643, 680, G), (688, 720, -1.5), (725, 760, -0.5), (768, 800, G),
        (810, 840, G), (848, 880, -2.0), (888, 920, G), (928, 1010, G),
    ],
    "checkpoints": [215, 480, 780],
    # chest height on the running line and the steps, the tops of the jumps over the pits, and over each
    # ledge the top of the second jump that reaches it
    "essences": [
        (42.7, 0.3), (140.5, -0.6), (177, 0.4), (239.5, 2.5), (332.6, 1.8), (379.8, 2.1), (502.9, 2.3),
        (629.3, 2.5), (747, 0.4), (882.5, 1.8),
    ],
    # foes and hazards on the long flat stretches, clear of every take-off and landing; a gear rolls
    # at the hero on the second stretch
    "foes": {
        "robombs": [110, 272, 415, 525, 665, 825, 905], "spikes": [(355, 2), (600, 1), (950, 2)],
        "power_ups": [(60, "lightball"), (700, "blast")], "gears": [(80, 55)],
    },
    "goal": 990,
    # set pieces as the run goes on (world_course.add_landmarks), each entry (percent, name, pieces), a
    # piece (sprite, parallax, x in the view, y[, options]); all stand among the background layers
    # (parallax 0.5 to 0.66), their feet on the ground line: a blast furnace's mouth throwing orange
    # light, a flywheel turning in an engine house of lit windows, a conveyor hall of hooks moving along
    # a rail under floodlights, cooling towers in steam, a control room of dials in a cold light
    "landmarks": [
        (5, "Furnace", [("mark_furnace", 0.6, 0, G)]),
        (25, "Flywheel", [("mark_flywheel_house", 0.62, 0, G),
                          ("mark_flywheel", 0.62, 0, G + 3.6, {"animation": "Animations/FactoryFlywheel"})]),
        (50, "ConveyorHall", [("mark_conveyor_hall", 0.55, 0, G),
                              ("mark_conveyor_hooks", 0.55, 0, G, {"animation": "Animations/FactoryConveyor"}),
                              ("mark_conveyor_ends", 0.55, 0, G)]),
        (75, "CoolingTowers", [("mark_cooling_towers", 0.66, 0, G)]
         + [("mark_steam", 0.66, x, G + h, {"animation": f"Animations/FactorySteam{phase}"})
            for x, h in TOWER_TOPS for phase in "AB"]),
        (95, "ControlRoom", [("mark_control_room", 0.5, 0, G),
                             ("mark_gauge_needle", 0.5, 5.6, G + 3.3, {"animation": "Animations/FactoryGauge"}),
                             ("mark_control_lamps", 0.5, 0, G, {"animation": "Animations/FactoryLamps"})]),
    ],
    "spawn": (-5, -2.7),
    "weather": {"def": "particles/factory_weather.json", "offset": (0, -3), "order": 26},
}

if __name__ == "__main__":
    sys.exit(world_course.main(WORLD, sys.argv))
