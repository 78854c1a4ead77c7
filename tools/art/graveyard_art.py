#!/usr/bin/env python3
"""Writes the Graveyard's sprites (assets/sprites/graveyard/), its tinted running effects and its mist.

A hillside graveyard under a pale moon: a chapel and crosses far off, dead trees and leaning stones
nearer, an iron fence and drifting mist in front, ground lit by a faint ghostly green. Run it after a
change and commit the JSON it writes."""
import math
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


# ---- landmarks: each drawn as it stands in the view when the HUD reads its percent (the hero at x -5,
# the ground at -3.5); tools/levels/graveyard.py places them --------------------------------------------

STONE = "#1b1e2a"
MOONLIT = "#d8f0c830"  # the edge the moon (upper right) catches


def skull(x, y, size, color="#b9c4b0"):
    return [kit.ellipse(x, y, size * 0.5, size * 0.45, color), kit.rect(x, y - size * 0.42, size * 0.55, size * 0.3, color),
            kit.circle(x - size * 0.2, y - size * 0.05, size * 0.13, "#0b0a14"),
            kit.circle(x + size * 0.2, y - size * 0.05, size * 0.13, "#0b0a14")]


def lantern(x, y, drop=0.5, color=C["flame_on"]):
    """A lantern hanging `drop` below (x, y) on a chain: a cage and a small cold flame."""
    return [kit.rect(x, y - drop / 2, 0.03, drop, C["near"]),
            kit.poly([(x - 0.16, y - drop), (x + 0.16, y - drop), (x + 0.12, y - drop - 0.42), (x - 0.12, y - drop - 0.42)],
                     C["near"]),
            kit.ellipse(x, y - drop - 0.22, 0.07, 0.12, color, glow={"width": 0.55, "color": color + "48"}),
            kit.poly([(x - 0.18, y - drop), (x, y - drop + 0.14), (x + 0.18, y - drop)], C["near"])]


def ossuary_gate():
    """The cemetery's ossuary gate over the first pit: two pillars set with skulls, an arch with a row
    of them, lanterns and the iron gates swung open."""
    shapes = []
    for px in (-3.6, 4.6):
        shapes += [kit.rect(px, -1.55, 1.1, 4.1, STONE), kit.rect(px + 0.53, -1.55, 0.05, 4.1, MOONLIT),
                   kit.rect(px, 0.6, 1.35, 0.3, STONE), kit.rect(px, -3.45, 1.35, 0.3, STONE),
                   kit.poly([(px - 0.5, 0.75), (px, 1.35), (px + 0.5, 0.75)], STONE)]
        for ny in (-0.6, -1.9):  # skull niches
            shapes += [kit.rect(px, ny, 0.55, 0.6, "#0b0c12"), kit.ellipse(px, ny + 0.3, 0.275, 0.2, "#0b0c12")]
            shapes += skull(px, ny - 0.05, 0.34)
        shapes += lantern(px + (0.8 if px > 0 else -0.8), 0.55, drop=0.3)
        # the gate's leaf, swung open against the pillar's outer side
        side = 1 if px > 0 else -1
        for k in range(4):
            shapes.append(kit.rect(px + side * (0.75 + k * 0.12), -1.6, 0.04, 3.7, C["near"]))
        shapes.append(kit.rect(px + side * 0.93, -0.2, 0.45, 0.05, C["near"]))
    shapes.append(kit.arc(0.5, 0.3, 4.7, 4.2, 8, 172, STONE, steps=28))
    shapes.append(kit.arc(0.5, 0.3, 4.72, 4.64, 8, 60, MOONLIT, steps=10))
    for k in range(9):  # a row of skulls along the arch
        a = math.radians(30 + k * 15)
        shapes += skull(0.5 + 4.45 * math.cos(a), 0.3 + 4.45 * math.sin(a), 0.26)
    shapes += [kit.rect(0.5, 5.25, 0.12, 0.7, STONE), kit.rect(0.5, 5.35, 0.5, 0.11, STONE)]
    return shapes


