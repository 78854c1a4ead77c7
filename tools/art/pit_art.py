#!/usr/bin/env python3
"""Writes the pit sprites of every world (assets/sprites/<world>/pit_depth.json and pit_edge.json).

A pit has to read as a hole at a glance, a second before the jump, in every world. What makes it read:
- the mouth: the gap between the two lips is lit by the haze of the depths, clearly lighter than the
  dark face of the ground beside it, and falls off into black within about two units
  (`pit_depth`, stretched by the level kit over the gap, behind the ground and in front of the
  scenery, so neither the scenery nor a world's low mist shows in the gap);
- the walls: each lip's wall darkens into the gap and catches a thin line of the rim's light down its
  top, so the edge of the ground turns a corner rather than just ending;
- the edge: each world marks its lips in its own terms (the forest's hanging roots, the city's kerb and
  bent rebar, the graveyard's tumbled stones, the library's broken floorboards, the factory's striped
  steel lip, the prison's broken flagstones and a chain), drawn as dark silhouettes with a rim of light;
- nothing across it: the ground's rim stops at the lip (no halo is stretched over the gap).
`pit_edge` is the near (left) lip with its pivot on the lip's corner; the far lip is the same sprite
mirrored. The colours come from each world's own art script, so a change of palette carries over.
`orvalen pit-contrast` (ctest art.pit_contrast) measures the mouth against the ground in every world.

Run it after a change and commit the JSON it writes; `--check` exits 1 when a file is stale."""
import math
import pathlib
import random
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import art_kit as kit  # noqa: E402
import factory_art  # noqa: E402
import forest_art  # noqa: E402
import graveyard_art  # noqa: E402
import library_art  # noqa: E402
import prison_art  # noqa: E402
import raincity_art  # noqa: E402

# shares of the stretched depth (6 units): the mouth's light falls by half over the first, to black
# over the second
FALL_NEAR = 0.06
FALL_FAR = 0.26


def mix(a, b, t):
    """The colour t of the way from a to b (#rrggbb)."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def linear(bottom, top):
    return {"type": "linear", "from": bottom, "to": top, "angle": 90}


def depth(mouth, deep):
    """A unit square hanging from its top edge (the kit stretches it to the gap's width and 6 units
    down): the mouth's light right under the lip, half gone a third of a unit down, black by about two."""
    half = mix(mouth, deep, 0.45)
    return {"pivot": [0, 0], "shapes": [
        kit.rect(0, -FALL_NEAR / 2, 1, FALL_NEAR, linear(half, mouth)),
        kit.rect(0, -FALL_NEAR - FALL_FAR / 2, 1, FALL_FAR, linear(deep, half)),
        kit.rect(0, -(1 + FALL_NEAR + FALL_FAR) / 2, 1, 1 - FALL_NEAR - FALL_FAR, deep),
        # a thin brighter seam right under the lip line: the haze catching the far wall's top
        kit.rect(0, -0.006, 1, 0.012, linear(mouth, mix(mouth, "#ffffff", 0.15)))]}


def cliff(rng, ground, rim, rough):
    """The wall of the lip, broken rather than cut: an uneven face `rough` units deep at most, reaching
    2.6 units down into the dark, lit for a little way down from the lip."""
    pts = [(-0.02, 0.0), (rough * rng.uniform(0.5, 0.9), -0.02)]
    y = -0.05
    while y > -2.4:
        y -= rng.uniform(0.18, 0.42)
        pts.append((rough * rng.uniform(0.15, 1.0) * (1 + y / 3.2), y))
    pts += [(0.0, -2.6), (-0.02, -2.6)]
    shapes = [kit.poly(pts, ground)]
    # the broken face catches the rim's light along its outer edge, fading with depth
    face = pts[1:-2]
    for (x0, y0), (x1, y1) in zip(face, face[1:]):
        alpha = max(0, int(0xa0 * (1 + (y0 + y1) / 2 / 1.4)))
        if alpha < 0x10:
            break
        shapes.append(kit.poly([(x0, y0), (x1, y1), (x1 - 0.03, y1), (x0 - 0.03, y0)], rim + f"{alpha:02x}"))
    return shapes


