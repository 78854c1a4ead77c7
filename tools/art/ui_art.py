#!/usr/bin/env python3
"""The menus' own art, under assets/sprites/ui/:
- title.json: the game's name in lettering of its own: tall gold strokes lit from above on a dark
  shadow, a soft dusk glow behind, and a light essence glowing inside the O (a closed ring). One sprite, so the menu
  rasterises it once like any other mesh.
- heart.json, shield.json: the icons of the counters, packs and dialogs.
- world_<id>.json: the small picture on each world's card: its sky, its light and a silhouette of
  what the world is made of (pines, towers in the rain, a chapel and graves, arched windows, stacks
  with smoke, walls and bars).
Every picture fills exactly its bounds (the UI stretches a sprite's bounds over its box), so the
scenes give each box the same proportions. Seeded: the same script always writes the same files.
Usage: tools/art/ui_art.py [--check]  (--check: fail if a file differs)."""
import math
import pathlib
import random
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import art_kit as kit  # noqa: E402
from art_kit import circle, ellipse, poly, rect  # noqa: E402

OUT = kit.ASSETS / "sprites" / "ui"

GOLD = "#ffcf7d"
CREAM = "#fff1de"
SHADOW = "#2a1230"

# The title's proportions: the glow's ellipse is the sprite's bounds (TITLE_W x TITLE_H units).
TITLE_W, TITLE_H = 7.2, 2.0
STROKE = 0.17
GLOW = 0.55


def bar(x0, y0, x1, y1, w=STROKE):
    """A straight stroke of width `w` from (x0, y0) to (x1, y1), its ends squared off half a width past."""
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy) or 1
    ux, uy = dx / n * w / 2, dy / n * w / 2
    nx, ny = -uy, ux
    return [(x0 - ux + nx, y0 - uy + ny), (x1 + ux + nx, y1 + uy + ny),
            (x1 + ux - nx, y1 + uy - ny), (x0 - ux - nx, y0 - uy - ny)]


def arc(cx, cy, r, a0, a1, w=STROKE, steps=24):
    """A curved stroke: the ring of radius `r` (to the middle of the stroke) from angle a0 to a1 (degrees)."""
    outer, inner = [], []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        outer.append((cx + (r + w / 2) * math.cos(a), cy + (r + w / 2) * math.sin(a)))
        inner.append((cx + (r - w / 2) * math.cos(a), cy + (r - w / 2) * math.sin(a)))
    return outer + inner[::-1]


# Each letter: its advance and its strokes, in a box one unit high from the baseline.
def letter_o():
    # a closed ring (two halves that overlap a little, so no seam shows) around the light inside;
    # open, it read as a C
    r = 0.5 - STROKE / 2
    return 0.9, [arc(0.45, 0.5, r, -3, 183, steps=36), arc(0.45, 0.5, r, 177, 363, steps=36)]


def letter_r():
    s = STROKE / 2
    return 0.66, [bar(s, 0, s, 1 - s), bar(s, 1 - s, 0.34, 1 - s), arc(0.34, 0.755, 0.245 - s, -90, 90),
                  bar(s, 0.51 + s, 0.34, 0.51 + s), [(0.22, 0.52), (0.22 + STROKE * 1.2, 0.52), (0.66, 0), (0.66 - STROKE * 1.2, 0)]]


def letter_v():
    w = STROKE * 1.15
    return 0.82, [[(0, 1), (w, 1), (0.41, 0.22), (0.82 - w, 1), (0.82, 1), (0.49, 0), (0.33, 0)]]


def letter_a():
    w = STROKE * 1.15
    return 0.82, [[(0, 0), (0.33, 1), (0.49, 1), (0.82, 0), (0.82 - w, 0), (0.41, 0.78), (w, 0)],
                  bar(0.24, 0.3, 0.58, 0.3, STROKE * 0.8)]


def letter_l():
    s = STROKE / 2
    return 0.58, [bar(s, s, s, 1 - s), bar(s, s, 0.56, s)]


def letter_e():
    s = STROKE / 2
    return 0.6, [bar(s, s, s, 1 - s), bar(s, 1 - s, 0.58, 1 - s), bar(s, 0.5, 0.46, 0.5), bar(s, s, 0.58, s)]


def letter_n():
    s = STROKE / 2
    return 0.76, [bar(s, s, s, 1 - s), bar(0.76 - s, s, 0.76 - s, 1 - s), [(0, 1), (STROKE * 1.2, 1), (0.76, 0), (0.76 - STROKE * 1.2, 0)]]