def limb(shapes, rng, x, y, angle, length, width, level, color):
    """A twisting branch: three bent segments tapering, forking into two or three smaller ones."""
    for _ in range(3):
        angle += rng.uniform(-0.35, 0.35)
        x1, y1 = x + length / 3 * math.cos(angle), y + length / 3 * math.sin(angle)
        w1 = width * 0.85
        nx, ny = -math.sin(angle), math.cos(angle)
        shapes.append(kit.poly([(x - nx * width / 2, y - ny * width / 2), (x1 - nx * w1 / 2, y1 - ny * w1 / 2),
                                (x1 + nx * w1 / 2, y1 + ny * w1 / 2), (x + nx * width / 2, y + ny * width / 2)], color))
        x, y, width = x1, y1, w1
    if level > 0:
        for turn in rng.sample([-0.8, -0.35, 0.3, 0.75], 2 if level < 3 else 3):
            limb(shapes, rng, x, y, angle + turn, length * rng.uniform(0.55, 0.75), width * 0.7, level - 1, color)
    return x, y


def dead_tree():
    """The great dead tree by the path, a lantern hanging from its lowest bough and crows in it."""
    rng = random.Random(25)
    wood = "#151821"
    shapes = [kit.poly([(1.8, -3.6), (2.4, -3.0), (2.65, -1.0), (3.35, -1.0), (3.6, -3.0), (4.2, -3.6)], wood),
              kit.rect(3.33, -2.2, 0.05, 2.4, MOONLIT)]
    limb(shapes, rng, 3.0, -1.1, math.radians(100), 4.2, 0.7, 3, wood)   # the crown
    limb(shapes, rng, 2.8, -0.8, math.radians(160), 4.0, 0.45, 2, wood)  # a long bough over the pit
    x, y = limb(shapes, rng, 3.2, -0.9, math.radians(15), 3.4, 0.4, 1, wood)
    shapes += lantern(6.1, 0.55, drop=0.9)
    for bx, by in ((0.4, 1.7), (5.2, 2.9), (1.9, 4.1)):  # crows
        shapes += [kit.ellipse(bx, by, 0.2, 0.12, "#08090d"), kit.circle(bx - 0.17, by + 0.08, 0.08, "#08090d"),
                   kit.poly([(bx + 0.15, by), (bx + 0.42, by - 0.05), (bx + 0.15, by + 0.08)], "#08090d")]
    return shapes


def mausoleum():
    """A family mausoleum on the rise: steps, four columns, a pediment and a mourning angel on top, a
    cold light in its doorway."""
    body = "#1c202b"
    shapes = [kit.rect(0, -1.4, 6.0, 0.2, body), kit.rect(0, -1.2, 5.4, 0.2, body),
              kit.rect(0, 0.2, 4.8, 2.6, "#141720"),
              kit.rect(0, -0.05, 1.1, 2.1, {"type": "linear", "from": C["flame_on"] + "50", "to": C["flame_on"] + "08", "angle": 90}),
              kit.ellipse(0, 0.95, 0.55, 0.35, C["flame_on"] + "10")]
    for cx in (-2.1, -0.95, 0.95, 2.1):
        shapes += [kit.rect(cx, 0.25, 0.42, 2.7, body), kit.rect(cx + 0.2, 0.25, 0.04, 2.7, MOONLIT),
                   kit.rect(cx, 1.65, 0.6, 0.14, body), kit.rect(cx, -1.05, 0.6, 0.12, body)]
    shapes += [kit.rect(0, 1.9, 5.4, 0.42, body), kit.poly([(-2.8, 2.1), (0, 3.1), (2.8, 2.1)], body),
               kit.rect(2.65, 1.9, 0.05, 0.42, MOONLIT)]
    for ux in (-2.55, 2.55):  # urns at the corners
        shapes += [kit.ellipse(ux, 2.45, 0.16, 0.2, body), kit.rect(ux, 2.22, 0.12, 0.12, body)]
    # the angel: robe, bowed head and wings half spread
    shapes += [kit.poly([(-0.32, 3.0), (0.32, 3.0), (0.16, 4.0), (-0.16, 4.0)], body), kit.circle(0.05, 4.15, 0.17, body),
               kit.poly([(-0.1, 3.9), (-0.9, 4.5), (-1.1, 3.9), (-0.7, 3.3), (-0.15, 3.5)], body),
               kit.poly([(0.1, 3.9), (0.9, 4.5), (1.1, 3.9), (0.7, 3.3), (0.15, 3.5)], body),
               kit.poly([(0.9, 4.5), (1.1, 3.9), (1.06, 3.95), (0.88, 4.42)], MOONLIT)]
    return shapes


