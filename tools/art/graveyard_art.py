#!/usr/bin/env python3
"""Writes the Graveyard's sprites (assets/sprites/graveyard/), its tinted running effects and its mist.

A hillside graveyard under a pale moon: a chapel and crosses far off, dead trees and leaning stones
nearer, an iron fence and drifting mist in front, ground lit by a faint ghostly green. Run it after a
change and commit the JSON it writes."""
import random

import art_kit as kit

FOLDER = kit.ASSETS / "sprites" / "graveyard"
C = {
    "sky_high": "#0b0a14", "sky_mid": "#221f33", "horizon": "#4f5f5a", "moon": "#eef5dc",
    "far": "#2c3140", "mid": "#1b1e29", "near": "#0d0e15", "ground": "#07080c",
    "rim": "#a6e8b0", "mist": "#c8e0d0", "flame_off": "#2c3330", "flame_on": "#b8ffc8",
}


def stone(rng, x, ground, color, lean=True):
    """A headstone (rounded, square or a cross), as shapes standing on `ground`."""
    kind = rng.choice(["round", "round", "square", "cross"])
    w = rng.uniform(0.45, 0.75)
    h = rng.uniform(0.6, 1.1)
    tilt = rng.uniform(-8, 8) if lean else 0
    if kind == "cross":
        return [kit.rect(x, ground + h * 0.65, 0.16, h * 1.3, color, rotation=tilt),
                kit.rect(x, ground + h * 0.95, w * 0.8, 0.15, color, rotation=tilt)]
    shapes = [kit.rect(x, ground + h / 2, w, h, color, rotation=tilt)]
    if kind == "round":
        shapes.append(kit.ellipse(x - tilt * 0.01, ground + h, w / 2, w / 2.4, color))
    return shapes


def far(rng):
    shapes = [kit.hills(rng, -1.9, 0.35, 0.8, C["far"])]
    # a chapel with a spire on the hill
    cx = 2.5
    shapes += [kit.rect(cx, -0.9, 2.0, 1.6, C["far"]), kit.poly([(cx - 1.15, -0.1), (cx, 0.7), (cx + 1.15, -0.1)], C["far"]),
               kit.rect(cx - 0.6, 0.2, 0.55, 2.6, C["far"]),
               kit.poly([(cx - 0.95, 1.5), (cx - 0.6, 3.0), (cx - 0.25, 1.5)], C["far"]),
               kit.rect(cx + 0.3, -0.8, 0.22, 0.4, "#e8d9a060", glow={"width": 0.3, "color": "#e8d9a030"})]
    for x in kit.spread(rng, 9, margin=0.8, gap=1.1):
        if abs(x - cx) > 1.6:
            shapes += stone(rng, x, -1.95, C["far"])
    return shapes


def mid(rng):
    shapes = [kit.hills(rng, -2.6, 0.25, 1.0, C["mid"])]
    for x in kit.spread(rng, 3, margin=2.0, gap=5.0):
        shapes += kit.bare_tree(rng, x, -2.7, rng.uniform(3.5, 5.0), C["mid"], depth=3)
    for x in kit.spread(rng, 8, margin=0.6, gap=1.2):
        shapes += stone(rng, x, -2.65, C["mid"])
    return shapes


def near(rng):
    shapes = [kit.hills(rng, -3.7, 0.15, 1.2, C["near"])]
    # an iron fence along the front: rails and spiked bars
    shapes.append(kit.rect(0, -2.6, kit.TILE, 0.07, C["near"]))
    shapes.append(kit.rect(0, -3.3, kit.TILE, 0.07, C["near"]))
    x = -kit.HALF + 0.2
    while x < kit.HALF - 0.1:
        shapes.append(kit.rect(x, -3.0, 0.06, 1.3, C["near"]))
        shapes.append(kit.poly([(x - 0.07, -2.35), (x, -2.15), (x + 0.07, -2.35)], C["near"]))
        x += 0.4
    for x in kit.spread(rng, 3, margin=1.2, gap=4.0):
        shapes += stone(rng, x, -3.75, C["near"])
    shapes += kit.bare_tree(rng, rng.uniform(-6, 6), -3.8, 6.5, C["near"], depth=4)
    # banks of mist drifting low over the graves
    for _ in range(7):
        shapes.append(kit.ellipse(rng.uniform(-kit.HALF + 2.5, kit.HALF - 2.5), rng.uniform(-3.6, -2.4),
                                  rng.uniform(1.5, 2.4), rng.uniform(0.25, 0.45), C["mist"] + "1c"))
    return shapes


def main():
    orb = [kit.circle(0, 0, 1.15, {"type": "radial", "inner": "#ffffff", "outer": C["moon"]},
                      glow={"width": 3.0, "color": "#d8f0c840"}),
           kit.circle(-0.35, 0.3, 0.22, "#d8e2c4"), kit.circle(0.4, -0.3, 0.15, "#d8e2c4"),
           kit.ellipse(0.35, -0.55, 1.0, 0.1, "#221f3380")]  # a wisp of cloud across its foot
    kit.sky(FOLDER, [C["horizon"], C["sky_mid"], C["sky_high"]], orb)
    kit.layer(FOLDER, "far_chapel", far(random.Random(21)))
    kit.layer(FOLDER, "mid_trees", mid(random.Random(22)))
    kit.layer(FOLDER, "near_fence", near(random.Random(23)))
    kit.ground(FOLDER, C["ground"], C["rim"], kit.blades(random.Random(24), C["ground"], height=(0.1, 0.3), lean=0.14))
    post = [kit.rect(0, 0.6, 0.5, 1.2, C["near"]), kit.ellipse(0, 1.2, 0.25, 0.2, C["near"]),
            kit.rect(0, 1.7, 0.12, 1.2, C["near"]), kit.rect(0.25, 2.25, 0.55, 0.09, C["near"])]
    kit.checkpoint(FOLDER, post, (0.5, 1.95), (0.28, 0.4), C["flame_off"], "#f4fff6", C["flame_on"])
    frame = [kit.rect(-1.5, 1.9, 0.55, 3.8, "#0b0b12"), kit.rect(1.5, 1.9, 0.55, 3.8, "#0b0b12"),
             kit.poly([(-1.9, 3.8), (0, 5.0), (1.9, 3.8), (1.9, 4.25), (0, 5.5), (-1.9, 4.25)], "#0b0b12"),
             kit.rect(0, 5.65, 0.14, 0.9, "#0b0b12"), kit.rect(0, 5.8, 0.55, 0.13, "#0b0b12")]
    kit.goal(FOLDER, frame, "#f8fff4", C["rim"])
    kit.effects("graveyard", dust="#8a9a90", puff="#b8d0c0", burst="#a6e8b0")
    kit.weather("graveyard", {
        "duration": 4, "looping": True, "emissionRate": 5, "lifetime": [4, 6],
        "startSpeed": [0.2, 0.6], "startSize": [1.6, 2.6], "startColor": "#cfe6d6",
        "gravity": [0, 0.02], "shape": {"type": "cone", "angle": 40, "direction": 180, "radius": 1.6},
        "colorOverLife": [{"t": 0, "color": "#ffffff00"}, {"t": 0.4, "color": "#ffffff1c"},
                          {"t": 1, "color": "#ffffff00"}],
        "sizeOverLife": [{"t": 0, "value": 0.8}, {"t": 1, "value": 1.4}],
        "space": "world", "maxParticles": 40})
    kit.foes(FOLDER, {"#0c0713": C["ground"]})
    print("wrote", FOLDER)


if __name__ == "__main__":
    main()
