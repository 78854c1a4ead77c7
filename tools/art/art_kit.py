"""Shared drawing helpers for the worlds' sprites: tiling skylines, silhouettes, the sky, the pieces every
level needs (ground, checkpoint lamp, goal) and the hero's tinted effects.

Every world's art script (tools/art/<world>_art.py) calls these with its own palette and shapes, so the
worlds differ in what they draw, not in how a tile joins its neighbour or how a lamp lights. All
randomness is seeded: the same script always writes the same JSON."""
import json
import math
import pathlib
import random
import sys

ASSETS = pathlib.Path(__file__).resolve().parents[2] / "assets"
TILE = 19.2  # width of one background tile in world units (ScrollingBackground's default)
HALF = TILE / 2
BOTTOM = -5.4  # the bottom of the view (the camera sits at height 0 and shows 10.8 units)


STALE = []  # with --check on the command line: the files that differ from what the script writes


def write(path, doc):
    """Writes `doc` as JSON; with --check on the command line, only notes in STALE a file that differs."""
    text = json.dumps(doc, indent=1) + "\n"
    if "--check" in sys.argv:
        if not path.exists() or path.read_text() != text:
            STALE.append(str(path))
        return
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)


def r2(v):
    return round(v, 3)


def pts(points):
    return [[r2(a), r2(b)] for a, b in points]


def poly(points, fill, glow=None):
    s = {"type": "polygon", "points": pts(points), "fill": fill}
    if glow:
        s["glow"] = glow
    return s


def rect(cx, cy, w, h, fill, rotation=0, glow=None):
    s = {"type": "rect", "center": [r2(cx), r2(cy)], "size": [r2(w), r2(h)], "fill": fill}
    if rotation:
        s["rotation"] = r2(rotation)
    if glow:
        s["glow"] = glow
    return s


def circle(cx, cy, radius, fill, glow=None):
    s = {"type": "circle", "center": [r2(cx), r2(cy)], "radius": r2(radius), "fill": fill}
    if glow:
        s["glow"] = glow
    return s


def ellipse(cx, cy, rx, ry, fill, glow=None):
    s = {"type": "ellipse", "center": [r2(cx), r2(cy)], "radii": [r2(rx), r2(ry)], "fill": fill}
    if glow:
        s["glow"] = glow
    return s


def skyline(rng, base, rough, step):
    """Heights across one tile from -HALF to HALF that start and end at `base`, so tiles join."""
    # A whole number of steps, rounded: 19.2 / 0.8 is 23.999... in floating point, and cutting it down
    # ended the line short of the tile's right edge, leaving a slanted notch where two tiles meet.
    n = max(1, round(TILE / step))
    xs = [-HALF + i * TILE / n for i in range(n + 1)]
    hs = []
    h = base
    for _ in xs:
        h += rng.uniform(-rough, rough)
        h += (base - h) * 0.25  # drift back so the walk stays near the base
        hs.append(h)
    n = len(hs)
    for i in range(n):
        w = min(i, n - 1 - i) / 3
        if w < 1:
            hs[i] = base + (hs[i] - base) * w
    return list(zip(xs, hs))


def hills(rng, base, rough, step, color):
    """A tiling band of rolling ground from the bottom of the view up to a random-walk skyline."""
    line = skyline(rng, base, rough, step)
    return poly([(-HALF, BOTTOM)] + line + [(HALF, BOTTOM)], color)


def spread(rng, count, margin=0.6, gap=0.9):
    """`count` x positions across a tile, kept `gap` apart and `margin` inside its edges (so a shape never
    crosses a tile's edge and shows cut where two tiles meet)."""
    xs = []
    tries = 0
    while len(xs) < count and tries < 500:
        tries += 1
        x = rng.uniform(-HALF + margin, HALF - margin)
        if all(abs(x - o) >= gap for o in xs):
            xs.append(x)
    return sorted(xs)


def sky(folder, bands, orb=None):
    """The camera's backdrop: `bands` colours bottom to top as stacked gradients, and an optional
    orb (sun, moon or lamp) as shapes drawn at the camera's sun position."""
    n = len(bands) - 1
    height = 10.82 / n
    shapes = []
    for i in range(n):
        cy = -5.41 + height * (i + 0.5)
        shapes.append({"type": "rect", "center": [0, r2(cy)], "size": [44, r2(height + 0.01)],
                       "fill": {"type": "linear", "from": bands[i], "to": bands[i + 1], "angle": 90}})
    write(folder / "sky.json", {"pivot": [0, 0], "shapes": shapes})
    write(folder / "sun.json", {"pivot": [0, 0], "shapes": orb or []})


