#!/usr/bin/env python3
"""Writes the forest's sprites (assets/sprites/forest/), the hero's dust (assets/sprites/hero/), and the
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
import art_kit as kit  # noqa: E402
from art_kit import r2, rim_shapes, skyline, write  # noqa: E402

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


# ---- the world: sky, sun, three rows of trees, fog and light between them ----------------------
# The light comes from a low sun on the right of the view: every silhouette carries a thin rim of it
# on its upper, sun-facing edge (a copy of the outline in the rim colour, nudged toward the light and
# drawn first), and each row is paler and warmer the farther it stands, as in evening haze.

SKY = ["#ffd79a", "#ffbd80", "#f39570", "#bd5e6e", "#76345e", "#371a47", "#140a27"]  # bottom to top
ROWS = {  # colour, rim colour, how far the rim is nudged toward the light
    "far": ("#9c4e6e", "#ffc795", 0.02), "mid": ("#56294f", "#ffa97c", 0.028),
    "near": ("#22112c", "#ff915e", 0.04)}


def lit(shapes, rim, nudge):
    """`shapes` with a rim of light: each outline copied in `rim`, moved up and toward the sun by
    `nudge`, all copies drawn under the bodies so only the silhouette's lit edge shows."""
    rims = []
    for s in shapes:
        c = json.loads(json.dumps(s))
        c["fill"] = rim
        c.pop("glow", None)
        if c["type"] == "polygon":
            c["points"] = [[r2(x + nudge), r2(y + nudge)] for x, y in c["points"]]
        else:
            cx, cy = c.get("center", [0, 0])
            c["center"] = [r2(cx + nudge), r2(cy + nudge)]
        rims.append(c)
    return rims + shapes


# The haze between the rows, thickening toward the ground: (colour, strength at the bottom of the view,
# height where it has thinned to nothing). "far" lies between the far and the middle rows, "mid" between
# the middle and the nearest. Both are worked into the colours of what lies behind them (every shape
# takes a gradient of its own colour seen through the haze at its bottom and at its top) rather than
# laid over the view as translucent bands, which cost a blend of a third of the screen each frame.
HAZES = {"far": ("#f6a884", 0xc0, 0.4), "mid": ("#d27a88", 0xa8, -1.2)}


def _mix(color, y, hazes):
    rgb = [int(color[i:i + 2], 16) for i in (1, 3, 5)]
    for name in hazes:
        fog, strength, top = HAZES[name]
        a = strength / 255 * min(1.0, max(0.0, (top - y) / (top - BOTTOM)))
        rgb = [c * (1 - a) + int(fog[1 + 2 * i:3 + 2 * i], 16) * a for i, c in enumerate(rgb)]
    return "#" + "".join(f"{round(c):02x}" for c in rgb) + color[7:]


def _heights(shape):
    if shape["type"] == "polygon":
        ys = [y for _, y in shape["points"]]
        return min(ys), max(ys)
    cy = shape.get("center", [0, 0])[1]
    ry = shape.get("radii", [0, shape.get("radius", 0)])[1] if shape["type"] != "rect" else shape["size"][1] / 2
    return cy - ry, cy + ry


def hazed(shapes, hazes):
    """`shapes` as seen through the named hazes (nearest last): each colour replaced by a bottom-to-top
    gradient between the hazed colours at the shape's lowest and highest point."""
    out = []
    for shape in shapes:
        shape = dict(shape)
        y0, y1 = _heights(shape)
        fill = shape["fill"]
        if isinstance(fill, str):
            low, high = _mix(fill, y0, hazes), _mix(fill, y1, hazes)
            shape["fill"] = low if low == high else {"type": "linear", "from": low, "to": high, "angle": 90}
        elif fill.get("type") == "linear" and fill.get("angle") == 90:
            shape["fill"] = dict(fill, **{"from": _mix(fill["from"], y0, hazes), "to": _mix(fill["to"], y1, hazes)})
        elif fill.get("type") == "radial":
            mid = (y0 + y1) / 2
            shape["fill"] = dict(fill, inner=_mix(fill["inner"], mid, hazes), outer=_mix(fill["outer"], mid, hazes))
        out.append(shape)
    return out


def band(line, color):
    """The ground of a row: from the bottom of the view up to a skyline across the whole tile."""
    return {"type": "polygon", "points": [[-HALF, BOTTOM]] + [[r2(x), r2(h)] for x, h in line] + [[HALF, BOTTOM]],
            "fill": color}


def height_at(line, x):
    for (x0, h0), (x1, h1) in zip(line, line[1:]):
        if x0 <= x <= x1:
            return h0 + (h1 - h0) * (x - x0) / (x1 - x0)
    return line[-1][1]


def trunk(x, g, top, w_base, w_top, lean=0.0):
    return {"type": "polygon", "points": [[r2(x - w_base / 2), r2(g - 0.3)], [r2(x - w_top / 2 + lean), r2(top)],
                                          [r2(x + w_top / 2 + lean), r2(top)], [r2(x + w_base / 2), r2(g - 0.3)]]}


def spruce(rng, x, g, height, width):
    """A spruce of drooping tiers: each tier's tip hangs below where it joins the trunk, the tiers
    narrow upward unevenly and the crown leans a little, so no two outlines are the same."""
    tiers = rng.randint(6, 10)
    lean = rng.uniform(-0.12, 0.12) * height / 4
    bottom = g + height * rng.uniform(0.08, 0.16)
    step = (g + height - bottom) / tiers
    left, right = [], []
    for i in range(tiers):
        t = i / tiers
        y = bottom + i * step
        shift = lean * t
        for side, out in ((-1, left), (1, right)):
            reach = width / 2 * (1 - t) ** 0.85 * rng.uniform(0.75, 1.15)
            droop = step * rng.uniform(0.2, 0.6)
            out.append((x + shift + side * reach, y - droop))
            out.append((x + shift + side * reach * rng.uniform(0.25, 0.45), y + step * rng.uniform(0.45, 0.7)))
    tip = (x + lean, g + height)
    points = [(x - width * 0.05, g - 0.3)] + left + [tip] + right[::-1] + [(x + width * 0.05, g - 0.3)]
    return [{"type": "polygon", "points": [[r2(a), r2(b)] for a, b in points]}]