def title():
    letters = [letter_o, letter_r, letter_v, letter_a, letter_l, letter_e, letter_n]
    gap = 0.14
    width = sum(f()[0] for f in letters) + gap * (len(letters) - 1)
    x = -width / 2
    strokes = []
    o_centre = None
    for f in letters:
        advance, shapes = f()
        if o_centre is None:
            o_centre = (x + 0.45, 0.5 - 0.55)
        strokes += [[(x + px, py - 0.55) for px, py in shape] for shape in shapes]
        x += advance + gap
    shapes = [
        # the dusk glow the letters stand in, fading to nothing at the sprite's bounds
        ellipse(0, 0, TITLE_W / 2 - GLOW, TITLE_H / 2 - GLOW, "#ffb37a26", glow={"width": GLOW, "color": "#ffb37a26"}),
        ellipse(0, -0.05, TITLE_W * 0.3, 0.32, "#ffcf7d1c", glow={"width": 0.3, "color": "#ffcf7d1c"}),
    ]
    shapes += [poly([(px + 0.05, py - 0.07) for px, py in s], SHADOW) for s in strokes]  # the drop shadow
    shapes += [poly([(px, py + 0.035) for px, py in s], CREAM) for s in strokes]       # light from above
    shapes += [poly(s, GOLD) for s in strokes]
    cx, cy = o_centre
    shapes += [circle(cx, cy, 0.15, {"type": "radial", "inner": "#ffffff", "outer": "#ffd98a"},
                      glow={"width": 0.28, "color": "#ffd98ab0"})]
    return {"pivot": [0, 0], "shapes": shapes}


def heart(color="#ff7a8a", light="#ffb3bd"):
    """A heart one unit wide: two lobes over a point, a highlight on the left lobe."""
    shapes = [circle(-0.24, 0.12, 0.26, color), circle(0.24, 0.12, 0.26, color),
              poly([(-0.49, 0.05), (0.49, 0.05), (0, -0.5)], color),
              poly([(-0.5, 0.5), (0.5, 0.5), (0.5, -0.5), (-0.5, -0.5)], "#00000000"),  # fixes the bounds
              ellipse(-0.28, 0.2, 0.09, 0.06, light)]
    return {"pivot": [0, 0], "shapes": shapes}


def shield(color="#9fd4ff", dark="#3b6f9c"):
    """A crest one unit high: a pale rim around a darker field, a light streak across."""
    outline = [(-0.42, 0.42), (0, 0.5), (0.42, 0.42), (0.4, -0.05), (0, -0.5), (-0.4, -0.05)]
    inner = [(-0.3, 0.33), (0, 0.39), (0.3, 0.33), (0.28, -0.02), (0, -0.36), (-0.28, -0.02)]
    return {"pivot": [0, 0], "shapes": [
        poly([(-0.5, 0.5), (0.5, 0.5), (0.5, -0.5), (-0.5, -0.5)], "#00000000"),
        poly(outline, color), poly(inner, dark), poly([(-0.2, 0.3), (-0.05, 0.33), (-0.2, -0.08)], color)]}


# The world pictures: 1.6 x 0.9 units, a rounded sky with the world's light and silhouette.
PW, PH = 1.6, 0.9


def picture(sky_top, sky_low, light, land, details):
    return {"pivot": [0, 0], "shapes": [
        {"type": "roundedRect", "size": [PW, PH], "radius": 0.1,
         "fill": {"type": "linear", "from": sky_low, "to": sky_top, "angle": 90}},
        *light, *details,
        {"type": "roundedRect", "center": [0, -0.39], "size": [PW, 0.12], "radius": 0.06, "fill": land}]}


def forest(rng):
    land = "#150d1f"
    pines = []
    for i, x in enumerate([-0.68, -0.5, -0.3, -0.1, 0.32, 0.5, 0.68]):
        h = rng.uniform(0.35, 0.6)
        w = h * 0.42
        tone = "#261833" if i % 2 else land
        pines.append(poly([(x - w / 2, -0.36), (x, -0.36 + h), (x + w / 2, -0.36)], tone))
    return picture("#1b1230", "#f2a36b", [circle(0.12, -0.12, 0.13, "#ffd9a0", glow={"width": 0.12})],
                   land, pines)


def raincity(rng):
    land = "#0b1220"
    towers = []
    x = -0.8
    while x < 0.8:
        w = rng.uniform(0.12, 0.22)
        h = rng.uniform(0.25, 0.6)
        towers.append(rect(x + w / 2, -0.36 + h / 2, w, h, "#12213a"))
        for wy in range(2):
            towers.append(rect(x + w / 2, -0.3 + h * 0.35 + wy * 0.1, 0.03, 0.04, "#8fd3ff"))
        x += w + 0.03
    rain = [rect(rng.uniform(-0.75, 0.75), rng.uniform(-0.25, 0.4), 0.008, 0.09, "#8fd3ff80", rotation=12)
            for _ in range(26)]
    return picture("#070b18", "#3c6275", [circle(-0.45, 0.22, 0.09, "#cfe9ff", glow={"width": 0.08})],
                   land, towers + rain)


