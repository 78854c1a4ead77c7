#!/usr/bin/env python3
"""Writes Rain City's sprites (assets/sprites/raincity/), its tinted running effects and its rain.

A city at night in the rain: three rows of towers against a low blue-green sky, lit windows and a few
neon signs, wet streets with a cold shine on their edges and a lamp post for each checkpoint. Run it
after a change and commit the JSON it writes."""
import math
import random

import art_kit as kit

FOLDER = kit.ASSETS / "sprites" / "raincity"
C = {
    "sky_high": "#070b18", "sky_mid": "#16263d", "horizon": "#3c6275", "moon": "#d9f1ff",
    "far": "#22344c", "mid": "#142238", "near": "#0a1222", "ground": "#05080f",
    "rim": "#7fe0ff", "window": "#ffd98a", "neon_a": "#ff4fa8", "neon_b": "#52f0e0",
    "lamp_off": "#2a3442", "lamp_on": "#bff6ff",
}


def towers(rng, base, widths, heights, color, windows=0.0, window_color=None, neon=0, antennas=0.0):
    """A tiling row of towers: a base band, boxes of random width and height, some lit windows."""
    shapes = [kit.rect(0, (kit.BOTTOM + base) / 2, kit.TILE, base - kit.BOTTOM, color)]
    x = -kit.HALF + 0.3
    while True:
        w = rng.uniform(*widths)
        if x + w > kit.HALF - 0.3:
            break
        h = rng.uniform(*heights)
        top = base + h
        shapes.append(kit.rect(x + w / 2, (base + top) / 2, w, h + 0.02, color))
        if rng.random() < antennas:
            shapes.append(kit.rect(x + w * rng.uniform(0.3, 0.7), top + 0.35, 0.06, 0.7, color))
        if rng.random() < 0.3:  # a stepped crown
            shapes.append(kit.rect(x + w / 2, top + 0.15, w * 0.6, 0.32, color))
        if windows and window_color:
            cols = max(1, int(w / 0.32))
            rows = max(1, int(h / 0.42))
            for cx in range(cols):
                for cy in range(rows):
                    if rng.random() < windows:
                        wx = x + (cx + 0.5) * w / cols
                        wy = base + 0.3 + cy * 0.42
                        if wy < top - 0.25:
                            alpha = rng.choice(["55", "80", "b0"])
                            shapes.append(kit.rect(wx, wy, 0.12, 0.16, window_color + alpha))
        if neon and rng.random() < neon:
            colour = rng.choice([C["neon_a"], C["neon_b"]])
            shapes.append({"type": "roundedRect", "center": [kit.r2(x + w / 2), kit.r2(base + h * 0.6)],
                           "size": [kit.r2(min(w * 0.7, 1.1)), 0.28], "radius": 0.06, "fill": colour,
                           "glow": {"width": 0.35, "color": colour + "60"}})
        x += w + rng.uniform(0.05, 0.5)
    return shapes


def near(rng):
    shapes = towers(rng, -3.9, (1.4, 3.0), (0.2, 1.2), C["near"])
    # street lamps between the low roofs, and streaks of rain in front of everything behind
    for x in kit.spread(rng, 3, margin=1.0, gap=5):
        shapes.append(kit.rect(x, -2.4, 0.09, 3.0, C["near"]))
        shapes.append(kit.rect(x + 0.25, -0.95, 0.55, 0.08, C["near"]))
        shapes.append(kit.ellipse(x + 0.5, -1.05, 0.12, 0.07, "#fff2c8",
                                  glow={"width": 0.8, "color": "#ffe6a040"}))
    for _ in range(70):
        x = rng.uniform(-kit.HALF + 0.3, kit.HALF - 0.3)
        y = rng.uniform(-4.8, 5.0)
        length = rng.uniform(0.35, 0.8)
        shapes.append(kit.rect(x, y, 0.025, length, "#a8d8ff30", rotation=-12))
    return shapes


# ---- landmarks: each drawn as it stands in the view when the HUD reads its percent (the hero at x -5,
# the ground at -3.5); tools/levels/raincity.py places them --------------------------------------------

STEEL = "#0b1526"
RIM = C["rim"]