def walls(rng, ground, rim, rough):
    """What every lip has: its broken wall, the wall's shadow into the gap, the rim's light turning down."""
    return [
        kit.rect(0.45, -3.0, 0.9, 6.0, {"type": "linear", "from": ground + "90", "to": ground + "00", "angle": 0}),
        *cliff(rng, ground, rim, rough),
        kit.rect(0.02, -0.4, 0.04, 0.8, linear(rim + "00", rim + "c0")),
    ]


def lit(shapes, rim, alpha="90"):
    """Each shape, then a thin line of the rim's light along its top (the highest points' band)."""
    out = []
    for s in shapes:
        out.append(s)
        if s["type"] == "polygon":
            pts = s["points"]
            top = max(y for _, y in pts)
            xs = [x for x, y in pts if y >= top - 0.06]
            if len(xs) >= 1:
                lo, hi = min(xs), max(xs)
                if hi - lo < 0.04:
                    lo, hi = lo - 0.03, hi + 0.03
                out.append(kit.rect((lo + hi) / 2, top - 0.012, hi - lo, 0.024, rim + alpha))
    return out


def forest_edge(rng, ground, rim):
    shapes = []
    # roots hanging from the lip into the gap, each a tapering curve
    for i, (x0, length, bend) in enumerate([(0.12, 1.4, 0.4), (0.2, 0.9, 0.28), (0.06, 1.9, 0.18)]):
        y0 = -0.08 - i * 0.14
        left, right = [], []
        steps = 6
        for k in range(steps + 1):
            t = k / steps
            x = x0 + bend * t + 0.08 * t * t * rng.uniform(0.6, 1.4)
            y = y0 - length * t
            w = 0.075 * (1 - t) + 0.01
            left.append((x - w, y))
            right.append((x + w, y))
        shapes.append(kit.poly(left + right[::-1], ground))
    # a clod of earth overhanging the lip, grass on it
    clod = kit.poly([(-0.5, 0.0), (-0.2, 0.08), (0.1, 0.07), (0.3, 0.0), (0.34, -0.1), (0.18, -0.2), (0.0, -0.16)], ground)
    shapes += lit([clod], rim, "b0")
    for k in range(6):
        x = -0.4 + k * 0.13
        shapes.append(kit.poly([(x - 0.025, 0.05), (x + 0.05 * (k % 3 - 1), 0.2 + 0.04 * (k % 2)), (x + 0.025, 0.05)], ground))
    return shapes


def raincity_edge(rng, ground, rim):
    kerb = "#121b2a"
    shapes = [kit.rect(-0.32, 0.05, 0.64, 0.12, kerb), kit.rect(-0.32, 0.112, 0.64, 0.02, rim + "b0")]
    # a bollard with a hazard band on the kerb
    shapes += [kit.rect(-0.5, 0.34, 0.13, 0.5, kerb), kit.rect(-0.5, 0.44, 0.13, 0.08, "#e8c040"),
               kit.rect(-0.5, 0.3, 0.13, 0.08, "#e8c040"), kit.rect(-0.5, 0.6, 0.13, 0.02, rim + "90")]
    # bent rebar sticking out of the broken slab
    for y, reach, drop in ((-0.12, 0.55, 0.18), (-0.3, 0.38, 0.3), (-0.5, 0.5, 0.1)):
        shapes.append(kit.poly([(0, y + 0.02), (reach * 0.6, y - drop * 0.3), (reach, y - drop),
                                (reach, y - drop - 0.035), (reach * 0.6, y - drop * 0.3 - 0.035), (0, y - 0.02)],
                               "#1c2838"))
    return shapes


def graveyard_edge(rng, ground, rim):
    shapes = []
    # stones tumbled at the lip, one caught on the wall below it
    for cx, cy, r in ((-0.45, 0.08, 0.22), (0.05, 0.04, 0.17), (0.22, -0.7, 0.14), (-0.18, 0.2, 0.12)):
        n = 7
        pts = []
        for k in range(n):
            a = 6.2832 * k / n
            rr = r * rng.uniform(0.75, 1.15)
            pts.append((cx + rr * 1.2 * math.cos(a), cy + rr * math.sin(a)))
        shapes.append(kit.poly(pts, ground))
    # a broken headstone leaning toward the gap
    shapes.append(kit.rect(-0.8, 0.36, 0.3, 0.7, ground, rotation=-16))
    return lit(shapes, rim)


