#!/usr/bin/env python3
"""Writes the forest's sprites (assets/sprites/forest/), the hero's (assets/sprites/hero/), and the
forest's foes, hazards and pickups with their effects (assets/particles/, Prefabs/Effects/).

Silhouettes against a dusk sky: the layers are drawn as polygons whose skylines are made here from a
seeded random walk, so each layer tiles (its left and right edges meet at the same height) and the
same run always gives the same art. Run it after a change and commit the JSON it writes."""
import json
import math
import pathlib
import random
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from art_kit import r2, skyline, write  # noqa: E402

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
        i = min(int((x + HALF) / (TILE / (len(line) - 1))), len(line) - 2)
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


FOES = {
    "shell": "#120a1a", "ember": "#ff7a3d", "ember_hot": "#ffd08a", "eye": "#ff5a4a",
    "steel": "#1c1424", "rim_cool": "#c9a4ff", "water_deep": "#1a1440", "water_top": "#5b4fa8",
    "foam": "#d9e8ff", "page": "#fff0cf", "fire_core": "#fff6d8", "fire": "#ff8a3c",
    "light": "#bff4ff", "blast": "#ffb347", "shadow": "#9a6cff",
}


def gear_points(teeth, outer, inner):
    """A gear's outline: `teeth` square-ish teeth between radii `inner` and `outer`."""
    pts = []
    for i in range(teeth):
        a = 2 * math.pi * i / teeth
        step = 2 * math.pi / teeth
        for da, r in ((0, inner), (step * 0.18, outer), (step * 0.5, outer), (step * 0.68, inner)):
            pts.append([r2(math.cos(a + da) * r), r2(math.sin(a + da) * r)])
    return pts


def star_points(n, outer, inner, turn=0.0):
    pts = []
    for i in range(2 * n):
        a = math.pi * i / n + turn
        r = outer if i % 2 == 0 else inner
        pts.append([r2(math.cos(a) * r), r2(math.sin(a) * r)])
    return pts


