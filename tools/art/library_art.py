#!/usr/bin/env python3
"""Writes the Library's sprites (assets/sprites/library/), its tinted running effects and its dust.

An old library by candlelight: tall arched windows far back, rows of shelves full of books nearer,
loose pages drifting in front, floors of dark wood with a golden edge. Run it after a change and
commit the JSON it writes."""
import math
import random

import art_kit as kit

FOLDER = kit.ASSETS / "sprites" / "library"
C = {
    "wall_low": "#4a2c1c", "wall_mid": "#2a1810", "wall_high": "#120a07", "window": "#ffcf8a",
    "far": "#3a2418", "mid": "#25160e", "near": "#130b07", "ground": "#0b0604",
    "rim": "#f0c070", "page": "#f3e3c0", "candle_off": "#3a2a20", "candle_on": "#ffe2a0",
    "spines": ["#40241a", "#33301e", "#262e30", "#3a2e22", "#3e2228"],
}


def far(rng):
    shapes = [kit.rect(0, -3.4, kit.TILE, 4.0, C["far"])]
    # tall arched windows with warm light between pillars
    for x in (-6.4, 0, 6.4):
        shapes.append(kit.rect(x, 0.3, 1.6, 3.4, C["window"] + "30", glow={"width": 0.6, "color": C["window"] + "18"}))
        shapes.append(kit.ellipse(x, 2.0, 0.8, 0.8, C["window"] + "30"))
        shapes.append(kit.rect(x, 0.6, 0.08, 4.2, C["far"]))
        shapes.append(kit.rect(x, 0.6, 1.6, 0.08, C["far"]))
    for x in (-9.5, -3.2, 3.2, 9.5):
        shapes.append(kit.rect(x, 0, 1.2, 10.8, C["far"]))
    return shapes


def shelf(rng, x0, x1, base, top, color, spines):
    """A bookcase from x0 to x1: the case, shelves every 0.8 and books of random height and colour."""
    shapes = [kit.rect((x0 + x1) / 2, (base + top) / 2, x1 - x0, top - base, color),
              kit.rect((x0 + x1) / 2, top + 0.12, x1 - x0 + 0.3, 0.24, color)]
    y = base + 0.15
    while y + 0.7 < top:
        x = x0 + 0.12
        while x < x1 - 0.2:
            w = rng.uniform(0.09, 0.2)
            h = rng.uniform(0.42, 0.62)
            if rng.random() < 0.9 and x + w < x1 - 0.12:
                lean = rng.uniform(-6, 6) if rng.random() < 0.1 else 0
                shapes.append(kit.rect(x + w / 2, y + h / 2, w * 0.92, h, rng.choice(spines), rotation=lean))
            x += w
        y += 0.8
    return shapes


def mid(rng):
    shapes = [kit.rect(0, -4.2, kit.TILE, 2.4, C["mid"])]
    x = -kit.HALF + 0.4
    while x < kit.HALF - 2.0:
        w = rng.uniform(2.2, 3.4)
        if x + w > kit.HALF - 0.4:
            break
        shapes += shelf(rng, x, x + w, -3.0, rng.uniform(0.8, 2.6), C["mid"], C["spines"])
        x += w + rng.uniform(0.3, 0.9)
    return shapes