def layer(folder, name, shapes):
    write(folder / f"{name}.json", {"pivot": [0, 0], "shapes": shapes})


def rim_shapes(color):
    """The lit rim along the top of the ground: a bright line with a soft band of its light above and
    below. No halo: the kit stretches the rim to each piece's width, and a halo stretched with it ran on
    past the piece's ends as a line of light across the gap of every pit."""
    return [rect(0, 0.095, 1, 0.12, {"type": "linear", "from": color + "70", "to": color + "00", "angle": 90}),
            rect(0, -0.095, 1, 0.12, {"type": "linear", "from": color + "00", "to": color + "70", "angle": 90}),
            rect(0, 0, 1, 0.07, color)]


def ground(folder, fill, rim, tuft_shapes):
    """Ground tiles: the fill (a unit square the kit stretches), the lit rim along the top and the small
    detail the kit repeats along each piece's top (named "grass" whatever it shows)."""
    write(folder / "ground_fill.json", {"pivot": [0, 0], "shapes": [rect(0, 0, 1, 1, fill)]})
    write(folder / "ground_rim.json", {"pivot": [0, 0], "shapes": rim_shapes(rim)})
    write(folder / "grass.json", {"pivot": [0, 0], "shapes": tuft_shapes})


def blades(rng, color, height=(0.12, 0.38), lean=0.08, width=3.0):
    """Grass-like blades along a strip `width` wide, for the ground's "grass" detail."""
    out = []
    x = -width / 2
    while x < width / 2:
        h = rng.uniform(*height)
        dx = rng.uniform(-lean, lean)
        out.append(poly([(x - 0.035, 0), (x + dx, h), (x + 0.035, 0)], color))
        x += rng.uniform(0.06, 0.16)
    return out


def checkpoint(folder, post_shapes, lamp_center, lamp_size, off_color, on_inner, on_outer):
    """The checkpoint's three sprites: its post, the lamp while dark and the lamp once passed (the
    CheckPoint animation swaps the two lamps by name)."""
    write(folder / "lantern_post.json", {"pivot": [0, 0], "shapes": post_shapes})
    cx, cy = lamp_center
    w, h = lamp_size
    # a faint halo of the lit colour, so a dark lamp still reads against a night sky before it is passed
    write(folder / "lantern_off.json", {"pivot": [0, 0], "shapes": [
        {"type": "roundedRect", "center": [cx, cy], "size": [w, h], "radius": 0.08, "fill": off_color,
         "glow": {"width": 0.4, "color": on_outer + "55"}}]})
    write(folder / "lantern_on.json", {"pivot": [0, 0], "shapes": [
        {"type": "roundedRect", "center": [cx, cy], "size": [w, h], "radius": 0.08,
         "fill": {"type": "radial", "inner": on_inner, "outer": on_outer},
         "glow": {"width": 0.9, "color": on_outer + "70"}}]})


def goal(folder, frame_shapes, light_inner, light_outer):
    """The goal: light filling an arch 2.5 wide and about 4.7 high over the ground, and its frame."""
    light = {"type": "ellipse", "center": [0, 2.4], "radii": [1.25, 2.3],
             "fill": {"type": "radial", "inner": light_inner, "outer": light_outer + "30"},
             "glow": {"width": 1.4, "color": light_outer + "50"}}
    write(folder / "goal_gate.json", {"pivot": [0, 0], "shapes": [light] + frame_shapes})