def foes():
    """The robomb, spikes, water, the gear, the spell book and its fires, the bubble and the power-ups.
    Every contact area in the level is no larger than what is drawn here (sizes in the comments)."""
    f = FOES
    out = ROOT / "forest"
    # Robomb: a round walking bomb, 1 unit across (contact box 0.7 x 0.7), a lit fuse and angry eyes.
    write(out / "robomb.json", {"pivot": [0, 0], "shapes": [
        {"type": "ellipse", "center": [-0.2, -0.44], "radii": [0.14, 0.07], "fill": f["shell"]},
        {"type": "ellipse", "center": [0.2, -0.44], "radii": [0.14, 0.07], "fill": f["shell"]},
        {"type": "circle", "radius": 0.45, "fill": {"type": "radial", "inner": "#2a1a33", "outer": f["shell"]},
         "glow": {"width": 0.12, "color": f["ember"] + "60"}},
        {"type": "roundedRect", "center": [0.05, 0.47], "size": [0.2, 0.14], "radius": 0.04, "fill": f["steel"]},
        {"type": "polygon", "points": [[0.04, 0.52], [0.14, 0.72], [0.24, 0.78], [0.2, 0.7], [0.09, 0.52]],
         "fill": "#4a3040"},
        {"type": "circle", "center": [0.25, 0.8], "radius": 0.07,
         "fill": {"type": "radial", "inner": f["ember_hot"], "outer": f["ember"]},
         "glow": {"width": 0.25, "color": f["ember"] + "a0"}},
        {"type": "polygon", "points": [[-0.3, 0.12], [-0.08, 0.02], [-0.1, 0.1]], "fill": f["eye"],
         "glow": {"width": 0.08, "color": f["eye"] + "a0"}},
        {"type": "polygon", "points": [[-0.02, 0.02], [0.22, 0.12], [0.0, 0.1]], "fill": f["eye"],
         "glow": {"width": 0.08, "color": f["eye"] + "a0"}},
        {"type": "rect", "center": [-0.08, -0.16], "size": [0.3, 0.04], "fill": f["ember"] + "90"},
    ]})
    # Spikes: three thorns across 1.5 units, 0.7 tall, tips warm (the hazard area is 1.2 x 0.4 at the base).
    thorns = []
    for i, x in enumerate((-0.5, 0, 0.5)):
        h = 0.7 if i == 1 else 0.6
        thorns.append({"type": "polygon", "points": [[x - 0.25, 0], [x - 0.02, r2(h)], [x + 0.02, r2(h)], [x + 0.25, 0]],
                       "fill": {"type": "linear", "from": PALETTE["ground"], "to": "#7a2c3c", "angle": 90},
                       "glow": {"width": 0.08, "color": PALETTE["rim"] + "b0"}})
        # a hot glint at the tip, so a row of thorns reads against the grass at a glance
        thorns.append({"type": "polygon", "points": [[x - 0.06, r2(h - 0.16)], [x, r2(h)], [x + 0.06, r2(h - 0.16)]],
                       "fill": f["ember_hot"], "glow": {"width": 0.12, "color": f["ember"] + "90"}})
    write(out / "spikes.json", {"pivot": [0, 0], "shapes": thorns})
    # Water: a 1 x 1 block to scale over the stretch, darker deep down, and its glowing surface line.
    write(out / "water.json", {"pivot": [0, 0], "shapes": [
        {"type": "rect", "size": [1, 1], "fill": {"type": "linear", "from": f["water_deep"] + "f0",
                                                   "to": f["water_top"] + "c0", "angle": 90}}]})
    write(out / "water_surface.json", {"pivot": [0, 0], "shapes": [
        {"type": "rect", "size": [1, 0.05], "fill": f["foam"] + "d0", "glow": {"width": 0.1, "color": f["foam"] + "50"}}]})
    # Gear: 12 teeth, 0.9 across the teeth (contact circle 0.7), a hot hub.
    write(out / "gear.json", {"pivot": [0, 0], "shapes": [
        {"type": "polygon", "points": gear_points(12, 0.9, 0.72), "fill": f["steel"],
         "glow": {"width": 0.1, "color": f["ember"] + "70"}},
        {"type": "circle", "radius": 0.45, "fill": "#0a0610"},
        {"type": "circle", "radius": 0.18, "fill": {"type": "radial", "inner": f["ember_hot"], "outer": f["ember"]},
         "glow": {"width": 0.2, "color": f["ember"] + "90"}},
    ]})
    # The spell book: open, hovering, its pages glowing.
    write(out / "book.json", {"pivot": [0, 0], "shapes": [
        {"type": "polygon", "points": [[-0.7, -0.1], [0, -0.28], [0.7, -0.1], [0.7, 0.05], [0, -0.12], [-0.7, 0.05]],
         "fill": "#2a1433"},
        {"type": "polygon", "points": [[-0.62, 0.02], [-0.02, -0.12], [-0.02, 0.32], [-0.55, 0.42]],
         "fill": {"type": "linear", "from": f["page"], "to": "#ffd79a", "angle": 0}, "glow": {"width": 0.3, "color": f["page"] + "60"}},
        {"type": "polygon", "points": [[0.02, -0.12], [0.62, 0.02], [0.55, 0.42], [0.02, 0.32]],
         "fill": {"type": "linear", "from": "#ffd79a", "to": f["page"], "angle": 0}, "glow": {"width": 0.3, "color": f["page"] + "60"}},
    ]})
    # A fire: a flame 0.6 tall (contact circle 0.22 around its heart).
    write(out / "fire.json", {"pivot": [0, 0], "shapes": [
        {"type": "polygon", "points": [[0, 0.42], [0.12, 0.18], [0.22, -0.02], [0.18, -0.16], [0, -0.24], [-0.18, -0.16],
                                       [-0.22, -0.02], [-0.1, 0.12]],
         "fill": {"type": "radial", "center": [0, -0.08], "radius": 0.4, "inner": f["fire_core"], "outer": f["fire"]},
         "glow": {"width": 0.35, "color": f["fire"] + "80"}}]})
    # A bubble: a pale ring of light with a highlight, 0.8 across.
    write(out / "bubble.json", {"pivot": [0, 0], "shapes": [
        {"type": "circle", "radius": 0.4, "fill": {"type": "radial", "inner": f["foam"] + "10", "outer": f["foam"] + "70"},
         "glow": {"width": 0.08, "color": f["foam"] + "50"}},
        {"type": "ellipse", "center": [-0.14, 0.16], "radii": [0.09, 0.05], "rotation": 35, "fill": "#ffffffc0"}]})
    # Power-ups, 0.8 across (pickup circle 0.4): the light ball, the blast and the shadow form.
    write(out / "powerup_lightball.json", {"pivot": [0, 0], "shapes": [
        {"type": "polygon", "points": star_points(8, 0.42, 0.2), "fill": f["light"] + "60"},
        {"type": "circle", "radius": 0.24, "fill": {"type": "radial", "inner": "#ffffff", "outer": f["light"]},
         "glow": {"width": 0.3, "color": f["light"] + "90"}}]})
    write(out / "powerup_blast.json", {"pivot": [0, 0], "shapes": [
        {"type": "polygon", "points": star_points(6, 0.42, 0.18, 0.26), "fill": {"type": "radial", "inner": f["ember_hot"], "outer": f["blast"]},
         "glow": {"width": 0.25, "color": f["blast"] + "90"}},
        {"type": "circle", "radius": 0.12, "fill": "#fffbe8"}]})
    write(out / "powerup_shadow.json", {"pivot": [0, 0], "shapes": [
        {"type": "circle", "radius": 0.34, "fill": {"type": "radial", "inner": "#1a0f2a", "outer": f["shadow"]},
         "glow": {"width": 0.3, "color": f["shadow"] + "a0"}},
        {"type": "circle", "center": [0.12, 0.08], "radius": 0.24, "fill": "#120a1e"},
        {"type": "circle", "center": [-0.14, 0.04], "radius": 0.04, "fill": "#e8dcff"}]})