def broadleaf(rng, x, g, height, width):
    """A round-crowned tree: a tapering trunk with two limbs under a cloud of overlapping lobes."""
    crown_y = g + height * 0.68
    shapes = [trunk(x, g, crown_y, width * 0.16, width * 0.08)]
    for side in (-1, 1):
        a = math.radians(90 - side * rng.uniform(30, 50))
        length = height * rng.uniform(0.22, 0.32)
        y0 = g + height * rng.uniform(0.35, 0.5)
        x1, y1 = x + math.cos(a) * length, y0 + math.sin(a) * length
        shapes.append({"type": "polygon", "points": [[r2(x - 0.04), r2(y0)], [r2(x1), r2(y1)],
                                                     [r2(x1 + 0.05), r2(y1 - 0.06)], [r2(x + 0.06), r2(y0 - 0.12)]]})
    for _ in range(rng.randint(12, 18)):
        a = rng.uniform(0, 2 * math.pi)
        d = math.sqrt(rng.uniform(0.05, 1))
        r = width * rng.uniform(0.1, 0.19)
        shapes.append({"type": "circle", "center": [r2(x + math.cos(a) * d * width * 0.42),
                                                    r2(crown_y + math.sin(a) * d * height * 0.2)],
                       "radius": r2(r)})
    return shapes


def snag(rng, x, g, height, _width):
    """A dead tree: a trunk forking into bare limbs (the kit's bare tree, without its colour)."""
    from art_kit import bare_tree
    shapes = bare_tree(rng, x, g - 0.2, height, "#000000", depth=3)
    for s in shapes:
        s.pop("fill")
    return shapes


def fern(rng, x, g, size):
    """A clump of fronds arching out of the ground."""
    shapes = []
    for _ in range(rng.randint(5, 8)):
        a = math.radians(rng.uniform(25, 155))
        length = size * rng.uniform(0.6, 1.0)
        bend = 0.35 if a < math.pi / 2 else -0.35
        tip = (x + math.cos(a) * length, g + math.sin(a) * length * 0.8)
        mid = (x + math.cos(a + bend * 0.3) * length * 0.55, g + math.sin(a + bend * 0.3) * length * 0.65)
        shapes.append({"type": "polygon", "points": [[r2(x - 0.05), r2(g)], [r2(mid[0] - 0.06), r2(mid[1] + 0.05)],
                                                     [r2(tip[0]), r2(tip[1] - 0.15)], [r2(mid[0] + 0.07), r2(mid[1] - 0.06)],
                                                     [r2(x + 0.05), r2(g)]]})
    return shapes


def bush(rng, x, g, size):
    return [{"type": "circle", "center": [r2(x + rng.uniform(-0.7, 0.7) * size), r2(g + rng.uniform(0.0, 0.3) * size)],
             "radius": r2(size * rng.uniform(0.3, 0.55))} for _ in range(rng.randint(3, 5))]


def giant(rng, x, g, height, width):
    """An old tree seen close: a trunk wider at its flared roots, rising out of the top of the view,
    with a limb or two reaching out under the canopy's lowest leaves."""
    top = g + height
    bend = rng.uniform(-0.3, 0.3)
    left = [(x - width * 0.9, g - 0.3), (x - width * 0.55, g + 0.05), (x - width * 0.32, g + 0.5)]
    right = [(x + width * 0.32, g + 0.5), (x + width * 0.6, g + 0.08), (x + width * 1.0, g - 0.3)]
    for i in range(1, 6):
        t = i / 5
        y = g + 0.5 + (top - g - 0.5) * t
        off = bend * math.sin(t * math.pi) + rng.uniform(-0.03, 0.03)
        hw = width * (0.32 - 0.08 * t)
        left.append((x + off - hw, y))
        right.insert(0, (x + off + hw * rng.uniform(0.9, 1.1), y))
    shapes = [{"type": "polygon", "points": [[r2(a), r2(b)] for a, b in left + right]}]
    for side in rng.sample((-1, 1), rng.randint(1, 2)):
        y0 = g + height * rng.uniform(0.55, 0.75)
        a = math.radians(90 - side * rng.uniform(45, 70))
        length = width * rng.uniform(2.0, 3.2)
        x1, y1 = x + math.cos(a) * length, y0 + math.sin(a) * length
        if abs(x1) > HALF - 1.4:  # keep the limb and its leaves inside the tile
            k = (HALF - 1.4 - abs(x)) / abs(x1 - x)
            x1, y1 = x + (x1 - x) * k, y0 + (y1 - y0) * k
        shapes.append({"type": "polygon", "points": [[r2(x), r2(y0 - 0.18)], [r2(x1), r2(y1)], [r2(x1 + 0.04), r2(y1 + 0.1)],
                                                     [r2(x), r2(y0 + 0.12)]]})
        for _ in range(7):
            shapes.append({"type": "circle", "center": [r2(x1 + rng.uniform(-0.7, 0.7)), r2(y1 + rng.uniform(-0.1, 0.45))],
                           "radius": r2(rng.uniform(0.18, 0.36))})
    return shapes


KINDS = {"giant": giant, "spruce": spruce, "broadleaf": broadleaf, "snag": snag}