def library_edge(rng, ground, rim):
    wood = "#1a0f09"
    shapes = []
    # broken floorboards jutting over the gap at angles
    for y, length, angle in ((-0.04, 0.9, -8), (-0.18, 0.6, -22), (-0.32, 0.45, -38)):
        shapes.append(kit.rect(length / 2 - 0.05, y, length, 0.1, wood, rotation=angle))
    shapes.append(kit.rect(0.38, 0.0, 0.8, 0.02, rim + "a0", rotation=-8))
    # a book fallen on the lip
    shapes += [kit.rect(-0.3, 0.05, 0.36, 0.1, "#3a1a14", rotation=4), kit.rect(-0.3, 0.105, 0.34, 0.015, rim + "90", rotation=4)]
    return shapes


def factory_edge(rng, ground, rim):
    steel = "#1c1612"
    shapes = [kit.rect(-0.2, -0.05, 0.6, 0.14, steel)]
    # hazard stripes along the steel lip
    x = -0.48
    while x < 0.08:
        shapes.append(kit.poly([(x, -0.11), (x + 0.07, -0.11), (x + 0.14, 0.01), (x + 0.07, 0.01)], "#e0a020"))
        x += 0.14
    shapes += [kit.rect(-0.2, 0.03, 0.6, 0.02, rim + "c0"),
               kit.circle(-0.42, -0.05, 0.018, "#5a4a3a"), kit.circle(0.02, -0.05, 0.018, "#5a4a3a")]
    # a cable hanging down the wall into the gap
    pts_l, pts_r = [], []
    for k in range(7):
        t = k / 6
        x, y = 0.06 + 0.25 * t - 0.18 * t * t, -0.12 - 1.4 * t
        pts_l.append((x - 0.022, y))
        pts_r.append((x + 0.022, y))
    shapes.append(kit.poly(pts_l + pts_r[::-1], steel))
    return shapes


def prison_edge(rng, ground, rim):
    shapes = []
    # broken flagstones at the lip: a slab cracked off and tipping, a loose brick
    shapes.append(kit.poly([(-0.7, 0.0), (-0.05, 0.0), (0.2, -0.09), (0.14, -0.24), (-0.7, -0.2)], ground))
    shapes.append(kit.rect(-0.32, 0.06, 0.26, 0.12, ground, rotation=6))
    shapes.append(kit.rect(0.24, -0.55, 0.3, 0.15, ground, rotation=-30))
    out = lit(shapes, rim)
    # a chain hanging down the wall
    for k in range(8):
        y = -0.1 - k * 0.13
        out.append(kit.ellipse(0.1, y, 0.035 if k % 2 else 0.05, 0.07 if k % 2 else 0.045, "#2a2c36"))
    return out


def main():
    worlds = {
        # world: (palette, the depths' haze at the mouth, how the lip is marked, how broken its wall is)
        "forest": (forest_art.PALETTE, mix(forest_art.PALETTE["far"], forest_art.PALETTE["horizon"], 0.4), forest_edge, 0.3),
        "raincity": (raincity_art.C, mix(raincity_art.C["horizon"], raincity_art.C["rim"], 0.12), raincity_edge, 0.08),
        "graveyard": (graveyard_art.C, mix(graveyard_art.C["horizon"], graveyard_art.C["rim"], 0.12), graveyard_edge, 0.3),
        "library": (library_art.C, mix(library_art.C["wall_low"], library_art.C["rim"], 0.3), library_edge, 0.1),
        "factory": (factory_art.C, mix(factory_art.C["far"], factory_art.C["horizon"], 0.75), factory_edge, 0.06),
        "prison": (prison_art.C, mix(prison_art.C["horizon"], prison_art.C["rim"], 0.3), prison_edge, 0.16),
    }
    for world, (palette, mouth, edge, rough) in worlds.items():
        folder = kit.ASSETS / "sprites" / world
        ground, rim = palette["ground"], palette["rim"]
        kit.write(folder / "pit_depth.json", depth(mouth, ground))
        rng = random.Random(world)
        shapes = walls(rng, ground, rim, rough) + edge(rng, ground, rim)
        kit.write(folder / "pit_edge.json", {"pivot": [0, 0], "shapes": shapes})
    if kit.STALE:
        print("stale (run tools/art/pit_art.py):", *kit.STALE, sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