def bell_tower():
    """The ruined chapel's bell tower far up the hill, its bell still hanging in the open belfry."""
    body = "#262b38"
    shapes = [kit.rect(0, 0.3, 1.6, 5.0, body), kit.rect(0.78, 0.3, 0.04, 5.0, "#d8f0c820"),
              kit.poly([(-1.6, -2.2), (-1.6, -0.6), (-1.2, -0.3), (-0.9, -0.9), (-0.8, -2.2)], body),
              kit.rect(0, 2.9, 1.9, 0.18, body),
              kit.poly([(-0.95, 3.0), (-0.95, 3.6), (-0.2, 4.9), (0.25, 4.3), (0.5, 4.5), (0.95, 3.6), (0.95, 3.0)], body)]
    shapes += [kit.rect(0, 2.05, 0.85, 1.1, "#3c4a52"), kit.ellipse(0, 2.6, 0.425, 0.35, "#3c4a52"),  # the sky through it
               kit.rect(0, 2.82, 0.05, 0.2, body),
               kit.poly([(-0.3, 1.75), (0.3, 1.75), (0.2, 2.3), (0, 2.72), (-0.2, 2.3)], body)]
    for wy in (0.2, -1.1):
        shapes.append({"type": "roundedRect", "center": [0, wy], "size": [0.26, 0.6], "radius": 0.12, "fill": "#161923"})
    for bx, by in ((-2.4, 3.6), (-1.6, 4.2), (1.6, 3.9)):  # crows circling
        shapes += kit.strand([(bx - 0.2, by + 0.08), (bx, by), (bx + 0.2, by + 0.08)], 0.05, "#161923")
    return shapes


def crypt():
    """A crypt dug into the hillside: a gabled front, a barred door with candlelight behind it, candles
    on its ledge and in its niches. It drifts behind Grim's fight, so its light stays low and small:
    nothing in it glows like his waves or reads as a thing to jump."""
    body, flame = "#1f2330", "#ffd890"
    shapes = [kit.rect(0, -1.0, 3.6, 2.6, body), kit.poly([(-2.0, 0.3), (0, 1.3), (2.0, 0.3)], body),
              kit.rect(1.78, -1.0, 0.04, 2.6, "#d8f0c820"), kit.rect(0, 1.45, 0.1, 0.45, body),
              kit.rect(0, 1.5, 0.34, 0.09, body), kit.rect(0, -2.25, 4.2, 0.25, body),
              kit.rect(0, -1.25, 1.1, 1.7, {"type": "radial", "inner": "#ffcf7a58", "outer": "#5a3a1848"}),
              kit.ellipse(0, -0.4, 0.55, 0.3, "#ffcf7a30")]
    for k in range(5):
        shapes.append(kit.rect(-0.4 + k * 0.2, -1.2, 0.04, 1.75, "#10121a"))
    shapes.append(kit.rect(0, -0.9, 1.1, 0.05, "#10121a"))
    for nx in (-1.3, 1.3):
        shapes.append(kit.rect(nx, -0.3, 0.45, 0.6, "#12141c"))
    candles = [(-1.5, -2.05), (-1.25, -2.05), (1.3, -2.05), (1.55, -2.05), (-1.3, -0.45), (1.3, -0.45)]
    for cx, cy in candles:
        shapes += [kit.rect(cx, cy + 0.1, 0.07, 0.2, "#c8bca0"),
                   kit.ellipse(cx, cy + 0.26, 0.035, 0.065, flame, glow={"width": 0.14, "color": flame + "38"})]
    return shapes


def landmarks():
    for name, shapes in (("mark_ossuary_gate", ossuary_gate()), ("mark_dead_tree", dead_tree()),
                         ("mark_mausoleum", mausoleum()), ("mark_bell_tower", bell_tower()), ("mark_crypt", crypt())):
        kit.layer(FOLDER, name, shapes)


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
    landmarks()
    print("wrote", FOLDER)


if __name__ == "__main__":
    main()