def row(name, seed, base, rough, step, kind_weights, count, heights, widths, undergrowth=0, gap=1.2, canopy=None,
        hazes=()):
    """One tiling row of the forest: rolling ground and `count` trees of mixed kinds standing on it,
    kept inside the tile so none is cut where two tiles meet, every shape rim-lit."""
    color, rim, nudge = ROWS[name.split("_")[0]]
    rng = random.Random(seed)
    line = skyline(rng, base, rough, step)
    kinds = [k for k, w in kind_weights for _ in range(w)]
    bodies = []
    from art_kit import spread
    for x in spread(rng, count, margin=1.6, gap=gap):
        kind = rng.choice(kinds)
        h = rng.uniform(*heights) * (0.75 if kind == "snag" else 1)
        w = rng.uniform(*widths) * {"broadleaf": 1.3}.get(kind, 1)
        bodies += KINDS[kind](rng, x, height_at(line, x), h, w)
    for x in spread(rng, undergrowth, margin=1.0, gap=0.8):
        g = height_at(line, x)
        bodies += fern(rng, x, g, rng.uniform(0.5, 0.9)) if rng.random() < 0.5 else bush(rng, x, g, rng.uniform(0.4, 0.7))
    overhead = []
    if canopy:
        # the underside of the leaves overhead, in shadow: a ragged edge of hanging clumps across the tile
        edge = skyline(rng, canopy, 0.35, 0.4)
        overhead.append({"type": "polygon", "points": [[-HALF, 5.6]] + [[r2(x), r2(h)] for x, h in edge] + [[HALF, 5.6]]})
        for x in spread(rng, 16, margin=0.5, gap=0.5):
            y = height_at(edge, x)
            overhead.append({"type": "circle", "center": [r2(x), r2(y - rng.uniform(0.0, 0.15))], "radius": r2(rng.uniform(0.2, 0.42))})
            if rng.random() < 0.4:  # a strand of moss or a vine
                length = rng.uniform(0.6, 1.8)
                overhead.append({"type": "polygon", "points": [[r2(x - 0.03), r2(y)], [r2(x + 0.01), r2(y - length)], [r2(x + 0.04), r2(y)]]})
    for s in bodies + overhead:
        s["fill"] = color
    # the nearest row's ground shows only through the pits: near black and with no lit edge, so a pit
    # reads as a drop into the dark, darker than the ground beside it
    ground_band = band(line, "#0a0510" if canopy else color)
    rim_band = [] if canopy else [band([(x, h + nudge * 0.8) for x, h in line], rim)]
    shapes = rim_band + lit(bodies, rim, nudge) + overhead + [ground_band]
    if hazes:
        shapes = hazed(shapes, hazes)
    write(ROOT / "forest" / f"{name}.json", {"pivot": [0, 0], "shapes": shapes})


def far_row():
    """Far off: a long ridge under the sky and, before it, a rim-lit line of small pines."""
    color, rim, nudge = ROWS["far"]
    rng = random.Random(3)
    ridge = skyline(rng, -0.9, 0.5, 0.8)
    trees = skyline(rng, -1.9, 0.25, 0.6)
    ridge_color = "#b96478"
    bodies = []
    from art_kit import spread
    for x in spread(rng, 40, margin=0.5, gap=0.28):
        for shape in spruce(rng, x, height_at(trees, x), rng.uniform(0.6, 1.7), rng.uniform(0.35, 0.6)):
            bodies.append(dict(shape, fill=color))
    shapes = [band([(x, h + 0.03) for x, h in ridge], "#f0a486"), band(ridge, ridge_color),
              band([(x, h + nudge) for x, h in trees], rim)] + lit(bodies, rim, nudge) + [band(trees, color)]
    write(ROOT / "forest" / "far_hills.json", {"pivot": [0, 0], "shapes": hazed(shapes, ("far", "mid"))})


def sky():
    n = len(SKY) - 1
    height = 10.82 / n
    bands = [{"type": "rect", "center": [0, r2(-5.41 + height * (i + 0.5))], "size": [2 * VIEW_HALF, r2(height + 0.01)],
              "fill": {"type": "linear", "from": SKY[i], "to": SKY[i + 1], "angle": 90}} for i in range(n)]
    # the sun: a wide soft halo and a brighter glow (baked into the level's sky, so they cost nothing to
    # draw each frame), the disc, and thin bands of evening cloud across it
    halo = [{"type": "circle", "center": [0, 0], "radius": 4.2, "fill": {"type": "radial", "inner": "#ffe2a850", "outer": "#ffc08000"}},
            {"type": "circle", "center": [0, 0], "radius": 1.7, "fill": {"type": "radial", "inner": "#fff2d0b0", "outer": "#ffd49000"}}]
    disc = [
        {"type": "circle", "radius": 0.78, "fill": {"type": "radial", "inner": "#fffef6", "outer": "#ffe6b4"},
         "glow": {"width": 0.3, "color": "#fff4d8c0"}},
        {"type": "ellipse", "center": [-0.5, 0.18], "radii": [2.6, 0.07], "fill": "#c8647aa0"},
        {"type": "ellipse", "center": [0.6, -0.32], "radii": [1.9, 0.05], "fill": "#c8647a90"},
        {"type": "ellipse", "center": [-1.4, -0.62], "radii": [2.2, 0.06], "fill": "#b45a7080"},
        {"type": "ellipse", "center": [1.8, 0.75], "radii": [1.5, 0.045], "fill": "#a8507080"},
    ]
    at = [{**h, "center": [r2(SUN[0] + h["center"][0]), r2(SUN[1] + h["center"][1])]} for h in halo]
    write(ROOT / "forest" / "sky_lit.json", {"pivot": [0, 0], "shapes": bands + at})
    # the main menu's sky and sun, apart: its sun stands elsewhere and drifts nothing
    write(ROOT / "forest" / "sky.json", {"pivot": [0, 0], "shapes": bands})
    write(ROOT / "forest" / "sun.json", {"pivot": [0, 0], "shapes": halo + disc})
    write(ROOT / "forest" / "sun_disc.json", {"pivot": [0, 0], "shapes": disc})


def air():
    """What hangs in the air on the camera: a low mist in front of the nearest trunks and the sun's
    shafts fanning out to the left through the trees (the haze between the rows is in their colours)."""
    # the low mist hangs over the ground and thins out below it, so a pit stays dark
    write(ROOT / "forest" / "mist_low.json", {"pivot": [0, 0], "shapes": [
        {"type": "rect", "center": [0, -3.3], "size": [2 * VIEW_HALF, 0.4],
         "fill": {"type": "linear", "from": "#a45a8200", "to": "#a45a8290", "angle": 90}},
        {"type": "rect", "center": [0, -2.3], "size": [2 * VIEW_HALF, 1.61],
         "fill": {"type": "linear", "from": "#a45a8290", "to": "#a45a8200", "angle": 90}}]})
    def at(a, d):
        return (SUN[0] + math.cos(a) * d, SUN[1] + math.sin(a) * d)

    rays = []
    for angle, width, alpha in ((176, 4.5, "38"), (190, 3.0, "30"), (201, 5.0, "2c"), (166, 2.5, "28")):
        a0, a1 = math.radians(angle - width / 2), math.radians(angle + width / 2)
        edges = [view_exit(SUN, a0), view_exit(SUN, a1)]
        corner = [] if edges[0][1] == edges[1][1] else [(-VIEW_HALF, BOTTOM)]  # one on the left edge, one at the bottom
        # each shaft starts a little way out from the sun, so where a landmark hides the sun no beams
        # meet at a point in front of it: it brightens out to 4.5 units, then fades to the view's edge
        inner = [at(a0, 1.8), at(a0, 4.5), at(a1, 4.5), at(a1, 1.8)]
        rays.append({"type": "polygon", "points": [[r2(a), r2(b)] for a, b in inner],
                     "fill": {"type": "linear", "from": "#ffe6b0" + alpha, "to": "#ffe6b000", "angle": r2(angle - 180)}})
        points = [at(a0, 4.5), edges[0][0]] + corner + [edges[1][0], at(a1, 4.5)]
        rays.append({"type": "polygon", "points": [[r2(a), r2(b)] for a, b in points],
                     "fill": {"type": "linear", "from": "#ffe6b000", "to": "#ffe6b0" + alpha, "angle": r2(angle - 180)}})
    write(ROOT / "forest" / "light_shafts.json", {"pivot": [0, 0], "shapes": rays})


