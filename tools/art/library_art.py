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


# ---- landmarks: each drawn as it stands in the view when the HUD reads its percent (the hero at x -5,
# the floor at -3.5); tools/levels/library.py places them -----------------------------------------------

WOOD = "#1c100a"
GILT = C["rim"] + "50"  # the candlelit edge of the wood


def turned(points, angle, cx, cy):
    """`points` turned by `angle` degrees about (cx, cy)."""
    a = math.radians(angle)
    return [(cx + (x - cx) * math.cos(a) - (y - cy) * math.sin(a), cy + (x - cx) * math.sin(a) + (y - cy) * math.cos(a))
            for x, y in points]


def great_window():
    """The reading hall's tall window: a pointed lancet of warm light with its mullions and tracery."""
    glass = {"type": "linear", "from": "#ffcf8a40", "to": "#ffe6b878", "angle": 90}
    shapes = [kit.rect(0, 0.6, 3.4, 6.0, C["far"]), kit.poly([(-1.7, 3.6), (0, 5.0), (1.7, 3.6)], C["far"]),
              kit.rect(0, 0.6, 2.6, 4.6, glass, glow={"width": 0.8, "color": C["window"] + "18"}),
              kit.poly([(-1.3, 2.9), (0, 4.5), (1.3, 2.9)], glass)]
    for x in (-0.65, 0, 0.65):
        shapes.append(kit.rect(x, 1.2, 0.07, 5.8, C["far"]))
    for y in (-0.9, 0.5, 1.9):
        shapes.append(kit.rect(0, y, 2.6, 0.07, C["far"]))
    shapes += kit.ring(0, 3.45, 0.45, 0.37, C["far"]) + [kit.rect(0, -1.7, 3.8, 0.3, C["far"])]
    return shapes


def light_shafts():
    """The beams falling from the tall window across the hall, in front of the shelves."""
    return [kit.shaft(((-1.3, 0.0), 4.2), ((1.2, 3.4), -3.5), C["window"]),
            kit.shaft(((0.1, 1.2), 3.6), ((3.6, 5.0), -3.5), C["window"])]