def viaduct():
    """The elevated railway's girder over the street (its pillars are one picture placed three times):
    a lattice, lamps under it and rain running off its edge."""
    shapes = [kit.rect(6, 1.95, 40, 0.8, STEEL), kit.rect(6, 2.42, 40, 0.12, "#15233a"),
              kit.rect(6, 1.57, 40, 0.04, RIM + "70", glow={"width": 0.18, "color": RIM + "30"}),
              kit.rect(6, 2.49, 40, 0.03, RIM + "40")]
    x, flip = -13.6, 1
    while x < 25.6:  # the lattice
        shapes.append(kit.rect(x, 1.95, 0.06, 0.9, "#1a2a44", rotation=35 * flip))
        x += 0.7
        flip = -flip
    for lx in (0.5, 12.0):
        shapes += [kit.rect(lx, 1.38, 0.05, 0.3, STEEL),
                   kit.ellipse(lx, 1.2, 0.14, 0.07, "#fff2c8", glow={"width": 0.7, "color": "#ffe6a038"})]
    rng = random.Random(14)
    for _ in range(26):  # rain running off the girder
        x = rng.uniform(-13, 25)
        shapes.append(kit.rect(x, 1.5 - rng.uniform(0.4, 1.1), 0.03, rng.uniform(0.4, 1.0), "#a8d8ff30"))
    return shapes


def viaduct_pillar():
    """One pillar of the elevated railway, from the street to the girder."""
    shapes = [kit.rect(0, -1.0, 0.9, 5.1, "#0d1626"), kit.rect(0, 1.45, 1.4, 0.3, STEEL),
              kit.rect(0.43, -1.0, 0.05, 5.1, RIM + "50"), kit.rect(-0.43, -1.0, 0.03, 5.1, "#2a3e5a")]
    for y in (-3.0, -1.8, -0.6, 0.6):  # riveted bands and cross-bracing
        shapes += [kit.rect(0, y, 0.9, 0.07, "#1f3150")]
        shapes += kit.strand([(-0.4, y + 0.05), (0.4, y + 1.15)], 0.04, "#1f3150")
    return shapes


def train():
    """A lit commuter train of three cars, nose to the left (the way it runs along the viaduct)."""
    shapes = []
    for i in range(3):
        cx = -1.2 + i * 5.9
        shapes += [{"type": "roundedRect", "center": [kit.r2(cx), 3.0], "size": [5.6, 1.1], "radius": 0.16,
                    "fill": "#101c30"},
                   kit.rect(cx, 3.6, 5.3, 0.1, STEEL), kit.rect(cx, 2.68, 5.6, 0.06, C["neon_b"] + "c0"),
                   kit.rect(cx, 3.52, 5.4, 0.03, "#9fd3ff50")]
        for w in range(7):
            shapes.append(kit.rect(cx - 2.3 + w * 0.77, 3.12, 0.46, 0.36, C["window"] + "c0",
                                   glow={"width": 0.15, "color": C["window"] + "30"}))
        shapes += [kit.rect(cx - 1.8, 2.45, 0.9, 0.12, STEEL), kit.rect(cx + 1.8, 2.45, 0.9, 0.12, STEEL)]
    shapes.append(kit.poly([(-4.0, 2.45), (-4.55, 2.6), (-4.7, 3.0), (-4.3, 3.5), (-4.0, 3.55)], "#101c30"))
    shapes.append(kit.ellipse(-4.55, 2.75, 0.1, 0.07, "#fff6d8", glow={"width": 0.6, "color": "#fff6d860"}))
    shapes += kit.strand([(3.9, 3.65), (4.4, 4.05), (4.9, 3.65)], 0.04, STEEL)  # the pantograph
    return shapes