SUN = (3.4, -0.35)  # the sun's place in the view (the level's "orb"); the shafts fan out from it
VIEW_HALF = 14  # half the width the camera's pieces cover: the widest phone screens show 12.6


def view_exit(origin, angle):
    """Where a ray from `origin` at `angle` (toward the left) leaves the view: the point, and which
    edge ("left" or "bottom")."""
    dx, dy = math.cos(angle), math.sin(angle)
    to_left = (-VIEW_HALF - origin[0]) / dx
    to_bottom = (BOTTOM - origin[1]) / dy if dy < 0 else float("inf")
    if to_left <= to_bottom:
        return (-VIEW_HALF, origin[1] + dy * to_left), "left"
    return (origin[0] + dx * to_bottom, BOTTOM), "bottom"


def ground():
    # the ground catches a little of the evening light along its top and darkens below
    write(ROOT / "forest" / "ground_fill.json", {"pivot": [0, 0], "shapes": [
        {"type": "rect", "center": [0, -0.1], "size": [1, 0.8], "fill": PALETTE["ground"]},
        {"type": "rect", "center": [0, 0.4], "size": [1, 0.2],
         "fill": {"type": "linear", "from": PALETTE["ground"], "to": "#2a1733", "angle": 90}}]})
    write(ROOT / "forest" / "ground_rim.json", {"pivot": [0, 0], "shapes": rim_shapes(PALETTE["rim"])})
    rng = random.Random(7)
    blades = []
    x = -1.5
    while x < 1.5:
        h = rng.uniform(0.12, 0.42)
        lean = rng.uniform(-0.1, 0.1)
        blades.append({"type": "polygon", "points": [[r2(x - 0.035), 0], [r2(x + lean), r2(h)], [r2(x + 0.035), 0]],
                       "fill": PALETTE["ground"]})
        x += rng.uniform(0.06, 0.16)
    blades += [dict(s, fill=PALETTE["ground"]) for s in fern(rng, 0.6, 0, 0.5)]
    write(ROOT / "forest" / "grass.json", {"pivot": [0, 0], "shapes": lit(blades, "#ff9d6a", 0.018)})


# ---- landmarks: the set pieces at 5, 25, 50, 75 and 95% of the course --------------------------------
# Drawn in the view's own units (the ground's top at -3.5, the view from -5.4 to 5.4), centred on x 0;
# the course script says where each stands (tools/levels/forest.py). A piece fixed beside the path is
# as dark as the nearest row and rim-lit the same; warm light where people once kept the forest.
MARK = {"body": "#1d0f26", "rim": "#ff915e", "warm": "#ffc46e", "warm_hot": "#fff0c8", "stone": "#2b1a35",
        "water": "#eadcf4", "mist": "#f2d6e6", "glow_cool": "#a8f0d8"}
G = -3.5  # the ground's top in the view


def glow_dot(x, y, r, color, width=0.25):
    return {"type": "circle", "center": [r2(x), r2(y)], "radius": r2(r), "fill": color,
            "glow": {"width": width, "color": color + "90"}}


def body(points, color=None):
    return {"type": "polygon", "points": [[r2(a), r2(b)] for a, b in points], "fill": color or MARK["body"]}


def hollow_oak():
    """An old oak far wider than any other, its roots spread over the ground and a hollow at its foot
    where a warm light lives; fireflies drift at the door."""
    rng = random.Random(41)
    trunk_pts = [(-3.6, G - 0.2), (-2.6, G + 0.1), (-1.9, G + 0.6), (-1.7, G + 1.6), (-1.55, 0.5), (-1.7, 2.2),
                 (-1.45, 3.6), (-1.6, 5.6), (1.5, 5.6), (1.35, 3.8), (1.6, 2.0), (1.45, 0.3), (1.6, G + 1.5),
                 (1.95, G + 0.55), (2.8, G + 0.1), (3.8, G - 0.2)]
    shapes = [body(trunk_pts)]
    # roots over the ground
    for x0, x1, h in ((-3.0, -4.4, 0.35), (-2.0, -3.2, 0.45), (2.1, 3.4, 0.42), (2.9, 4.3, 0.3)):
        shapes.append(body([(x0, G + h), (x1, G - 0.1), (x0 + (x1 - x0) * 0.2, G - 0.1)]))
    # boughs reaching out near the top of the view, thinning as they go
    for side, y0, reach in ((-1, 2.4, 5.5), (1, 3.2, 5.0)):
        pts = [(side * (1.3 + reach * t), y0 + 1.6 * math.sin(t * 1.9) + rng.uniform(-0.05, 0.05)) for t in (0, 0.25, 0.5, 0.75, 1)]
        for (xa, ya), (xb, yb), w in zip(pts, pts[1:], (0.7, 0.55, 0.4, 0.28)):
            shapes.append(body([(xa, ya - w / 2), (xb, yb - w * 0.4), (xb, yb + w * 0.4), (xa, ya + w / 2)]))
        for _ in range(9):
            x, y = pts[-1][0] + rng.uniform(-1.4, 0.3) * side, pts[-1][1] + rng.uniform(-0.2, 0.7)
            shapes.append({"type": "circle", "center": [r2(x), r2(y)], "radius": r2(rng.uniform(0.28, 0.5)), "fill": MARK["body"]})
    lit_shapes = lit(shapes, MARK["rim"], 0.045)
    # the hollow: an arched opening with light inside
    door = [(-0.62, G), (-0.66, G + 1.0), (-0.45, G + 1.55), (0, G + 1.8), (0.45, G + 1.5), (0.62, G + 0.9), (0.6, G)]
    lit_shapes.append({"type": "polygon", "points": [[r2(a), r2(b)] for a, b in door],
                       "fill": {"type": "radial", "center": [0, r2(G + 0.5)], "radius": 1.6,
                                "inner": MARK["warm_hot"], "outer": "#b0503a"},
                       "glow": {"width": 0.5, "color": MARK["warm"] + "60"}})
    for _ in range(9):
        lit_shapes.append(glow_dot(rng.uniform(-2.5, 2.8), rng.uniform(G + 0.4, G + 3.2), rng.uniform(0.03, 0.06),
                                   "#ffe79a", 0.18))
    return lit_shapes