def near(rng):
    shapes = [kit.rect(0, -4.5, kit.TILE, 1.8, C["near"])]
    # a reading desk with a candle, a ladder against a case, a pile of books
    dx = rng.uniform(-6, -2)
    shapes += [kit.rect(dx, -3.2, 2.2, 0.14, C["near"]), kit.rect(dx - 0.95, -3.55, 0.12, 0.7, C["near"]),
               kit.rect(dx + 0.95, -3.55, 0.12, 0.7, C["near"]), kit.rect(dx + 0.5, -2.95, 0.1, 0.36, C["near"]),
               kit.ellipse(dx + 0.5, -2.68, 0.05, 0.09, "#ffe2a0", glow={"width": 0.7, "color": "#ffc86040"})]
    lx = rng.uniform(2, 6)
    shapes += [kit.rect(lx, -0.5, 0.08, 7.6, C["near"], rotation=-8), kit.rect(lx + 0.7, -0.5, 0.08, 7.6, C["near"], rotation=-8)]
    for i in range(12):
        shapes.append(kit.rect(lx + 0.35 + 0.08 * (i - 6) * 0.14, -3.8 + i * 0.6, 0.72, 0.06, C["near"], rotation=-8))
    for i in range(5):
        shapes.append(kit.rect(8.2 + rng.uniform(-0.08, 0.08), -3.55 + i * 0.17, rng.uniform(0.7, 1.0), 0.16, C["near"]))
    # loose pages in the air
    for _ in range(9):
        x = rng.uniform(-kit.HALF + 0.6, kit.HALF - 0.6)
        y = rng.uniform(-1.5, 4.2)
        shapes.append(kit.rect(x, y, 0.42, 0.3, C["page"] + "55", rotation=rng.uniform(-35, 35)))
    return shapes


def main():
    orb = [kit.circle(0, 0, 1.0, {"type": "radial", "inner": "#fff6dc", "outer": "#ffb85a"},
                      glow={"width": 2.6, "color": "#ffb85a38"})]
    # a round rose window: its light, then the tracery over it
    for i in range(8):
        a = i * math.pi / 4
        orb.append(kit.rect(0.5 * math.cos(a), 0.5 * math.sin(a), 0.06, 1.0, C["wall_high"], rotation=math.degrees(a) + 90))
    orb.append(kit.circle(0, 0, 0.2, C["wall_high"]))
    kit.sky(FOLDER, [C["wall_low"], C["wall_mid"], C["wall_high"]], orb)
    kit.layer(FOLDER, "far_windows", far(random.Random(31)))
    kit.layer(FOLDER, "mid_shelves", mid(random.Random(32)))
    kit.layer(FOLDER, "near_desks", near(random.Random(33)))
    books = [kit.rect(-0.9, 0.06, 0.5, 0.12, "#3a2418"), kit.rect(-0.85, 0.17, 0.42, 0.1, "#4a2c22"),
             kit.rect(0.6, 0.05, 0.36, 0.1, "#2c2418"), kit.rect(0.1, 0.015, 2.6, 0.03, "#c89858a0")]
    kit.ground(FOLDER, C["ground"], C["rim"], books)
    post = [kit.rect(0, 1.1, 0.12, 2.2, C["near"]), kit.rect(0.25, 2.15, 0.55, 0.09, C["near"]),
            kit.ellipse(0, 0.05, 0.3, 0.08, C["near"])]
    kit.checkpoint(FOLDER, post, (0.5, 1.88), (0.26, 0.44), C["candle_off"], "#fffbea", C["candle_on"])
    frame = [kit.rect(-1.5, 1.9, 0.5, 3.8, "#120a06"), kit.rect(1.5, 1.9, 0.5, 3.8, "#120a06"),
             kit.poly([(-1.75, 3.8), (0, 5.2), (1.75, 3.8), (1.75, 4.2), (0, 5.6), (-1.75, 4.2)], "#120a06"),
             kit.rect(0, 0.08, 3.6, 0.16, "#120a06")]
    kit.goal(FOLDER, frame, "#fffaf0", C["candle_on"])
    kit.effects("library", dust="#b8a080", puff="#f3e3c0", burst="#ffd890")
    kit.weather("library", {
        "duration": 2, "looping": True, "emissionRate": 12, "lifetime": [2.5, 4],
        "startSpeed": [0.1, 0.5], "startSize": [0.05, 0.1], "startColor": "#ffe6b0",
        "gravity": [0, 0.05], "shape": {"type": "cone", "angle": 360, "direction": 90, "radius": 9},
        "colorOverLife": [{"t": 0, "color": "#ffffff00"}, {"t": 0.5, "color": "#ffffff90"},
                          {"t": 1, "color": "#ffffff00"}],
        "space": "local", "maxParticles": 60})
    kit.foes(FOLDER, {"#0c0713": C["ground"]})
    print("wrote", FOLDER)


if __name__ == "__main__":
    main()