EFFECTS = {
    # a hit on an enemy: a quick spray of hot sparks
    "EnemyHit": ("enemy_hit_sparks", 26, {
        "duration": 0.2, "looping": False, "emissionRate": 0, "bursts": [{"time": 0, "count": 22}],
        "lifetime": [0.2, 0.5], "startSpeed": [3.0, 7.0], "startSize": [0.05, 0.14], "startColor": "#ffe2a8",
        "gravity": [0, -6], "shape": {"type": "circle", "radius": 0.15},
        "colorOverLife": [{"t": 0, "color": "#ffffffff"}, {"t": 0.4, "color": "#ffb35ccc"}, {"t": 1, "color": "#ff5a3c00"}],
        "sizeOverLife": [{"t": 0, "value": 1.0}, {"t": 1, "value": 0.3}], "space": "world", "maxParticles": 30}),
    # a robomb's end: embers and a puff of smoke
    "RobombBurst": ("robomb_burst", 26, {
        "duration": 0.3, "looping": False, "emissionRate": 0, "bursts": [{"time": 0, "count": 36}],
        "lifetime": [0.35, 0.9], "startSpeed": [1.5, 6.0], "startSize": [0.08, 0.3], "startColor": "#ffb35c",
        "gravity": [0, -2.5], "shape": {"type": "circle", "radius": 0.3},
        "colorOverLife": [{"t": 0, "color": "#fff2c8ff"}, {"t": 0.3, "color": "#ff7a3de0"},
                          {"t": 0.7, "color": "#3a2447a0"}, {"t": 1, "color": "#1b123000"}],
        "sizeOverLife": [{"t": 0, "value": 0.6}, {"t": 0.5, "value": 1.4}, {"t": 1, "value": 1.8}],
        "space": "world", "maxParticles": 44}),
    # water thrown up where a body crosses the surface
    "WaterSplash": ("water_splash", 27, {
        "duration": 0.25, "looping": False, "emissionRate": 0, "bursts": [{"time": 0, "count": 24}],
        "lifetime": [0.35, 0.7], "startSpeed": [2.5, 5.5], "startSize": [0.06, 0.16], "startColor": "#d9e8ff",
        "gravity": [0, -14], "shape": {"type": "circle", "radius": 0.25},
        "colorOverLife": [{"t": 0, "color": "#ffffffe0"}, {"t": 0.6, "color": "#b8c8ffa0"}, {"t": 1, "color": "#7a6cd000"}],
        "sizeOverLife": [{"t": 0, "value": 1.0}, {"t": 1, "value": 0.5}], "space": "world", "maxParticles": 30}),
}


def effects():
    """Particle definitions and the templates that show them once."""
    base = ROOT.parent
    for name, (particles, order, definition) in EFFECTS.items():
        write(base / "particles" / f"{particles}.json", definition)
        write(base / "Resources" / "Prefabs" / "Effects" / f"{name}.json", {"name": name, "components": [
            {"type": "ParticleSystem", "def": f"particles/{particles}.json", "playOnAwake": True,
             "sortingLayerName": "Default", "sortingOrder": order}]})


def main():
    sky()
    layer("far_hills", seed=3, base=-1.2, rough=0.55, step=0.6, color=PALETTE["far"])
    layer("mid_pines", seed=5, base=-2.4, rough=0.3, step=0.8, color=PALETTE["mid"], pines=9, pine_h=(1.6, 3.2))
    layer("near_pines", seed=9, base=-3.6, rough=0.2, step=1.2, color=PALETTE["near"], pines=6, pine_h=(3.5, 6.5),
          pine_w=(1.4, 2.4))
    ground()
    props()
    hero()
    foes()
    effects()
    print("wrote", ROOT / "forest", "and", ROOT / "hero")


if __name__ == "__main__":
    main()
