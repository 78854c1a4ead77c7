#!/usr/bin/env python3
"""Checks that every scrolling background tile of the shipped scenes joins its neighbour: along the
tile's left edge and along its right edge the shapes fill the same heights, so two tiles side by side
show no notch, gap or step where they meet. (A repeating pattern such as a wall's crenellations is
laid out alike at both edges, so it passes too.)

Run by ctest (`art.tile_seams`); prints each tile that does not join and exits 1, else exits 0.
    python3 tools/art/check_tiles.py [assets folder]
"""
import json
import math
import pathlib
import sys

ASSETS = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "assets"
TILE = 19.2     # ScrollingBackground's default tile width, the tiles' spacing in every scene
EDGE = 0.002    # how far inside each edge the heights are taken
TOLERANCE = 0.02  # world units (2 px at 1080 lines)


def tiles():
    """(scene, sprite path) of every child of an object with a ScrollingBackground."""
    found = set()

    def walk(scene, objects):
        for o in objects:
            if any(c.get("type") == "ScrollingBackground" for c in o.get("components", [])):
                for child in o.get("children", []):
                    for c in child.get("components", []):
                        if c.get("type") == "SpriteRenderer" and c.get("sprite"):
                            found.add((scene, c["sprite"]))
            walk(scene, o.get("children", []))

    for path in sorted((ASSETS / "scenes").glob("*.json")):
        doc = json.loads(path.read_text())
        walk(path.stem, doc.get("objects", []))
    return sorted(found)


def outline(shape):
    """The shape's outline as points in sprite space, or None for a circle or ellipse."""
    kind = shape.get("type")
    if kind == "polygon":
        return [tuple(p) for p in shape["points"]]
    if kind in ("rect", "roundedRect"):
        cx, cy = shape.get("center", [0, 0])
        w, h = shape["size"]
        a = math.radians(shape.get("rotation", 0))
        c, s = math.cos(a), math.sin(a)
        return [(cx + x * c - y * s, cy + x * s + y * c) for x, y in
                ((-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2))]
    return None


def spans_at(shape, x):
    """The heights [(low, high), ...] the shape fills along the vertical line at x."""
    kind = shape.get("type")
    if kind in ("circle", "ellipse"):
        cx, cy = shape.get("center", [0, 0])
        rx, ry = shape.get("radii", [shape.get("radius", 0)] * 2)
        if rx <= 0 or abs(x - cx) >= rx:
            return []
        dy = ry * math.sqrt(1 - ((x - cx) / rx) ** 2)
        return [(cy - dy, cy + dy)]
    pts = outline(shape)
    if not pts:
        return []
    ys = []
    for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
        if (x0 <= x < x1) or (x1 <= x < x0):
            ys.append(y0 + (y1 - y0) * (x - x0) / (x1 - x0))
    ys.sort()
    return list(zip(ys[0::2], ys[1::2]))


def union(spans):
    out = []
    for lo, hi in sorted(spans):
        if out and lo <= out[-1][1] + 1e-6:
            out[-1] = (out[-1][0], max(out[-1][1], hi))
        else:
            out.append((lo, hi))
    return out


def same(a, b):
    return len(a) == len(b) and all(abs(p - q) <= TOLERANCE for s, t in zip(a, b) for p, q in zip(s, t))


def main():
    bad = 0
    checked = 0
    for scene, sprite in tiles():
        path = ASSETS / (sprite if sprite.endswith(".json") else sprite + ".json")
        doc = json.loads(path.read_text())
        px = doc.get("pivot", [0, 0])[0]
        left_x, right_x = px - TILE / 2 + EDGE, px + TILE / 2 - EDGE
        shapes = doc.get("shapes", [])
        left = union(s for shape in shapes for s in spans_at(shape, left_x))
        right = union(s for shape in shapes for s in spans_at(shape, right_x))
        checked += 1
        if not same(left, right):
            bad += 1
            fmt = lambda spans: ", ".join(f"{lo:.2f}..{hi:.2f}" for lo, hi in spans) or "nothing"
            print(f"{scene}: {sprite}: the left edge fills {fmt(left)}, the right edge {fmt(right)}")
    if checked == 0:
        print("no scrolling background tiles found under", ASSETS)
        return 1
    print(f"{checked} background tiles checked, {bad} do not join")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