# The hero's three running effects, as the forest has them, in a world's colours.
def effects(world, dust, puff, burst):
    """Writes particles/<world>_{run_dust,jump_puff,land_burst}.json and their templates
    Resources/Prefabs/Effects/<World>{RunDust,JumpPuff,LandBurst}.json (the level's `effects` prefix)."""
    cap = world[0].upper() + world[1:]
    defs = {
        "run_dust": ("RunDust", {
            "duration": 0.2, "looping": False, "emissionRate": 0, "bursts": [{"time": 0, "count": 3}],
            "lifetime": [0.35, 0.6], "startSpeed": [0.3, 0.9], "startSize": [0.12, 0.22], "startColor": dust,
            "gravity": [0, 0.4], "shape": {"type": "cone", "angle": 60, "direction": 150, "radius": 0.1},
            "colorOverLife": [{"t": 0, "color": "#ffffffb0"}, {"t": 1, "color": "#ffffff00"}],
            "sizeOverLife": [{"t": 0, "value": 0.6}, {"t": 1, "value": 1.6}],
            "space": "world", "maxParticles": 16}),
        "jump_puff": ("JumpPuff", {
            "duration": 0.2, "looping": False, "emissionRate": 0, "bursts": [{"time": 0, "count": 10}],
            "lifetime": [0.35, 0.7], "startSpeed": [1.0, 2.6], "startSize": [0.1, 0.24], "startColor": puff,
            "gravity": [0, -1.5], "shape": {"type": "cone", "angle": 150, "direction": 270, "radius": 0.25},
            "colorOverLife": [{"t": 0, "color": "#ffffffe0"}, {"t": 0.6, "color": "#ffffffa0"},
                              {"t": 1, "color": "#ffffff00"}],
            "sizeOverLife": [{"t": 0, "value": 1.0}, {"t": 1, "value": 0.3}],
            "space": "world", "maxParticles": 24}),
        "land_burst": ("LandBurst", {
            "duration": 0.2, "looping": False, "emissionRate": 0, "bursts": [{"time": 0, "count": 14}],
            "lifetime": [0.3, 0.6], "startSpeed": [1.5, 3.2], "startSize": [0.1, 0.2], "startColor": burst,
            "gravity": [0, -2.0], "shape": {"type": "cone", "angle": 170, "direction": 90, "radius": 0.3},
            "colorOverLife": [{"t": 0, "color": "#ffffffd0"}, {"t": 1, "color": "#ffffff00"}],
            "sizeOverLife": [{"t": 0, "value": 1.0}, {"t": 1, "value": 0.4}],
            "space": "world", "maxParticles": 24}),
    }
    for stem, (suffix, doc) in defs.items():
        write(ASSETS / "particles" / f"{world}_{stem}.json", doc)
        write(ASSETS / "Resources" / "Prefabs" / "Effects" / f"{cap}{suffix}.json", {
            "name": cap + suffix, "components": [{
                "type": "ParticleSystem", "def": f"particles/{world}_{stem}.json", "playOnAwake": True,
                "sortingLayerName": "Default", "sortingOrder": 22}]})


def weather(world, doc):
    """A looping particle system that hangs on the level's camera (rain, mist, pages, smoke, embers)."""
    write(ASSETS / "particles" / f"{world}_weather.json", doc)


def gear(cx, cy, radius, teeth, color, hole=None):
    """A cog as one polygon (teeth around a rim), with an optional hub drawn on top in `hole`."""
    out = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = radius if (i % 4) in (1, 2) else radius * 0.8
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    shapes = [poly(out, color)]
    if hole:
        shapes.append(circle(cx, cy, radius * 0.3, hole))
    return shapes


def bare_tree(rng, x, ground, height, color, depth=3):
    """A leafless tree: a trunk and forking branches as thin quads."""
    shapes = []

    def branch(x0, y0, angle, length, width, level):
        x1 = x0 + length * math.cos(angle)
        y1 = y0 + length * math.sin(angle)
        nx, ny = -math.sin(angle) * width / 2, math.cos(angle) * width / 2
        tip = width * 0.55
        tx, ty = -math.sin(angle) * tip / 2, math.cos(angle) * tip / 2
        shapes.append(poly([(x0 - nx, y0 - ny), (x1 - tx, y1 - ty), (x1 + tx, y1 + ty), (x0 + nx, y0 + ny)], color))
        if level <= 0:
            return
        for turn in (rng.uniform(0.35, 0.7), -rng.uniform(0.35, 0.7)):
            branch(x1, y1, angle + turn, length * rng.uniform(0.55, 0.75), tip, level - 1)

    branch(x, ground, math.pi / 2 + rng.uniform(-0.12, 0.12), height * 0.45, height * 0.09, depth)
    return shapes


FOES = ["robomb", "spikes", "water", "water_surface", "bubble", "powerup_lightball", "powerup_blast",
        "powerup_shadow", "gear", "fire", "book"]