def shrine():
    """A small forest shrine on a stone step: a roofed house with a lamp lit inside, stone lanterns on
    either side and a rope of paper streamers hung between two posts."""
    shapes = [body([(-2.1, G - 0.1), (-2.1, G + 0.25), (2.1, G + 0.25), (2.1, G - 0.1)], MARK["stone"]),
              body([(-1.8, G + 0.25), (-1.8, G + 0.5), (1.8, G + 0.5), (1.8, G + 0.25)], MARK["stone"])]
    # the house: posts, walls, a curved roof with upturned eaves
    house = [body([(-1.0, G + 0.5), (-1.0, G + 1.9), (1.0, G + 1.9), (1.0, G + 0.5)]),
             body([(-1.9, G + 1.85), (-1.55, G + 2.0), (-0.9, G + 2.3), (0, G + 2.85), (0.9, G + 2.3), (1.55, G + 2.0),
                   (1.9, G + 1.85), (1.75, G + 2.15), (0.95, G + 2.55), (0, G + 3.1), (-0.95, G + 2.55), (-1.75, G + 2.15)]),
             body([(-0.08, G + 2.9), (-0.08, G + 3.45), (0.08, G + 3.45), (0.08, G + 2.9)])]
    shapes += house
    # stone lanterns
    for x in (-2.55, 2.55):
        shapes += [body([(x - 0.3, G - 0.05), (x - 0.3, G + 0.15), (x + 0.3, G + 0.15), (x + 0.3, G - 0.05)], MARK["stone"]),
                   body([(x - 0.1, G + 0.15), (x - 0.1, G + 1.0), (x + 0.1, G + 1.0), (x + 0.1, G + 0.15)], MARK["stone"]),
                   body([(x - 0.28, G + 1.0), (x - 0.28, G + 1.5), (x + 0.28, G + 1.5), (x + 0.28, G + 1.0)], MARK["stone"]),
                   body([(x - 0.45, G + 1.5), (x, G + 1.85), (x + 0.45, G + 1.5)], MARK["stone"])]
    # two posts for the rope
    for x in (-3.4, 3.4):
        shapes.append(body([(x - 0.12, G - 0.1), (x - 0.1, G + 3.2), (x + 0.1, G + 3.2), (x + 0.12, G - 0.1)]))
    out = lit(shapes, MARK["rim"], 0.035)
    # the lamp in the house and the lanterns' light boxes
    out.append({"type": "roundedRect", "center": [0, r2(G + 1.15)], "size": [0.9, 0.9], "radius": 0.12,
                "fill": {"type": "radial", "inner": MARK["warm_hot"], "outer": "#d06a3a"},
                "glow": {"width": 0.7, "color": MARK["warm"] + "70"}})
    for x in (-2.55, 2.55):
        out.append({"type": "rect", "center": [r2(x), r2(G + 1.25)], "size": [0.3, 0.32],
                    "fill": {"type": "radial", "inner": MARK["warm_hot"], "outer": MARK["warm"]},
                    "glow": {"width": 0.5, "color": MARK["warm"] + "70"}})
    # the rope sagging between the posts, paper streamers hanging from it
    rope = kit.sag(-3.4, G + 3.0, 3.4, G + 3.0, 0.45, steps=16)
    out += kit.strand(rope, 0.09, "#3a2230")
    for i in range(2, 15, 2):
        x, y = rope[i]
        out.append(body([(x - 0.06, y), (x + 0.06, y - 0.14), (x - 0.04, y - 0.26), (x + 0.07, y - 0.42), (x - 0.01, y - 0.48),
                         (x - 0.1, y - 0.3), (x + 0.01, y - 0.18), (x - 0.1, y - 0.04)], "#f6e6d6d0"))
    return out


def waterfall():
    """A cliff in the middle distance with a waterfall spilling over a notch in its top into a misty
    pool behind the path; a few pines cling to the rim."""
    rng = random.Random(43)
    cliff_color, rim = "#4a2248", ROWS["mid"][1]
    left = [(-7.5, -5.5), (-7.2, -2.6), (-6.6, -0.6), (-6.0, 0.4), (-4.8, 1.3), (-3.4, 1.7), (-1.4, 1.9), (-0.7, 1.6)]
    right = [(0.7, 1.6), (1.4, 2.0), (3.2, 2.2), (4.6, 1.8), (5.8, 0.8), (6.5, -0.8), (7.0, -3.0), (7.3, -5.5)]
    shapes = [body(left + right, cliff_color)]
    for x, g in ((-5.6, 0.6), (-4.4, 1.3), (-3.0, 1.6), (2.4, 2.0), (3.6, 1.9), (4.8, 1.5)):
        shapes += [dict(t, fill=cliff_color) for t in spruce(rng, x, g, rng.uniform(1.2, 2.2), rng.uniform(0.6, 0.9))]
    out = lit(shapes, rim, 0.03)
    # ledges of rock catching a little light across the face
    for y, x0, x1 in ((0.4, -5.5, -1.6), (-1.2, 1.8, 5.6), (-2.5, -6.4, -2.2)):
        out.append(body([(x0, y), (x1, y + 0.08), (x1 - 0.3, y - 0.08), (x0 + 0.2, y - 0.12)], "#6a3462"))
    # the falling water: a pale band, brighter streaks, widening as it falls
    out.append(body([(-0.65, 1.85), (0.65, 1.85), (1.0, G + 0.2), (-1.0, G + 0.2)],
                    {"type": "linear", "from": MARK["water"] + "a0", "to": MARK["water"] + "e0", "angle": 90}))
    for i in range(9):
        x = -0.6 + i * 0.15 + rng.uniform(-0.03, 0.03)
        y0 = rng.uniform(0.0, 1.8)
        out.append(body([(x - 0.025, y0), (x + 0.025, y0), (x * 1.3 + 0.03, G + 0.6), (x * 1.3 - 0.03, G + 0.6)], "#ffffff90"))
    out.append(body([(-0.8, 1.8), (0.8, 1.8), (0.65, 1.98), (-0.65, 1.98)], "#fff8ffd0"))
    # the pool's glow and the spray at the foot, kept above the ground's top so a pit stays dark
    out.append({"type": "ellipse", "center": [0, r2(G + 0.35)], "radii": [3.2, 0.45],
                "fill": {"type": "radial", "inner": MARK["mist"] + "c0", "outer": MARK["mist"] + "00"}})
    for _ in range(7):
        out.append({"type": "circle", "center": [r2(rng.uniform(-1.8, 1.8)), r2(G + rng.uniform(0.5, 1.3))],
                    "radius": r2(rng.uniform(0.45, 0.8)),
                    "fill": {"type": "radial", "inner": MARK["mist"] + "70", "outer": MARK["mist"] + "00"}})
    return out


