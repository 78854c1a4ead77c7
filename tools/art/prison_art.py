#!/usr/bin/env python3
"""Writes the Prison's sprites (assets/sprites/prison/), its tinted running effects and its embers.

A fortress prison at night: high walls and watchtowers far off, cell walls with barred windows and
torches nearer, iron bars and chains in front, cold stone floors and a wall torch for each
checkpoint. Run it after a change and commit the JSON it writes."""
import random

import art_kit as kit

FOLDER = kit.ASSETS / "sprites" / "prison"
C = {
    "sky_high": "#07080d", "sky_mid": "#161925", "horizon": "#343a50", "moon": "#cfd8ff",
    "far": "#262a38", "mid": "#1a1c27", "near": "#0b0c12", "ground": "#07070b",
    "rim": "#9fb0d8", "torch": "#ff9a40", "torch_off": "#2a2626", "torch_on": "#ffb050",
}


def torch(x, y, color):
    return [kit.rect(x, y - 0.2, 0.1, 0.4, color),
            kit.ellipse(x, y + 0.12, 0.1, 0.18, "#ffd890", glow={"width": 0.9, "color": C["torch"] + "50"})]


def far(rng):
    shapes = [kit.rect(0, -2.6, kit.TILE, 5.6, C["far"])]
    x = -kit.HALF
    while x < kit.HALF:  # crenellations along the top of the wall, a gap at each edge so tiles join
        shapes.append(kit.rect(x + 0.4, 0.35, 0.4, 0.3, C["far"]))
        x += 0.8
    for x in (-5.2, 4.6):  # watchtowers with a lit slit
        shapes += [kit.rect(x, 0.9, 1.6, 3.2, C["far"]), kit.poly([(x - 1.0, 2.5), (x, 3.6), (x + 1.0, 2.5)], C["far"]),
                   kit.rect(x, 1.4, 0.14, 0.5, "#ffc07060", glow={"width": 0.3, "color": "#ffc07030"})]
    return shapes


def mid(rng):
    shapes = [kit.rect(0, -2.9, kit.TILE, 5.0, C["mid"])]
    # courses of stone blocks, just darker lines
    for row in range(6):
        y = -4.6 + row * 0.75
        shapes.append(kit.rect(0, y, kit.TILE, 0.04, "#0f1018"))
    # barred windows with a little moonlight behind them, and torches between
    for x in (-6.4, 0, 6.4):
        shapes.append(kit.rect(x, -1.4, 1.3, 1.3, "#5060903a"))
        for k in range(4):
            shapes.append(kit.rect(x - 0.48 + k * 0.32, -1.4, 0.07, 1.3, C["mid"]))
        shapes.append(kit.rect(x, -1.4, 1.3, 0.07, C["mid"]))
    for x in (-3.2, 3.2, 9.2):
        shapes += torch(x, -1.3, C["mid"])
    return shapes


def near(rng):
    shapes = [kit.rect(0, -4.6, kit.TILE, 1.6, C["near"])]
    # a row of cell bars on part of the tile, a pillar, hanging chains
    x0 = rng.uniform(-8.5, -6)
    shapes.append(kit.rect(x0 + 2.0, 3.2, 4.3, 0.22, C["near"]))
    shapes.append(kit.rect(x0 + 2.0, -3.7, 4.3, 0.22, C["near"]))
    for k in range(11):
        shapes.append(kit.rect(x0 + k * 0.4, -0.25, 0.09, 7.0, C["near"]))
    px = rng.uniform(2, 4)
    shapes += [kit.rect(px, 0, 1.1, 10.8, C["near"]), kit.rect(px, -3.7, 1.5, 0.4, C["near"]),
               kit.rect(px, 3.6, 1.5, 0.4, C["near"])]
    for cx in (rng.uniform(5.5, 7), rng.uniform(7.5, 8.6)):
        length = rng.uniform(2.0, 3.5)
        for k in range(int(length / 0.24)):
            y = 5.4 - k * 0.24
            shapes.append(kit.ellipse(cx, y, 0.06 if k % 2 else 0.1, 0.12, C["near"]))
    return shapes


def main():
    # the moon through a high barred window
    orb = [kit.circle(0, 0, 0.9, {"type": "radial", "inner": "#ffffff", "outer": C["moon"]},
                      glow={"width": 2.6, "color": "#9fb0ff40"})]
    for k in range(3):
        orb.append(kit.rect(-0.45 + k * 0.45, 0, 0.1, 2.2, C["sky_mid"]))
    orb.append(kit.rect(0, 0, 2.0, 0.1, C["sky_mid"]))
    kit.sky(FOLDER, [C["horizon"], C["sky_mid"], C["sky_high"]], orb)
    kit.layer(FOLDER, "far_walls", far(random.Random(51)))
    kit.layer(FOLDER, "mid_cells", mid(random.Random(52)))
    kit.layer(FOLDER, "near_bars", near(random.Random(53)))
    # flat pebbles, low and round, so nothing along the floor reads as a row of spikes
    rubble = [kit.ellipse(x, 0.015, w, 0.035, "#1c1f2c") for x, w in ((-1.1, 0.1), (-0.25, 0.07), (0.5, 0.12), (1.3, 0.08))]
    kit.ground(FOLDER, C["ground"], C["rim"], rubble)
    post = [kit.rect(0, 1.0, 0.2, 2.0, C["near"]), kit.rect(0.25, 1.55, 0.55, 0.1, C["near"]),
            kit.poly([(0.3, 1.6), (0.7, 1.6), (0.6, 1.4), (0.4, 1.4)], C["near"])]
    kit.checkpoint(FOLDER, post, (0.5, 1.85), (0.26, 0.42), C["torch_off"], "#fff4d0", C["torch_on"])
    frame = [kit.rect(-1.55, 2.2, 0.6, 4.4, "#09090e"), kit.rect(1.55, 2.2, 0.6, 4.4, "#09090e"),
             kit.rect(0, 4.6, 3.7, 0.6, "#09090e")]
    for k in range(5):  # the raised portcullis's teeth
        frame.append(kit.poly([(-1.0 + k * 0.5 - 0.06, 4.3), (-1.0 + k * 0.5, 3.95), (-1.0 + k * 0.5 + 0.06, 4.3)], "#09090e"))
    kit.goal(FOLDER, frame, "#f4f8ff", C["rim"])
    kit.effects("prison", dust="#8890a8", puff="#b8c0d8", burst="#c8d4ff")
    kit.weather("prison", {
        "duration": 2, "looping": True, "emissionRate": 7, "lifetime": [1.5, 2.8],
        "startSpeed": [0.4, 1.2], "startSize": [0.04, 0.07], "startColor": "#ffb060",
        "gravity": [0.2, 0.5], "shape": {"type": "cone", "angle": 80, "direction": 95, "radius": 9},
        "colorOverLife": [{"t": 0, "color": "#ffffffd0"}, {"t": 1, "color": "#ff503000"}],
        "space": "local", "maxParticles": 30})
    kit.foes(FOLDER, {"#0c0713": C["ground"]})
    print("wrote", FOLDER)


if __name__ == "__main__":
    main()