def graveyard(rng):
    land = "#121816"
    chapel = [rect(0.38, -0.14, 0.26, 0.36, "#1c2422"), poly([(0.25, 0.04), (0.38, 0.2), (0.51, 0.04)], "#1c2422"),
              rect(0.38, 0.25, 0.03, 0.12, "#1c2422"), rect(0.38, 0.27, 0.08, 0.025, "#1c2422"),
              rect(0.38, -0.12, 0.05, 0.08, "#b8f0c8")]
    graves = []
    for x in [-0.66, -0.46, -0.24, -0.02]:
        h = rng.uniform(0.1, 0.16)
        graves += [rect(x, -0.36 + h / 2, 0.09, h, land), circle(x, -0.36 + h, 0.045, land)]
    mist = [ellipse(-0.3, -0.32, 0.5, 0.05, "#b8f0c830")]
    return picture("#0e1413", "#4d6b5f", [circle(-0.42, 0.2, 0.11, "#e6fff0", glow={"width": 0.1})],
                   land, chapel + graves + mist)


def library(rng):
    land = "#1a1008"
    wall = [rect(0, 0.0, PW, 0.6, "#2a1c10")]
    windows = []
    for x in [-0.52, 0, 0.52]:
        windows += [rect(x, -0.02, 0.2, 0.3, "#ffd59a"), circle(x, 0.13, 0.1, "#ffd59a")]
        windows += [rect(x, 0.0, 0.015, 0.36, "#2a1c10"), rect(x, -0.02, 0.2, 0.015, "#2a1c10")]
    books = [rect(-0.78 + i * 0.055, -0.3, 0.04, rng.uniform(0.06, 0.1), ["#5b4024", "#7a3b2a", "#3b4a5a"][i % 3])
             for i in range(29)]
    return picture("#140c06", "#5b4024", [], land, wall + windows + books)


def factory(rng):
    land = "#140805"
    stacks = []
    for x, h in [(-0.55, 0.55), (-0.3, 0.7), (0.35, 0.6)]:
        stacks.append(rect(x, -0.36 + h / 2, 0.1, h, "#2a120c"))
        for k in range(3):
            stacks.append(circle(x + 0.06 * k, -0.36 + h + 0.06 + 0.07 * k, 0.05 + 0.02 * k, "#5e2c2060"))
    sheds = [poly([(-0.8, -0.36), (-0.8, -0.1), (-0.6, 0.0), (-0.6, -0.1), (-0.4, 0.0), (-0.4, -0.36)], "#2a120c"),
             rect(0.0, -0.22, 0.5, 0.28, "#2a120c"), rect(0.62, -0.2, 0.34, 0.32, "#2a120c"),
             rect(0.0, -0.18, 0.3, 0.04, "#ff9a5c")]
    return picture("#1a0a06", "#b5502a", [circle(0.1, 0.18, 0.1, "#ffc08a", glow={"width": 0.1})],
                   land, stacks + sheds)


def prison(rng):
    land = "#0b0b16"
    wall = [rect(0, -0.12, PW, 0.48, "#17172a")]
    towers = [rect(-0.55, 0.0, 0.22, 0.72, "#17172a"), rect(0.55, 0.0, 0.22, 0.72, "#17172a"),
              rect(-0.55, 0.38, 0.3, 0.06, "#17172a"), rect(0.55, 0.38, 0.3, 0.06, "#17172a")]
    bars = [rect(-0.14 + 0.07 * i, -0.1, 0.02, 0.22, "#0b0b16") for i in range(5)]
    cell = [rect(0, -0.1, 0.36, 0.26, "#d0c8ff50")]
    beam = [poly([(0.55, 0.3), (0.1, 0.45), (0.1, 0.35)], "#d0c8ff30")]
    return picture("#0b0b18", "#34344a", [circle(-0.15, 0.3, 0.07, "#e8e4ff", glow={"width": 0.07})],
                   land, wall + towers + cell + bars + beam)


WORLDS = {"forest": forest, "raincity": raincity, "graveyard": graveyard, "library": library,
          "factory": factory, "prison": prison}


def main():
    kit.write(OUT / "title.json", title())
    kit.write(OUT / "heart.json", heart())
    kit.write(OUT / "shield.json", shield())
    for i, (world, draw) in enumerate(WORLDS.items()):
        kit.write(OUT / f"world_{world}.json", draw(random.Random(21 + i)))
    for path in kit.STALE:
        print(f"{path} is out of date: run tools/art/ui_art.py", file=sys.stderr)
    sys.exit(1 if kit.STALE else 0)


if __name__ == "__main__":
    main()