def fallen_tree():
    """A giant tree that fell long ago: its trunk lies slanting across the view, broken off at the top
    end, its root plate torn up at the foot; moss hangs from it and pale mushrooms glow along it."""
    rng = random.Random(47)
    a0, a1 = (-9.0, 2.2), (5.5, -2.8)  # the trunk's axis, from the broken end to the roots
    dx, dy = a1[0] - a0[0], a1[1] - a0[1]
    length = math.hypot(dx, dy)
    nx, ny = -dy / length, dx / length
    def along(t, off):
        return (a0[0] + dx * t + nx * off, a0[1] + dy * t + ny * off)
    top = [along(t, 0.8 + 0.05 * math.sin(t * 17)) for t in (0.03, 0.2, 0.4, 0.6, 0.8, 1.0)]
    bottom = [along(t, -0.8 - 0.04 * math.sin(t * 13)) for t in (1.0, 0.8, 0.6, 0.4, 0.2, 0.03)]
    splinters = [along(0.0, -0.6), along(-0.03, -0.3), along(0.01, -0.1), along(-0.05, 0.2), along(0.0, 0.45)]
    color = "#4a2248"
    shapes = [body(top + bottom + splinters, color)]
    # the root plate: a ragged disc of earth and roots standing on its edge
    cx, cy = a1[0] + 0.6, a1[1] + 0.4
    plate = []
    for i in range(28):
        a = 2 * math.pi * i / 28
        r = 2.4 * rng.uniform(0.82, 1.12)
        plate.append((cx + math.cos(a) * r * 0.8, max(G - 0.2, cy + math.sin(a) * r)))
    shapes.append(body(plate, color))
    for _ in range(9):  # root tendrils
        a = rng.uniform(-1.2, 1.9)
        r0, r1 = 1.9, rng.uniform(2.8, 3.6)
        p0 = (cx + math.cos(a) * r0 * 0.8, cy + math.sin(a) * r0)
        p1 = (cx + math.cos(a) * r1 * 0.8, cy + math.sin(a) * r1)
        shapes += kit.strand([p0, ((p0[0] + p1[0]) / 2 + 0.2, (p0[1] + p1[1]) / 2), p1], 0.12, color)
    # saplings growing out of the old trunk
    for t in (0.35, 0.62):
        bx, by = along(t, 0.75)
        shapes += [dict(q, fill=color) for q in spruce(rng, bx, by, rng.uniform(1.2, 1.8), 0.7)]
    out = lit(shapes, "#e8a0a0", 0.03)
    # moss hanging from the underside
    for t in (0.15, 0.24, 0.31, 0.46, 0.53, 0.7, 0.77):
        x, y = along(t, -0.75)
        drop = rng.uniform(0.4, 1.1)
        out.append(body([(x - 0.12, y + 0.05), (x - 0.02, y - drop), (x + 0.05, y - drop * 0.6), (x + 0.13, y + 0.05)], color))
    # mushrooms glowing pale along the top
    for t in (0.12, 0.14, 0.45, 0.47, 0.5, 0.84, 0.86):
        x, y = along(t, 0.78)
        out.append({"type": "ellipse", "center": [r2(x), r2(y + 0.08)], "radii": [0.11, 0.06], "fill": MARK["glow_cool"],
                    "glow": {"width": 0.22, "color": MARK["glow_cool"] + "80"}})
    return out


def standing_stones():
    """The heart of the forest: a ring of old standing stones, one pair carrying a lintel, their
    carved marks glowing, fireflies gathered among them."""
    rng = random.Random(53)
    stones = []
    specs = [(-4.6, 1.6, 0.8), (-2.9, 2.6, 1.0), (-0.6, 3.1, 0.9), (0.9, 3.1, 0.9), (2.9, 2.3, 1.0), (4.5, 1.3, 0.8)]
    for x, h, w in specs:
        lean = rng.uniform(-0.12, 0.12)
        stones.append(body([(x - w / 2, G - 0.1), (x - w * 0.48 + lean, G + h * 0.7), (x - w * 0.3 + lean, G + h),
                            (x + w * 0.32 + lean, G + h * 0.97), (x + w * 0.5 + lean * 0.5, G + h * 0.6), (x + w / 2, G - 0.1)],
                           MARK["stone"]))
    stones.append(body([(-1.35, G + 3.0), (-1.25, G + 3.55), (1.3, G + 3.6), (1.4, G + 3.05)], MARK["stone"]))
    out = lit(stones, "#ffb27a", 0.04)
    # carved marks: short strokes glowing gold on the faces
    for x, h, _w in specs:
        for _ in range(3):
            y = G + rng.uniform(0.4, h * 0.75)
            x0 = x + rng.uniform(-0.2, 0.1)
            out.append({"type": "rect", "center": [r2(x0), r2(y)], "size": [r2(rng.uniform(0.12, 0.3)), 0.05],
                        "rotation": r2(rng.choice([0, 30, -30, 90])), "fill": "#ffe6a0",
                        "glow": {"width": 0.14, "color": "#ffd07a90"}})
    for _ in range(16):
        out.append(glow_dot(rng.uniform(-5.5, 5.5), rng.uniform(G + 0.4, G + 4.2), rng.uniform(0.03, 0.06), "#ffe79a", 0.18))
    return out