def market():
    """Night market stalls along the street: striped awnings lit from under, neon signs, a string of
    bulbs and steam off a noodle pot."""
    shapes = []
    awnings = [("#1f5a66", "#153a48"), ("#3a2a62", "#251c44"), ("#1f5a66", "#153a48")]
    signs = [C["neon_b"], "#b48cff", "#ffe27a"]
    for i, cx in enumerate((3.5, 8.5, 13.5)):
        light, dark = awnings[i]
        shapes += [kit.poly([(cx - 1.6, -0.75), (cx - 0.2, -2.6), (cx + 0.2, -2.6), (cx + 1.6, -0.75)],
                            {"type": "linear", "from": "#ffd98a00", "to": "#ffd98a40", "angle": 90}),
                   kit.rect(cx - 1.75, -1.6, 0.1, 2.0, C["near"]), kit.rect(cx + 1.75, -1.6, 0.1, 2.0, C["near"]),
                   kit.rect(cx, -3.05, 3.6, 0.9, "#0c1626"), kit.rect(cx, -2.62, 3.7, 0.06, RIM + "50")]
        for j in range(6):  # the stripes, narrowing to the top
            x0 = cx - 1.95 + j * 0.65
            shapes.append(kit.poly([(x0, -0.62), (x0 + 0.65, -0.62), (x0 + 0.58, -0.12), (x0 + 0.07, -0.12)],
                                   light if j % 2 == 0 else dark))
        for j in range(8):  # its scalloped edge
            shapes.append(kit.ellipse(cx - 1.7 + j * 0.486, -0.64, 0.24, 0.12, light if j % 2 == 0 else dark))
        shapes.append(kit.rect(cx, -0.78, 3.2, 0.05, "#ffd98a", glow={"width": 0.35, "color": "#ffd98a50"}))
        for k in range(4):  # goods on the counter
            shapes.append(kit.rect(cx - 1.2 + k * 0.8, -2.45, 0.35, 0.25 + 0.08 * (k % 2), "#16243a"))
        sx = cx + (0.3 if i % 2 else -0.3)
        shapes += [kit.rect(sx, 0.1, 0.06, 0.5, C["near"]),
                   {"type": "roundedRect", "center": [kit.r2(sx), 0.6], "size": [1.7, 0.5], "radius": 0.1,
                    "fill": "#0a1222", "glow": {"width": 0.45, "color": signs[i] + "50"}}]
        for k in range(4):  # the sign's letters
            shapes.append(kit.rect(sx - 0.55 + k * 0.37, 0.6, 0.22, 0.26, signs[i]))
    shapes += [kit.ellipse(8.2 + dx, -0.1 + dy, 0.4 + dy * 0.3, 0.22, "#c8e6ff14") for dx, dy in
               ((0, 0), (0.25, 0.5), (-0.1, 1.0))]
    for x0, x1 in ((1.6, 6.6), (6.6, 11.4), (11.4, 15.4)):
        line = kit.sag(x0, 1.2, x1, 1.2, 0.35, steps=8)
        shapes += kit.strand(line, 0.03, C["near"])
        shapes += [kit.circle(x, y - 0.05, 0.055, "#e8f6ff", glow={"width": 0.18, "color": "#bff6ff50"})
                   for x, y in line[1:-1]]
    return shapes


def banner():
    """A tall building's vertical neon sign, across the street behind the market."""
    shapes = [kit.rect(0, 1.0, 1.5, 6.2, "#111d31"), kit.rect(0.72, 1.0, 0.05, 6.2, RIM + "30"),
              {"type": "roundedRect", "center": [0, 1.3], "size": [0.9, 4.6], "radius": 0.12, "fill": "#140a1c",
               "glow": {"width": 0.5, "color": C["neon_a"] + "48"}}]
    rng = random.Random(15)
    for k in range(5):  # five glyphs of strokes
        y = 3.2 - k * 0.9
        for _ in range(3):
            if rng.random() < 0.5:
                shapes.append(kit.rect(rng.uniform(-0.15, 0.15), y + rng.uniform(-0.25, 0.25), 0.55, 0.07, C["neon_a"]))
            else:
                shapes.append(kit.rect(rng.uniform(-0.2, 0.2), y, 0.07, 0.55, C["neon_a"]))
    return shapes


def clock_tower():
    """The clock tower over the rooftops, its lit face telling ten past ten."""
    body, edge = "#1c2c44", "#9fd3ff30"
    shapes = [kit.rect(0, -0.5, 2.0, 5.0, body), kit.rect(0.98, -0.5, 0.05, 5.0, edge),
              kit.rect(0, 2.75, 2.5, 1.7, body), kit.rect(1.23, 2.75, 0.05, 1.7, edge),
              kit.rect(0, 1.9, 2.8, 0.18, body), kit.rect(0, 3.65, 2.8, 0.16, body),
              kit.poly([(-1.2, 3.7), (0, 5.3), (1.2, 3.7)], body), kit.rect(0, 5.35, 0.05, 0.4, body)]
    for px in (-1.3, 1.3):
        shapes.append(kit.poly([(px - 0.16, 3.7), (px, 4.35), (px + 0.16, 3.7)], body))
    shapes.append(kit.circle(0, 2.78, 0.78, {"type": "radial", "inner": "#fff4d6", "outer": "#d9b878"},
                             glow={"width": 0.6, "color": "#ffe6a040"}))
    for k in range(12):
        a = math.radians(k * 30)
        shapes.append(kit.rect(0.64 * math.cos(a), 2.78 + 0.64 * math.sin(a), 0.05, 0.14 if k % 3 else 0.2,
                               "#3a2c1c", rotation=math.degrees(a) + 90))
    shapes += [kit.rect(-0.2, 2.88, 0.06, 0.48, "#2a2016", rotation=60),   # ten o'clock
               kit.rect(0.18, 2.98, 0.05, 0.6, "#2a2016", rotation=-60),   # two, the minutes
               kit.circle(0, 2.78, 0.06, "#2a2016")]
    for wy in (0.9, -0.3, -1.5):  # tall lit windows down the shaft
        shapes.append({"type": "roundedRect", "center": [0, wy], "size": [0.32, 0.7], "radius": 0.14,
                       "fill": C["window"] + "70"})
    return shapes


