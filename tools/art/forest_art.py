#!/usr/bin/env python3
"""Writes the forest's sprites (assets/sprites/forest/) and the hero's (assets/sprites/hero/).

Silhouettes against a dusk sky: the layers are drawn as polygons whose skylines are made here from a
seeded random walk, so each layer tiles (its left and right edges meet at the same height) and the
same run always gives the same art. Run it after a change and commit the JSON it writes."""
import json
import math
import pathlib
import random

ROOT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "sprites"
TILE = 19.2  # width of one background tile in world units
HALF = TILE / 2
BOTTOM = -5.4

PALETTE = {
    "sky_high": "#1b1230", "sky_mid": "#7a3a5e", "horizon": "#f4a86c",
    "sun_core": "#fff4d6", "sun_edge": "#ffc58a", "sun_glow": "#ffc58a66",
    "far": "#5a3160", "mid": "#331d44", "near": "#180e25", "ground": "#0c0713",
    "rim": "#ff9d6a", "hero": "#07040c", "hero_glow": "#a8ecff90", "eye": "#eaffff", "scarf": "#ffb35c",
    "lantern_off": "#3b2a30", "lantern_on": "#ffd27a", "gate": "#0b0714", "gate_glow": "#ffe3a3",
}


def write(path, doc):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(doc, indent=1) + "\n")


def r2(v):
    return round(v, 3)


def skyline(rng, base, rough, step):
    """Heights across one tile from -HALF to HALF that start and end at `base`."""
    xs = [-HALF + i * step for i in range(int(TILE / step) + 1)]
    hs = []
    h = base
    for i, _ in enumerate(xs):
        h += rng.uniform(-rough, rough)
        h += (base - h) * 0.25  # drift back so the walk stays near the base
        hs.append(h)
    # blend the ends to the base so tiles join without a step
    n = len(hs)
    for i in range(n):
        w = min(i, n - 1 - i) / 3
        if w < 1:
            hs[i] = base + (hs[i] - base) * w
    return list(zip(xs, hs))


def pine(x, ground, height, width):
    """A pine as a stack of three triangles, as polygon points (left to right over the top)."""
    pts = [[x - width * 0.12, ground], [x - width * 0.5, ground + height * 0.25],
           [x - width * 0.2, ground + height * 0.3], [x - width * 0.38, ground + height * 0.55],
           [x - width * 0.14, ground + height * 0.6], [x - width * 0.24, ground + height * 0.8],
           [x, ground + height],
           [x + width * 0.24, ground + height * 0.8], [x + width * 0.14, ground + height * 0.6],
           [x + width * 0.38, ground + height * 0.55], [x + width * 0.2, ground + height * 0.3],
           [x + width * 0.5, ground + height * 0.25], [x + width * 0.12, ground]]
    return [[r2(a), r2(b)] for a, b in pts]


def layer(name, seed, base, rough, step, color, pines=0, pine_h=(1.5, 3.0), pine_w=(0.8, 1.4)):
    rng = random.Random(seed)
    line = skyline(rng, base, rough, step)
    pts = [[-HALF, BOTTOM]] + [[r2(x), r2(h)] for x, h in line] + [[HALF, BOTTOM]]
    shapes = [{"type": "polygon", "points": pts, "fill": color}]
    for _ in range(pines):
        x = rng.uniform(-HALF + 0.8, HALF - 0.8)
        # the skyline's height under x
        i = min(int((x + HALF) / step), len(line) - 2)
        (x0, h0), (x1, h1) = line[i], line[i + 1]
        g = h0 + (h1 - h0) * (x - x0) / (x1 - x0) - 0.2
        shapes.append({"type": "polygon", "points": pine(x, g, rng.uniform(*pine_h), rng.uniform(*pine_w)),
                       "fill": color})
    write(ROOT / "forest" / f"{name}.json", {"pivot": [0, 0], "shapes": shapes})


def sky():
    write(ROOT / "forest" / "sky.json", {"pivot": [0, 0], "shapes": [
        {"type": "rect", "center": [0, -2.7], "size": [44, 5.41],
         "fill": {"type": "linear", "from": PALETTE["horizon"], "to": PALETTE["sky_mid"], "angle": 90}},
        {"type": "rect", "center": [0, 2.7], "size": [44, 5.41],
         "fill": {"type": "linear", "from": PALETTE["sky_mid"], "to": PALETTE["sky_high"], "angle": 90}},
    ]})
    write(ROOT / "forest" / "sun.json", {"pivot": [0, 0], "shapes": [
        {"type": "circle", "radius": 1.05,
         "fill": {"type": "radial", "inner": PALETTE["sun_core"], "outer": PALETTE["sun_edge"]},
         "glow": {"width": 2.4, "color": PALETTE["sun_glow"]}}]})