def heart_tree():
    """Far off on the ridge, a tree taller than the forest, its crown lit gold from within."""
    rng = random.Random(59)
    color = "#6e3560"
    shapes = [body([(-1.0, -2.0), (-0.45, -1.0), (-0.4, 0.9), (0.4, 0.9), (0.5, -1.0), (1.1, -2.0)], color)]
    for side, reach, rise in ((-1, 2.6, 1.3), (1, 2.4, 1.5), (-1, 1.2, 2.0), (1, 1.0, 2.1)):
        shapes.append(body([(side * 0.2, 0.5), (side * reach, 0.6 + rise), (side * (reach + 0.15), 0.75 + rise), (side * 0.25, 1.1)], color))
    for cx, cy, rx, ry, n in ((-2.3, 2.2, 1.3, 0.7, 12), (0, 3.0, 1.5, 0.8, 14), (2.2, 2.3, 1.3, 0.7, 12)):
        for _ in range(n):
            a = rng.uniform(0, 2 * math.pi)
            d = math.sqrt(rng.uniform(0.02, 1))
            shapes.append({"type": "circle", "center": [r2(cx + math.cos(a) * d * rx), r2(cy + math.sin(a) * d * ry)],
                           "radius": r2(rng.uniform(0.22, 0.42)), "fill": color})
    halo = {"type": "ellipse", "center": [0, 2.6], "radii": [4.8, 2.8],
            "fill": {"type": "radial", "inner": "#ffe0a070", "outer": "#ffc08000"}}
    out = [halo] + lit(shapes, "#ffd8a0", 0.04)
    for _ in range(10):
        out.append(glow_dot(rng.uniform(-2.6, 2.6), rng.uniform(1.6, 3.8), rng.uniform(0.04, 0.07), "#fff0c0", 0.2))
    return out


def landmarks():
    # the waterfall and the fallen giant stand in the middle distance, the great tree on the far ridge
    for name, shapes in (("mark_hollow_oak", hollow_oak()), ("mark_shrine", shrine()),
                         ("mark_waterfall", hazed(waterfall(), ("mid",))),
                         ("mark_fallen_tree", hazed(fallen_tree(), ("mid",))), ("mark_standing_stones", standing_stones()),
                         ("mark_heart_tree", hazed(heart_tree(), ("far", "mid")))):
        write(ROOT / "forest" / f"{name}.json", {"pivot": [0, 0], "shapes": shapes})


# ---- the foreground: dark shapes close to the eye that pass in front of the hero now and then ---------
# Nearer than the path, so they cross the view faster than the ground (the course script gives them a
# negative parallax and checks that none covers a pit, a foe or an essence the hero is about to meet).
FORE = "#07030a"


def fore_trunk():
    """A trunk close to the eye, from below the view to above it, with a fern at its foot."""
    rng = random.Random(61)
    pts = [(-0.75, -5.6), (-0.62, -4.4), (-0.55, -2.0), (-0.5, 1.0), (-0.56, 3.5), (-0.5, 5.7),
           (0.48, 5.7), (0.52, 3.2), (0.45, 0.6), (0.5, -2.2), (0.6, -4.5), (0.8, -5.6)]
    shapes = [body(pts, FORE)]
    shapes += [dict(f, fill=FORE) for f in fern(rng, 0.3, -5.5, 1.6)]
    for side, y in ((-1, 2.4), (1, 3.6)):
        shapes.append(body([(side * 0.4, y), (side * 1.6, y + 0.7), (side * 1.7, y + 0.8), (side * 0.45, y + 0.35)], FORE))
        for _ in range(4):
            shapes.append({"type": "circle", "center": [r2(side * 1.6 + rng.uniform(-0.4, 0.4)), r2(y + 0.8 + rng.uniform(-0.2, 0.3))],
                           "radius": r2(rng.uniform(0.2, 0.35)), "fill": FORE})
    return lit(shapes, "#ff915e70", 0.03)


def frond(rng, x, y, length, angle, bend):
    """One fern frond: a curving stem that tapers to its tip, with leaflets in pairs along it that
    shorten toward the tip."""
    shapes, points = [], []
    n = 12
    for i in range(n + 1):
        t = i / n
        a = angle + bend * t
        if points:
            px, py = points[-1]
            points.append((px + math.cos(a) * length / n, py + math.sin(a) * length / n))
        else:
            points.append((x, y))
    for i, ((x0, y0), (x1, y1)) in enumerate(zip(points, points[1:])):
        w = 0.09 * (1 - i / n) + 0.015
        nx, ny = -(y1 - y0), x1 - x0
        d = math.hypot(nx, ny)
        nx, ny = nx / d * w, ny / d * w
        shapes.append({"type": "polygon", "points": [[r2(x0 - nx), r2(y0 - ny)], [r2(x1 - nx * 0.7), r2(y1 - ny * 0.7)],
                                                     [r2(x1 + nx * 0.7), r2(y1 + ny * 0.7)], [r2(x0 + nx), r2(y0 + ny)]]})
        if i < 2:
            continue
        leaf = length * 0.2 * (1 - i / (n + 1)) * rng.uniform(0.85, 1.1)
        a = math.atan2(y1 - y0, x1 - x0)
        for side in (-1, 1):
            la = a + side * 1.05
            tip = (x0 + math.cos(la) * leaf, y0 + math.sin(la) * leaf)
            back = (x0 - math.cos(a) * 0.08, y0 - math.sin(a) * 0.08)
            fore = (x0 + math.cos(a) * leaf * 0.35, y0 + math.sin(a) * leaf * 0.35)
            shapes.append({"type": "polygon", "points": [[r2(back[0]), r2(back[1])], [r2(tip[0]), r2(tip[1])], [r2(fore[0]), r2(fore[1])]]})
    return shapes


def fore_fronds():
    """A clump of big fern fronds arching up from the bottom of the view."""
    rng = random.Random(67)
    shapes = []
    for angle, length, bend in ((150, 3.2, 0.5), (122, 3.8, 0.45), (100, 4.0, 0.3), (80, 3.6, -0.3), (58, 3.8, -0.45),
                                (32, 3.0, -0.5)):
        shapes += frond(rng, rng.uniform(-0.3, 0.3), -5.7, length, math.radians(angle), bend)
    for sh in shapes:
        sh["fill"] = FORE
    return lit(shapes, "#ff915e60", 0.025)