def water_tanks():
    """Wooden water tanks on stilts on the roof the hero runs over, and an aerial."""
    shapes = []
    for cx in (2.5, 6.5):
        for lx in (-0.6, 0.6):
            shapes.append(kit.rect(cx + lx, -2.0, 0.1, 1.0, C["near"]))
        shapes += kit.strand([(cx - 0.6, -2.4), (cx + 0.6, -1.6)], 0.05, C["near"])
        shapes += kit.strand([(cx + 0.6, -2.4), (cx - 0.6, -1.6)], 0.05, C["near"])
        shapes += [kit.rect(cx, -0.65, 1.5, 1.7, "#101b2e"), kit.rect(cx + 0.73, -0.65, 0.05, 1.7, RIM + "40"),
                   kit.poly([(cx - 0.85, 0.2), (cx, 0.8), (cx + 0.85, 0.2)], "#101b2e")]
        for hy in (-1.2, -0.65, -0.1):
            shapes.append(kit.rect(cx, hy, 1.56, 0.05, "#1b2a42"))
        shapes += [kit.rect(cx - 0.5, -0.9, 0.04, 1.9, "#1b2a42"), kit.rect(cx - 0.3, -0.9, 0.04, 1.9, "#1b2a42")]
    shapes += [kit.rect(10.0, -0.3, 0.07, 4.4, C["near"]), kit.rect(10.0, 1.2, 1.0, 0.05, C["near"]),
               kit.rect(10.0, 0.6, 0.7, 0.05, C["near"]),
               kit.circle(10.0, 1.95, 0.06, "#e8f6ff", glow={"width": 0.3, "color": "#bff6ff60"})]
    return shapes


def cathedral():
    """A cathedral far off in the rain: twin spires and a rose window glowing a cold teal."""
    body, edge = "#1a2940", "#9fd3ff28"
    shapes = [kit.rect(0, -0.6, 4.2, 3.6, body), kit.poly([(-2.1, 1.2), (0, 2.6), (2.1, 1.2)], body)]
    for tx in (-1.75, 1.75):
        shapes += [kit.rect(tx, 0.6, 0.9, 4.4, body), kit.rect(tx + 0.44, 0.6, 0.04, 4.4, edge),
                   kit.poly([(tx - 0.5, 2.8), (tx, 4.9), (tx + 0.5, 2.8)], body),
                   {"type": "roundedRect", "center": [tx, 1.6], "size": [0.26, 0.8], "radius": 0.12,
                    "fill": C["neon_b"] + "50"}]
    shapes += kit.ring(0, 1.15, 0.85, 0.7, "#24385a")
    shapes.append(kit.circle(0, 1.15, 0.7, {"type": "radial", "inner": "#bff6ffb0", "outer": "#2a8a9060"},
                             glow={"width": 0.8, "color": C["neon_b"] + "28"}))
    for k in range(8):
        a = k * 22.5
        shapes.append(kit.rect(0, 1.15, 0.05, 1.4, body, rotation=a))
    shapes.append(kit.circle(0, 1.15, 0.16, body))
    for dx in (-0.7, 0, 0.7):  # lit lancets under the rose
        shapes.append({"type": "roundedRect", "center": [dx, -0.6], "size": [0.28, 1.1], "radius": 0.13,
                       "fill": C["neon_b"] + "38"})
    return shapes


