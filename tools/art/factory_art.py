#!/usr/bin/env python3
"""Writes the Factory's sprites (assets/sprites/factory/), its tinted running effects and its smoke.

A works at dusk under a smog of orange: smokestacks far off, pipes and great gears nearer, girders in
front, steel floors with a hazard-amber edge and a warning beacon for each checkpoint. Run it after a
change and commit the JSON it writes."""
import random

import art_kit as kit

FOLDER = kit.ASSETS / "sprites" / "factory"
C = {
    "sky_high": "#120d0b", "sky_mid": "#3a2418", "horizon": "#a2552a", "furnace": "#ffb060",
    "far": "#3c2b24", "mid": "#261b16", "near": "#120d0a", "ground": "#0a0806",
    "rim": "#ffb040", "smoke": "#8a7a70", "beacon_off": "#3a2c20", "beacon_on": "#ffc040",
}


def far(rng):
    shapes = [kit.hills(rng, -1.8, 0.1, 1.6, C["far"])]
    for x in kit.spread(rng, 5, margin=1.0, gap=2.8):
        h = rng.uniform(2.5, 5.0)
        w = rng.uniform(0.45, 0.75)
        shapes.append(kit.poly([(x - w * 0.6, -1.8), (x - w / 2, -1.8 + h), (x + w / 2, -1.8 + h), (x + w * 0.6, -1.8)], C["far"]))
        shapes.append(kit.rect(x, -1.8 + h - 0.3, w * 1.15, 0.12, C["far"]))
        for k in range(4):  # a plume of smoke drifting right
            shapes.append(kit.circle(x + 0.3 + k * 0.45, -1.8 + h + 0.4 + k * 0.35, 0.3 + k * 0.12, C["smoke"] + "1c"))
    # a long works hall with a saw-tooth roof
    x0, x1 = rng.uniform(-6, -3), rng.uniform(2, 5)
    shapes.append(kit.rect((x0 + x1) / 2, -1.2, x1 - x0, 1.4, C["far"]))
    x = x0
    while x < x1 - 0.8:
        shapes.append(kit.poly([(x, -0.5), (x, 0.3), (x + 0.9, -0.5)], C["far"]))
        x += 0.9
    return shapes


def mid(rng):
    shapes = [kit.rect(0, -4.0, kit.TILE, 2.8, C["mid"])]
    # big gears, half sunk behind the works
    for x in kit.spread(rng, 3, margin=2.5, gap=5.0):
        shapes += kit.gear(x, rng.uniform(-2.2, -0.8), rng.uniform(1.1, 1.8), rng.randint(10, 14), C["mid"], hole=C["sky_mid"])
    # pipes running across with joints and a few bends up
    for y in (-2.4, -1.2):
        shapes.append(kit.rect(0, y, kit.TILE, 0.32, C["mid"]))
        for x in kit.spread(rng, 6, margin=0.4, gap=2.0):
            shapes.append(kit.rect(x, y, 0.22, 0.5, C["mid"]))
    for x in kit.spread(rng, 3, margin=1.0, gap=4.0):
        top = rng.uniform(1.0, 3.2)
        shapes.append(kit.rect(x, (top - 2.4) / 2, 0.3, top + 2.4, C["mid"]))
        shapes.append(kit.rect(x + 0.35, top, 1.0, 0.3, C["mid"]))
        shapes.append(kit.circle(x + 0.75, top + 0.3, 0.15, "#ffffff00"))
    return shapes


def near(rng):
    shapes = [kit.rect(0, -4.6, kit.TILE, 1.6, C["near"])]
    # girders: two posts with a truss between them
    for x in kit.spread(rng, 2, margin=2.5, gap=7.0):
        w = 3.6
        shapes += [kit.rect(x - w / 2, -0.8, 0.32, 8.0, C["near"]), kit.rect(x + w / 2, -0.8, 0.32, 8.0, C["near"]),
                   kit.rect(x, 2.6, w + 0.6, 0.28, C["near"]), kit.rect(x, 1.2, w, 0.2, C["near"])]
        for k in range(4):
            xa = x - w / 2 + k * w / 4
            shapes.append(kit.poly([(xa, 1.2), (xa + 0.12, 1.2), (xa + w / 4 + 0.12, 2.6), (xa + w / 4, 2.6)], C["near"]))
    # a hook hanging from a chain
    hx = rng.uniform(-8, -5)
    shapes += [kit.rect(hx, 3.3, 0.05, 4.2, C["near"]), kit.rect(hx, 1.2, 0.3, 0.25, C["near"]),
               kit.poly([(hx - 0.05, 1.1), (hx + 0.06, 1.1), (hx + 0.06, 0.7), (hx - 0.25, 0.72), (hx - 0.22, 0.84),
                         (hx - 0.05, 0.82)], C["near"])]
    return shapes


def main():
    orb = [kit.circle(0, 0, 1.3, {"type": "radial", "inner": "#fff0c8", "outer": C["furnace"]},
                      glow={"width": 3.4, "color": "#ff905040"}),
           kit.ellipse(-0.4, 0.2, 2.2, 0.22, "#3a2418b0"), kit.ellipse(0.6, -0.5, 1.9, 0.2, "#3a2418a0")]
    kit.sky(FOLDER, [C["horizon"], C["sky_mid"], C["sky_high"]], orb)
    kit.layer(FOLDER, "far_stacks", far(random.Random(41)))
    kit.layer(FOLDER, "mid_pipes", mid(random.Random(42)))
    kit.layer(FOLDER, "near_girders", near(random.Random(43)))
    bolts = [kit.circle(x, 0.04, 0.05, "#2a2018") for x in (-1.2, -0.4, 0.4, 1.2)]
    bolts += [kit.rect(x, 0.03, 0.26, 0.04, "#ffb04038", rotation=-20) for x in (-0.8, 0.0, 0.8)]
    kit.ground(FOLDER, C["ground"], C["rim"], bolts)
    post = [kit.rect(0, 1.0, 0.18, 2.0, C["near"]), kit.rect(0, 0.06, 0.5, 0.12, C["near"]),
            kit.rect(0.25, 2.05, 0.6, 0.12, C["near"])]
    kit.checkpoint(FOLDER, post, (0.5, 1.8), (0.32, 0.36), C["beacon_off"], "#fff8d8", C["beacon_on"])
    frame = [kit.rect(-1.5, 2.1, 0.5, 4.2, "#0c0806"), kit.rect(1.5, 2.1, 0.5, 4.2, "#0c0806"),
             kit.rect(0, 4.35, 3.5, 0.55, "#0c0806")]
    for k in range(6):  # hazard stripes across the lintel
        frame.append(kit.rect(-1.4 + k * 0.56, 4.35, 0.18, 0.5, C["rim"] + "90", rotation=35))
    kit.goal(FOLDER, frame, "#fffaf0", C["beacon_on"])
    kit.effects("factory", dust="#8a7868", puff="#c8b8a8", burst="#ffc070")
    kit.weather("factory", {
        "duration": 2, "looping": True, "emissionRate": 10, "lifetime": [1.5, 2.5],
        "startSpeed": [0.5, 1.5], "startSize": [0.04, 0.08], "startColor": "#ffc070",
        "gravity": [0, 0.8], "shape": {"type": "cone", "angle": 60, "direction": 100, "radius": 9},
        "colorOverLife": [{"t": 0, "color": "#ffffffe0"}, {"t": 1, "color": "#ff604000"}],
        "space": "local", "maxParticles": 40})
    kit.foes(FOLDER, {"#0c0713": C["ground"]})
    print("wrote", FOLDER)


if __name__ == "__main__":
    main()