def fore_bough():
    """A leafy bough hanging into the top of the view."""
    rng = random.Random(71)
    shapes = [body([(-3.2, 5.7), (-1.0, 4.7), (1.6, 4.4), (3.4, 4.6), (3.4, 4.75), (1.6, 4.6), (-1.0, 4.95), (-3.0, 5.9)], FORE)]
    for _ in range(26):
        x = rng.uniform(-2.8, 3.3)
        shapes.append({"type": "circle", "center": [r2(x), r2(4.55 + rng.uniform(-0.35, 0.45) + 0.25 * (x < -1))],
                       "radius": r2(rng.uniform(0.16, 0.34)), "fill": FORE})
    for _ in range(5):
        x = rng.uniform(-2, 3)
        shapes.append(body([(x - 0.03, 4.5), (x + 0.02, 4.5 - rng.uniform(0.6, 1.3)), (x + 0.05, 4.5)], FORE))
    return shapes


def foreground():
    for name, shapes in (("fore_trunk", fore_trunk()), ("fore_fronds", fore_fronds()), ("fore_bough", fore_bough())):
        write(ROOT / "forest" / f"{name}.json", {"pivot": [0, 0], "shapes": shapes})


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
    # the goal: an old stone arch with light in it, roots and ivy over its stones, two marks glowing
    stone, rim = "#1a0f22", "#ffb27a"
    frame = []
    for side in (-1, 1):
        y = 0.0
        for i, h in enumerate((0.9, 0.8, 0.85, 0.75)):
            w = 0.62 - 0.04 * i
            frame.append(body([(side * 1.45 - w / 2, y), (side * 1.45 - w / 2 + 0.03, y + h - 0.04),
                               (side * 1.45 + w / 2 - 0.02, y + h), (side * 1.45 + w / 2, y + 0.03)], stone))
            y += h + 0.03
    frame.append(kit.arc(0, 3.35, 1.85, 1.2, 0, 180, stone, steps=20))
    frame.append(body([(-0.22, 4.95), (-0.16, 5.45), (0.16, 5.45), (0.22, 4.95)], stone))  # the keystone
    frame += kit.strand([(-1.1, 4.7), (-1.5, 3.9), (-1.9, 2.6), (-1.6, 1.2), (-1.85, 0.1)], 0.09, stone)  # a root
    gate = lit(frame, rim, 0.04)
    rng = random.Random(73)
    for x0 in (-1.55, 0.4, 1.2):  # ivy hanging from the arch
        x, y = x0, 3.35 + math.sqrt(max(0.0, 1.5 ** 2 - x0 ** 2))
        for _ in range(6):
            gate.append({"type": "circle", "center": [r2(x + rng.uniform(-0.08, 0.08)), r2(y)], "radius": r2(rng.uniform(0.07, 0.12)),
                         "fill": "#2a1a2e"})
            y -= rng.uniform(0.18, 0.28)
    for x, y in ((-1.45, 2.1), (1.45, 2.6)):
        gate.append({"type": "rect", "center": [x, y], "size": [0.06, 0.34], "fill": "#ffe6a0",
                     "glow": {"width": 0.16, "color": "#ffd07a90"}})
        gate.append({"type": "rect", "center": [x, r2(y + 0.05)], "size": [0.22, 0.05], "rotation": 30, "fill": "#ffe6a0",
                     "glow": {"width": 0.12, "color": "#ffd07a90"}})
    gate = [
        {"type": "ellipse", "center": [0, 2.4], "radii": [1.25, 2.3],
         "fill": {"type": "radial", "inner": "#fffdf2", "outer": PALETTE["gate_glow"] + "30"},
         "glow": {"width": 1.4, "color": PALETTE["gate_glow"] + "50"}}] + gate
    write(ROOT / "forest" / "goal_gate.json", {"pivot": [0, 0], "shapes": gate})


def hero():
    # The hero's own figure and poses are drawn by hero_art.py; the forest keeps his dust.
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


def fireflies():
    """The forest's weather: a few fireflies drifting in the low air, fading in and out (on the camera)."""
    write(ROOT.parent / "particles" / "forest_weather.json", {
        "duration": 2, "looping": True, "emissionRate": 5, "lifetime": [3, 5],
        "startSpeed": [0.1, 0.4], "startSize": [0.06, 0.11], "startColor": "#ffe89a",
        "gravity": [0, 0.04], "shape": {"type": "cone", "angle": 360, "direction": 90, "radius": 9},
        "colorOverLife": [{"t": 0, "color": "#ffffff00"}, {"t": 0.3, "color": "#ffffffe0"}, {"t": 0.6, "color": "#ffffff50"},
                          {"t": 0.8, "color": "#ffffffd0"}, {"t": 1, "color": "#ffffff00"}],
        "space": "local", "maxParticles": 28})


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
    far_row()
    row("mid_pines", seed=5, base=-2.3, rough=0.3, step=0.8, count=11, heights=(2.2, 4.8), widths=(1.0, 1.7),
        kind_weights=[("spruce", 6), ("broadleaf", 3), ("snag", 1)], undergrowth=6, hazes=("mid",))
    # three tiles of the nearest row that take turns, so its trunks repeat only every 58 units of it
    for name, seed, count in (("near_trunks", 9, 4), ("near_trunks_b", 13, 3), ("near_trunks_c", 17, 4)):
        row(name, seed=seed, base=-3.2, rough=0.12, step=1.2, count=count, heights=(8.8, 9.5), widths=(1.0, 1.5),
            kind_weights=[("giant", 3)], undergrowth=6, gap=3.6, canopy=4.7)
    # the main menu's nearest row: open above, so the title stands against the sky
    row("near_pines", seed=9, base=-3.6, rough=0.2, step=1.2, count=6, heights=(3.5, 6.5), widths=(1.4, 2.4),
        kind_weights=[("spruce", 4), ("broadleaf", 1)], undergrowth=4, gap=2.2)
    air()
    landmarks()
    foreground()
    fireflies()
    ground()
    props()
    hero()
    foes()
    effects()
    print("wrote", ROOT / "forest", "and", ROOT / "hero")


if __name__ == "__main__":
    main()