def reading_tables():
    """Two long reading tables under green-shaded lamps, open books and the backs of chairs."""
    shapes = []
    for x0, x1 in ((-6.2, -0.6), (3.0, 9.8)):
        cx, w = (x0 + x1) / 2, x1 - x0
        shapes += [kit.rect(cx, -2.62, w, 0.14, WOOD), kit.rect(cx, -2.55, w, 0.03, GILT),
                   kit.rect(x0 + 0.3, -3.1, 0.14, 0.85, WOOD), kit.rect(x1 - 0.3, -3.1, 0.14, 0.85, WOOD),
                   kit.rect(cx, -2.85, w - 0.6, 0.08, WOOD)]
        for k in range(int(w // 2.6) + 1):
            lx = x0 + 1.0 + k * 2.6
            if lx > x1 - 0.6:
                break
            shapes += [kit.ellipse(lx, -2.5, 0.7, 0.08, "#ffe2a040"),
                       kit.rect(lx, -2.3, 0.05, 0.5, WOOD),
                       kit.poly([(lx - 0.32, -2.0), (lx - 0.2, -1.78), (lx + 0.2, -1.78), (lx + 0.32, -2.0)], "#2f6a44",
                                glow={"width": 0.12, "color": "#5ad08a30"}),
                       kit.rect(lx, -2.03, 0.58, 0.05, "#fff0c0", glow={"width": 0.3, "color": "#ffe2a040"}),
                       kit.poly([(lx + 0.35, -2.55), (lx + 0.75, -2.48), (lx + 1.15, -2.55)], C["page"] + "c0")]
        for k in range(int(w // 1.4)):  # chairs drawn up to the near side
            chx = x0 + 0.8 + k * 1.4
            shapes += [kit.rect(chx, -2.95, 0.08, 1.1, "#140b06"), kit.rect(chx + 0.28, -2.45, 0.5, 0.07, "#140b06")]
    return shapes


def spiral_stair():
    """An iron spiral stair climbing to the gallery, whose balustrade runs across the hall above."""
    iron, post = "#150c07", -1.0
    shapes = [kit.rect(post, 1.0, 0.16, 9.0, iron), kit.rect(post + 0.07, 1.0, 0.03, 9.0, GILT)]
    rail = []
    for i in range(17):
        y = -3.3 + i * 0.36
        reach = 1.15 * math.sin(i * 0.75)
        end = post + reach
        shapes.append(kit.poly([(post, y - 0.05), (end, y - 0.02), (end, y + 0.05), (post, y + 0.05)], iron))
        shapes.append(kit.rect(end, y + 0.35, 0.035, 0.7, iron))
        rail.append((end, y + 0.72))
    shapes += kit.strand(rail, 0.06, iron)
    # the gallery: its floor, balusters and rail, and the shelves above it
    shapes += [kit.rect(-0.5, 2.55, 12.0, 0.26, WOOD), kit.rect(-0.5, 2.7, 12.0, 0.04, GILT),
               kit.rect(-0.5, 3.45, 12.0, 0.08, WOOD)]
    x = -6.4
    while x < 5.5:
        shapes.append(kit.rect(x, 3.05, 0.07, 0.8, WOOD))
        x += 0.3
    for sx in (-5.8, 3.6):  # its brackets
        shapes += kit.strand([(sx, 1.4), (sx + 0.5, 2.42)], 0.1, WOOD)
    shapes.append(kit.circle(4.6, 1.7, 0.09, "#fff0c0", glow={"width": 0.7, "color": "#ffc86040"}))  # a wall sconce
    shapes.append(kit.rect(4.6, 1.45, 0.12, 0.3, WOOD))
    return shapes


def great_globe():
    """A great globe on its stand: a gilt meridian ring and horizon band round a lamplit sphere."""
    cx, cy, r = 2.0, -0.25, 1.45
    gilt = "#c8924a"
    shapes = [kit.poly([(cx - 1.3, -3.5), (cx - 0.2, -2.4), (cx + 0.2, -2.4), (cx + 1.3, -3.5), (cx + 1.1, -3.5),
                        (cx, -2.6), (cx - 1.1, -3.5)], WOOD),
              kit.rect(cx, -2.15, 0.2, 0.8, WOOD), kit.ellipse(cx, -2.45, 0.4, 0.12, WOOD),
              kit.circle(cx, cy, r, {"type": "radial", "inner": "#7a5634", "outer": "#24160c", "center": [cx - 0.5, cy + 0.5]})]
    rng = random.Random(34)
    for lx, ly, size in ((-0.6, 0.5, 0.5), (0.4, -0.3, 0.6), (-0.2, -0.8, 0.35), (0.7, 0.6, 0.3)):
        blob = [(cx + lx + size * math.cos(a) * rng.uniform(0.6, 1.2), cy + ly + size * 0.8 * math.sin(a) * rng.uniform(0.6, 1.2))
                for a in [i * math.pi / 5 for i in range(10)]]
        shapes.append(kit.poly(blob, "#a07a48a0"))
    shapes += kit.ring(cx, cy, r + 0.2, r + 0.08, gilt)
    shapes += [kit.rect(cx, cy, 2 * r + 0.8, 0.14, gilt), kit.rect(cx, cy + 0.06, 2 * r + 0.8, 0.03, "#ffe2a0"),
               kit.rect(cx, cy, 0.05, 2 * r + 0.7, "#8a6030", rotation=-23),
               kit.rect(cx - 1.85, cy - 1.0, 0.12, 2.0, WOOD), kit.rect(cx + 1.85, cy - 1.0, 0.12, 2.0, WOOD)]
    return shapes


def stained_glass():
    """A stained-glass lancet high in the far wall: panes of blue, teal, violet and amber in lead."""
    panes = ["#3a6ab0", "#2a9a8a", "#7a4ab0", "#e0a040", "#4a84c8", "#9a5ac0"]
    rng = random.Random(35)
    shapes = [kit.rect(0, 1.9, 3.0, 5.4, C["far"]), kit.poly([(-1.5, 4.6), (0, 6.0), (1.5, 4.6)], C["far"]),
              kit.rect(0, 1.9, 2.3, 4.7, "#20140c", glow={"width": 0.7, "color": "#8a7ab030"})]
    for row in range(8):
        for col in range(4):
            x, y = -0.86 + col * 0.575, -0.2 + row * 0.58
            shapes.append(kit.rect(x, y, 0.5, 0.5, rng.choice(panes) + "c8"))
    shapes += [kit.poly([(-1.15, 4.45), (0, 5.6), (1.15, 4.45)], "#20140c"),
               kit.circle(0, 4.85, 0.38, "#e0a040c0"), kit.circle(0, 4.85, 0.16, "#3a6ab0")]
    shapes.append(kit.rect(0, -0.75, 3.4, 0.25, C["far"]))
    return shapes


def coloured_light():
    """The light of the stained glass thrown down across the shelves."""
    return [kit.shaft(((-1.0, -0.2), 3.9), ((1.0, 2.6), -3.5), "#6a9ae0"),
            kit.shaft(((-0.2, 0.6), 3.9), ((2.6, 4.0), -3.5), "#c89ae0"),
            kit.shaft(((0.6, 1.1), 3.9), ((4.0, 5.0), -3.5), "#e0b060")]


def toppled_shelves():
    """Two great bookcases fallen against each other into an arch over the way, books spilled at their
    feet: where the mandrake ran."""
    shapes = []
    rng = random.Random(36)
    for foot, lean in ((-6.0, -40), (6.0, 40)):
        cx, cy = foot - math.sin(math.radians(lean)) * 4.3, -3.5 + math.cos(math.radians(lean)) * 4.3
        case = [(cx - 0.75, cy - 4.4), (cx + 0.75, cy - 4.4), (cx + 0.75, cy + 4.4), (cx - 0.75, cy + 4.4)]
        shapes.append(kit.poly(turned(case, lean, cx, cy), "#26160d"))
        edge = [(cx + 0.7, cy - 4.4), (cx + 0.75, cy - 4.4), (cx + 0.75, cy + 4.4), (cx + 0.7, cy + 4.4)]
        shapes.append(kit.poly(turned(edge, lean, cx, cy), C["rim"] + "38"))
        for shelf in range(10):
            y = cy - 4.2 + shelf * 0.85
            board = [(cx - 0.7, y), (cx + 0.7, y), (cx + 0.7, y + 0.06), (cx - 0.7, y + 0.06)]
            shapes.append(kit.poly(turned(board, lean, cx, cy), "#140b06"))
            x = cx - 0.62
            while x < cx + 0.5:
                w, h = rng.uniform(0.1, 0.2), rng.uniform(0.4, 0.65)
                if rng.random() < 0.75:
                    spine = [(x, y + 0.06), (x + w * 0.9, y + 0.06), (x + w * 0.9, y + 0.06 + h), (x, y + 0.06 + h)]
                    shapes.append(kit.poly(turned(spine, lean, cx, cy), rng.choice(C["spines"])))
                x += w
        for k in range(4):  # books spilled outside its foot, low and dark, off the way between the cases
            bx = foot - (0.9 + k * 0.4) * (1 if lean < 0 else -1)
            shapes.append(kit.rect(bx, -3.42 + (k % 3) * 0.1, 0.45, 0.1, rng.choice(C["spines"]), rotation=rng.uniform(-20, 20)))
    return shapes


def landmarks():
    for name, shapes in (("mark_great_window", great_window()), ("mark_light_shafts", light_shafts()),
                         ("mark_reading_tables", reading_tables()), ("mark_spiral_stair", spiral_stair()),
                         ("mark_great_globe", great_globe()), ("mark_stained_glass", stained_glass()),
                         ("mark_coloured_light", coloured_light()), ("mark_toppled_shelves", toppled_shelves())):
        kit.layer(FOLDER, name, shapes)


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
    landmarks()
    print("wrote", FOLDER)


if __name__ == "__main__":
    main()