def airship():
    """An advertising airship drifting over the last street, its gondola lit, nose to the left."""
    body = "#1a2a42"
    shapes = [kit.poly([(2.1, 0.1), (3.2, 0.75), (3.3, 0.1)], body), kit.poly([(2.1, -0.1), (3.2, -0.75), (3.3, -0.1)], body),
              kit.ellipse(0, 0, 2.7, 0.78, {"type": "linear", "from": "#101c30", "to": "#2c4260", "angle": 90}),
              kit.ellipse(-0.2, 0.52, 2.0, 0.12, "#9fd3ff30"),
              {"type": "roundedRect", "center": [0.1, 0.0], "size": [2.6, 0.36], "radius": 0.1, "fill": "#0a1222",
               "glow": {"width": 0.4, "color": C["neon_b"] + "50"}}]
    for k in range(6):
        shapes.append(kit.rect(-0.95 + k * 0.4, 0.0, 0.24, 0.2, C["neon_b"]))
    shapes += [kit.rect(-0.5, -0.82, 0.08, 0.15, body), kit.rect(0.5, -0.82, 0.08, 0.15, body),
               {"type": "roundedRect", "center": [0, -1.02], "size": [1.4, 0.32], "radius": 0.1, "fill": body}]
    for k in range(4):
        shapes.append(kit.rect(-0.45 + k * 0.3, -1.02, 0.16, 0.14, C["window"] + "d0"))
    shapes.append(kit.circle(-2.75, 0, 0.05, "#e8f6ff", glow={"width": 0.25, "color": "#bff6ff60"}))
    return shapes


def landmarks():
    for name, shapes in (("mark_viaduct", viaduct()), ("mark_viaduct_pillar", viaduct_pillar()),
                         ("mark_train", train()), ("mark_market", market()),
                         ("mark_banner", banner()), ("mark_clock_tower", clock_tower()),
                         ("mark_water_tanks", water_tanks()), ("mark_cathedral", cathedral()),
                         ("mark_airship", airship())):
        kit.layer(FOLDER, name, shapes)


def main():
    orb = [kit.circle(0, 0, 0.8, {"type": "radial", "inner": "#f4fbff", "outer": C["moon"]},
                      glow={"width": 3.2, "color": "#9fd3ff40"}),
           # clouds drifting across the moon
           kit.ellipse(-0.2, -0.3, 0.9, 0.12, "#1a2c4490"), kit.ellipse(0.35, 0.22, 0.7, 0.09, "#1a2c4470")]
    kit.sky(FOLDER, [C["horizon"], C["sky_mid"], C["sky_high"]], orb)
    kit.layer(FOLDER, "far_towers", towers(random.Random(11), -1.6, (0.6, 1.4), (1.0, 4.6), C["far"],
                                           windows=0.16, window_color=C["window"], antennas=0.3))
    kit.layer(FOLDER, "mid_towers", towers(random.Random(12), -2.7, (1.0, 2.2), (0.8, 3.6), C["mid"],
                                           windows=0.22, window_color=C["window"], neon=0.35, antennas=0.2))
    kit.layer(FOLDER, "near_street", near(random.Random(13)))
    puddles = [kit.ellipse(x, 0.01, w, 0.035, "#7fe0ff55") for x, w in ((-1.0, 0.35), (0.2, 0.2), (1.1, 0.3))]
    kit.ground(FOLDER, C["ground"], C["rim"], puddles)
    post = [kit.rect(0, 1.1, 0.14, 2.2, C["near"]), kit.rect(0.25, 2.15, 0.55, 0.09, C["near"]),
            kit.rect(0, 0.05, 0.34, 0.1, C["near"])]
    kit.checkpoint(FOLDER, post, (0.5, 1.92), (0.34, 0.3), C["lamp_off"], "#ffffff", C["lamp_on"])
    frame = [kit.rect(-1.45, 1.9, 0.45, 3.8, "#0b1322"), kit.rect(1.45, 1.9, 0.45, 3.8, "#0b1322"),
             kit.rect(0, 4.05, 3.4, 0.5, "#0b1322"),
             {"type": "roundedRect", "center": [0, 4.7], "size": [2.4, 0.5], "radius": 0.12,
              "fill": C["neon_b"], "glow": {"width": 0.5, "color": C["neon_b"] + "70"}}]
    kit.goal(FOLDER, frame, "#f4ffff", C["neon_b"])
    kit.effects("raincity", dust="#9cc6de", puff="#bfe6ff", burst="#9fe3ff")
    kit.weather("raincity", {
        "duration": 1, "looping": True, "emissionRate": 140, "lifetime": [0.55, 0.8],
        "startSpeed": [17, 21], "startSize": [0.05, 0.08], "startColor": "#b8dcff",
        "gravity": [0, -6], "shape": {"type": "cone", "angle": 4, "direction": 258, "radius": 13},
        "colorOverLife": [{"t": 0, "color": "#ffffff00"}, {"t": 0.15, "color": "#ffffff90"},
                          {"t": 1, "color": "#ffffff40"}],
        "space": "world", "maxParticles": 160})
    kit.foes(FOLDER, {"#0c0713": C["ground"]})
    landmarks()
    print("wrote", FOLDER)


if __name__ == "__main__":
    main()