def foes(folder, recolour):
    """The foes', hazards' and pickups' sprites as the forest draws them (tools/art/forest_art.py), so a
    robomb, a row of thorns or a power-up looks (and warns) the same in every world; the colours in
    `recolour` ({"#rrggbb": "#rrggbb"}, alpha suffixes kept) are swapped for the world's own, such as
    the dark base that should match the world's ground."""
    source = ASSETS / "sprites" / "forest"
    for name in FOES:
        text = (source / f"{name}.json").read_text()
        for old, new in recolour.items():
            text = text.replace(old, new)
        folder.mkdir(parents=True, exist_ok=True)
        (folder / f"{name}.json").write_text(text)


# ---- set pieces (landmarks): shapes the worlds' big one-off pieces are drawn from --------------------

def arc(cx, cy, outer, inner, start, end, color, steps=24, glow=None):
    """A band between two circles from angle `start` to `end` (degrees, anticlockwise): an arch, a
    ring's half, a clock's rim. One simple polygon, so a whole ring is two halves."""
    a = [math.radians(start + (end - start) * i / steps) for i in range(steps + 1)]
    points = [(cx + outer * math.cos(t), cy + outer * math.sin(t)) for t in a]
    points += [(cx + inner * math.cos(t), cy + inner * math.sin(t)) for t in reversed(a)]
    return poly(points, color, glow)


def ring(cx, cy, outer, inner, color, glow=None):
    return [arc(cx, cy, outer, inner, 0, 180, color, glow=glow), arc(cx, cy, outer, inner, 180, 360, color, glow=glow)]


def strand(points, width, color):
    """A line through `points` (a cable, a railing, a branch) as one quad per segment."""
    out = []
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        length = math.hypot(x1 - x0, y1 - y0)
        if length < 1e-6:
            continue
        nx, ny = -(y1 - y0) / length * width / 2, (x1 - x0) / length * width / 2
        out.append(poly([(x0 - nx, y0 - ny), (x1 - nx, y1 - ny), (x1 + nx, y1 + ny), (x0 + nx, y0 + ny)], color))
    return out


def sag(x0, y0, x1, y1, drop, steps=12):
    """Points of a line hanging between two posts (a cable, a string of bulbs), `drop` below the chord."""
    return [(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps - drop * 4 * (i / steps) * (1 - i / steps))
            for i in range(steps + 1)]


def shaft(top, bottom, color):
    """A beam of light: the quad from the span `top` ((x0, x1), y) down to the span `bottom`, its
    colour fading to nothing at the bottom."""
    (t0, t1), ty = top
    (b0, b1), by = bottom
    return poly([(b0, by), (b1, by), (t1, ty), (t0, ty)],
                {"type": "linear", "from": color + "00", "to": color + "38", "angle": 90})


def bar(x0, y0, x1, y1, width, color):
    """A straight bar of `width` from (x0, y0) to (x1, y1): a strut, a brace, a chain's run."""
    return strand([(x0, y0), (x1, y1)], width, color)[0]


def arch(cx, bottom, half, top, n=12):
    """The outline of an arched opening (a door, a window, a vault): straight sides from `bottom` up
    to `top`, a half circle of radius `half` above."""
    pts = [(cx - half, bottom)]
    for i in range(n + 1):
        a = math.pi * (1 - i / n)
        pts.append((cx + half * math.cos(a), top + half * math.sin(a)))
    return pts + [(cx + half, bottom)]


def _key(value):
    if isinstance(value, str):
        return value
    if isinstance(value, (list, tuple)):
        return [r2(v) for v in value]
    return r2(value)


def loop_controller(name, length, curves):
    """Resources/Animations/<name>.controller.json: one state that loops `curves` (each a dict with
    "path", "property" and "keys" [(time, value)], linear) over `length` seconds; for a set piece's
    motion (a turning wheel, a sweeping light, rising steam), which no parameter of the game drives."""
    clip = {"length": length, "loop": True, "curves": [
        {"path": c.get("path", ""), "property": c["property"],
         "keys": [{"time": r2(t), "value": _key(v)} for t, v in c["keys"]]}
        for c in curves]}
    write(ASSETS / "Resources" / "Animations" / f"{name}.controller.json",
          {"parameters": [], "defaultState": "loop", "states": [{"name": "loop", "clip": clip}], "transitions": []})
    return f"Animations/{name}"