def ground():
    write(ROOT / "forest" / "ground_fill.json", {"pivot": [0, 0], "shapes": [
        {"type": "rect", "size": [1, 1], "fill": PALETTE["ground"]}]})
    write(ROOT / "forest" / "ground_rim.json", {"pivot": [0, 0], "shapes": [
        {"type": "rect", "size": [1, 0.07], "fill": PALETTE["rim"],
         "glow": {"width": 0.12, "color": PALETTE["rim"] + "70"}}]})
    rng = random.Random(7)
    blades = []
    x = -1.5
    while x < 1.5:
        h = rng.uniform(0.12, 0.38)
        lean = rng.uniform(-0.08, 0.08)
        blades.append({"type": "polygon", "points": [[r2(x - 0.035), 0], [r2(x + lean), r2(h)], [r2(x + 0.035), 0]],
                       "fill": PALETTE["ground"]})
        x += rng.uniform(0.06, 0.16)
    write(ROOT / "forest" / "grass.json", {"pivot": [0, 0], "shapes": blades})


def props():
    post = {"type": "rect", "center": [0, 1.1], "size": [0.16, 2.2], "fill": PALETTE["gate"]}
    arm = {"type": "rect", "center": [0.25, 2.15], "size": [0.55, 0.1], "fill": PALETTE["gate"]}
    write(ROOT / "forest" / "lantern_post.json", {"pivot": [0, 0], "shapes": [post, arm]})
    write(ROOT / "forest" / "lantern_off.json", {"pivot": [0, 0], "shapes": [
        {"type": "roundedRect", "center": [0.5, 1.85], "size": [0.3, 0.42], "radius": 0.08, "fill": PALETTE["lantern_off"]}]})
    write(ROOT / "forest" / "lantern_on.json", {"pivot": [0, 0], "shapes": [
        {"type": "roundedRect", "center": [0.5, 1.85], "size": [0.3, 0.42], "radius": 0.08,
         "fill": {"type": "radial", "inner": "#fffbe8", "outer": PALETTE["lantern_on"]},
         "glow": {"width": 0.9, "color": PALETTE["lantern_on"] + "70"}}]})
    # the goal: a stone gate with light in its arch
    gate = [
        {"type": "ellipse", "center": [0, 2.4], "radii": [1.25, 2.3],
         "fill": {"type": "radial", "inner": "#fffdf2", "outer": PALETTE["gate_glow"] + "30"},
         "glow": {"width": 1.4, "color": PALETTE["gate_glow"] + "50"}},
        {"type": "rect", "center": [-1.45, 1.9], "size": [0.5, 3.8], "fill": PALETTE["gate"]},
        {"type": "rect", "center": [1.45, 1.9], "size": [0.5, 3.8], "fill": PALETTE["gate"]},
        {"type": "polygon", "points": [[-1.8, 3.7], [0, 5.1], [1.8, 3.7], [1.8, 4.1], [0, 5.6], [-1.8, 4.1]],
         "fill": PALETTE["gate"]},
    ]
    write(ROOT / "forest" / "goal_gate.json", {"pivot": [0, 0], "shapes": gate})


def hero():
    # A hooded runner seen from the side, 1.5 units tall, centred on the body's middle.
    body = [[-0.3, -0.75], [-0.12, -0.75], [-0.05, -0.35], [0.05, -0.35], [0.14, -0.75], [0.32, -0.75],
            [0.24, -0.2], [0.3, 0.25], [0.22, 0.42], [0.28, 0.72], [0.05, 0.8], [-0.22, 0.7],
            [-0.3, 0.42], [-0.26, 0.2], [-0.34, -0.1]]
    scarf = [[-0.2, 0.42], [-0.75, 0.3], [-0.95, 0.12], [-0.62, 0.22], [-0.22, 0.28]]
    write(ROOT / "hero" / "orvalen.json", {"pivot": [0, 0], "shapes": [
        {"type": "polygon", "points": body, "fill": PALETTE["hero"], "glow": {"width": 0.14, "color": PALETTE["hero_glow"]}},
        {"type": "polygon", "points": scarf, "fill": PALETTE["scarf"], "glow": {"width": 0.06, "color": PALETTE["scarf"] + "80"}},
        {"type": "circle", "center": [0.16, 0.55], "radius": 0.045, "fill": PALETTE["eye"],
         "glow": {"width": 0.1, "color": PALETTE["eye"] + "a0"}},
    ]})
    write(ROOT / "hero" / "dust.json", {"pivot": [0, 0], "shapes": [
        {"type": "circle", "radius": 0.5, "fill": {"type": "radial", "inner": "#ffffffff", "outer": "#ffffff00"}}]})


def main():
    sky()
    layer("far_hills", seed=3, base=-1.2, rough=0.55, step=0.6, color=PALETTE["far"])
    layer("mid_pines", seed=5, base=-2.4, rough=0.3, step=0.8, color=PALETTE["mid"], pines=9, pine_h=(1.6, 3.2))
    layer("near_pines", seed=9, base=-3.6, rough=0.2, step=1.2, color=PALETTE["near"], pines=6, pine_h=(3.5, 6.5),
          pine_w=(1.4, 2.4))
    ground()
    props()
    hero()
    print("wrote", ROOT / "forest", "and", ROOT / "hero")


if __name__ == "__main__":
    main()
