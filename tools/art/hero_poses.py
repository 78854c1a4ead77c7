"""The hero's figure: a small rig (hips, a leaning torso, a hooded head, two legs and two arms) turned
into silhouette sprites, one per pose, and the poses of his run, jump, double jump, fall, landing, death
and goal. hero_art.py writes them and the animator that steps through them.

Sprite space is the hero's own: x forward, y up, 1.5 units tall, centred on the middle of his contact
box (0.8 x 1.5), feet at y -0.75 when he stands. The near hand always holds the sword's hilt, which sits
at (0.17, 0.05) on the hero (the sword is a child of the hero, not of the drawn body, so that its attack
area never moves with what is drawn).

Angles are degrees. The torso's `lean` turns it forward from upright. A thigh or an upper arm is
measured from straight down, forward positive; a knee folds the shin back by its angle, an elbow folds
the forearm forward by its angle."""
import math

from art_kit import r2

SILHOUETTE = "#07040c"
RIM = "#a8ecff70"  # the soft edge light round the figure
EYE = "#eaffff"
SCARF = "#ffb35c"
SWOOSH = "#a8ecff"
FEET_Y = -0.75
HILT = (0.16, 0.04)

THIGH, SHIN, UPPER, FORE, TORSO = 0.34, 0.33, 0.25, 0.24, 0.46


def down(a):
    """The unit vector at `a` degrees from straight down, forward positive."""
    r = math.radians(a)
    return (math.sin(r), -math.cos(r))


def add(p, v, s=1.0):
    return (p[0] + v[0] * s, p[1] + v[1] * s)


def capsule(a, b, ra, rb, steps=6):
    """A limb from `a` (radius ra) to `b` (radius rb), rounded at both ends, as polygon points."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    ang = math.atan2(dy, dx)
    pts = []
    for i in range(steps + 1):  # the far cap, from one side round the end to the other
        t = ang - math.pi / 2 + math.pi * i / steps
        pts.append((b[0] + rb * math.cos(t), b[1] + rb * math.sin(t)))
    for i in range(steps + 1):  # the near cap
        t = ang + math.pi / 2 + math.pi * i / steps
        pts.append((a[0] + ra * math.cos(t), a[1] + ra * math.sin(t)))
    return pts


def ellipse_pts(c, rx, ry, rot, steps=14):
    cr, sr = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    out = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        x, y = rx * math.cos(t), ry * math.sin(t)
        out.append((c[0] + x * cr - y * sr, c[1] + x * sr + y * cr))
    return out


def reach(shoulder, target):
    """Two-bone reach of the near arm: the elbow (out behind, below the line to the hand) and the hand."""
    dx, dy = target[0] - shoulder[0], target[1] - shoulder[1]
    full = max(1e-6, math.hypot(dx, dy))
    d = min(full, UPPER + FORE - 1e-3)
    base = math.atan2(dy, dx)
    inner = math.acos(max(-1.0, min(1.0, (UPPER ** 2 + d ** 2 - FORE ** 2) / (2 * UPPER * d))))
    a1 = base - inner
    elbow = (shoulder[0] + UPPER * math.cos(a1), shoulder[1] + UPPER * math.sin(a1))
    return elbow, (shoulder[0] + dx * d / full, shoulder[1] + dy * d / full)


def figure(pose):
    """The figure's parts (lists of points, circles) for one pose, before it is placed on the ground."""
    lean = pose.get("lean", 0)
    hip = (0.0, -0.1)
    up = (math.sin(math.radians(lean)), math.cos(math.radians(lean)))
    fwd = (up[1], -up[0])
    shoulder = add(hip, up, TORSO * 0.86)
    neck = add(hip, up, TORSO)
    tilt = lean + pose.get("head", 0)
    head_up = (math.sin(math.radians(tilt)), math.cos(math.radians(tilt)))
    head_fwd = (head_up[1], -head_up[0])
    head = add(add(neck, head_up, 0.15), head_fwd, 0.02)
    polys, circles = [], []

    def leg(thigh, knee):
        k = add(hip, down(thigh), THIGH)
        ankle = add(k, down(thigh - knee), SHIN)
        shin_dir = down(thigh - knee)
        toe_dir = (-shin_dir[1], shin_dir[0])  # perpendicular to the shin, pointing forward
        if toe_dir[0] < 0:
            toe_dir = (-toe_dir[0], -toe_dir[1])
        polys.append(capsule(hip, k, 0.085, 0.068))
        polys.append(capsule(k, ankle, 0.066, 0.045))
        polys.append([add(ankle, shin_dir, -0.05), add(add(ankle, toe_dir, 0.14), shin_dir, 0.02),
                      add(ankle, shin_dir, 0.045), add(ankle, toe_dir, -0.05)])
        return ankle

    def arm(upper, elbow_bend):
        e = add(shoulder, down(upper), UPPER)
        hand = add(e, down(upper + elbow_bend), FORE)
        polys.append(capsule(shoulder, e, 0.058, 0.048))
        polys.append(capsule(e, hand, 0.046, 0.04))
        circles.append((hand, 0.05))

    far_leg, near_leg = pose["legs"]
    far_arm = pose["arm"]
    feet = [leg(*far_leg)]
    arm(*far_arm)
    # the coat: shoulders to hips, its tail flaring behind
    flare = pose.get("flare", 0.18)
    polys.append([add(shoulder, fwd, 0.12), add(add(shoulder, fwd, -0.13), up, 0.02), add(hip, fwd, -0.14),
                  add(add(hip, fwd, -0.14 - flare), up, -0.2 - flare * 0.3), add(add(hip, fwd, -0.02), up, -0.16),
                  add(hip, fwd, 0.13)])
    # the hood: round over the head, its point trailing back, its cowl down to the neck
    circles.append((head, 0.135))
    polys.append([add(add(head, head_up, 0.12), head_fwd, -0.02), add(add(head, head_up, 0.0), head_fwd, -0.27),
                  add(add(head, head_up, -0.07), head_fwd, -0.12), add(neck, head_fwd, -0.08), add(neck, head_fwd, 0.06),
                  add(head, head_fwd, 0.06)])
    feet.append(leg(*near_leg))
    elbow, hand = reach(shoulder, pose.get("hand", HILT))
    polys.append(capsule(shoulder, elbow, 0.058, 0.048))
    polys.append(capsule(elbow, hand, 0.046, 0.04))
    circles.append((hand, 0.05))
    eye = add(add(head, head_fwd, 0.08), head_up, 0.02)
    return {"polys": polys, "circles": circles, "eye": eye, "neck": neck, "head": head, "hip": hip,
            "up": up, "feet": feet}


def bounds(fig):
    xs, ys = [], []
    for p in fig["polys"]:
        xs += [q[0] for q in p]
        ys += [q[1] for q in p]
    for c, r in fig["circles"]:
        xs += [c[0] - r, c[0] + r]
        ys += [c[1] - r, c[1] + r]
    return min(xs), min(ys), max(xs), max(ys)


def place(fig, dy):
    move = lambda p: (p[0], p[1] + dy)
    fig["polys"] = [[move(q) for q in p] for p in fig["polys"]]
    fig["circles"] = [(move(c), r) for c, r in fig["circles"]]
    for k in ("eye", "neck", "head", "hip"):
        fig[k] = move(fig[k])
    fig["feet"] = [move(f) for f in fig["feet"]]


def swoosh(start, end, inner=0.54, outer=0.64, steps=16):
    """A crescent of light round the tucked figure, from `start` to `end` degrees, tapered at its tips:
    the double jump's turn is drawn as this streak round a body that stays upright."""
    out, inn = [], []
    for i in range(steps + 1):
        t = i / steps
        a = math.radians(start + (end - start) * t)
        taper = math.sin(math.pi * t) ** 0.7
        r_in = outer - (outer - inner) * taper
        out.append((outer * math.cos(a), outer * math.sin(a)))
        inn.append((r_in * math.cos(a), r_in * math.sin(a)))
    return out + inn[::-1]


def blunt(points, limit=60, cut=0.03):
    """The outline with each corner sharper than `limit` degrees cut off `cut` from its tip, for the
    rim light: a glow mitred round a sharp tip would otherwise shoot out in a long spike."""
    out = []
    n = len(points)
    for i, p in enumerate(points):
        a, b = points[i - 1], points[(i + 1) % n]
        u = (a[0] - p[0], a[1] - p[1])
        v = (b[0] - p[0], b[1] - p[1])
        lu, lv = math.hypot(*u), math.hypot(*v)
        if lu < 1e-6 or lv < 1e-6:
            out.append(p)
            continue
        angle = math.degrees(math.acos(max(-1.0, min(1.0, (u[0] * v[0] + u[1] * v[1]) / (lu * lv)))))
        if angle >= limit:
            out.append(p)
            continue
        c = min(cut, lu / 3, lv / 3)
        out.append((p[0] + u[0] / lu * c, p[1] + u[1] / lu * c))
        out.append((p[0] + v[0] / lv * c, p[1] + v[1] / lv * c))
    return out


def sprite_doc(pose):
    """The sprite of one pose: every part's rim light first, then the solid parts over all of them (so
    no rim shows inside the figure where parts overlap), then the eye and the scarf's knot."""
    fig = figure(pose)
    x0, y0, x1, y1 = bounds(fig)
    if pose.get("ground", False):
        place(fig, FEET_Y + pose.get("lift", 0) - min(f[1] for f in fig["feet"]) + 0.045)
        # a foot is drawn round its ankle: bring the lowest drawn point onto the ground
        place(fig, FEET_Y + pose.get("lift", 0) - bounds(fig)[1])
    else:
        place(fig, pose.get("centre", 0.0) - (y0 + y1) / 2)
    shapes = []
    if "swoosh" in pose:
        a, b = pose["swoosh"]
        c = (fig["hip"][0] + 0.05, fig["hip"][1] + 0.12)
        pts = [(c[0] + x, c[1] + y) for x, y in swoosh(a, b)]
        shapes.append({"type": "polygon", "points": [[r2(x), r2(y)] for x, y in pts],
                       "fill": {"type": "linear", "from": SWOOSH + "00", "to": SWOOSH + "80", "angle": pose.get("swooshAngle", 0)},
                       "glow": {"width": 0.06, "color": SWOOSH + "40"}})
    rim = {"width": 0.09, "color": RIM}
    clear = SILHOUETTE + "00"
    for p in fig["polys"]:
        shapes.append({"type": "polygon", "points": [[r2(x), r2(y)] for x, y in blunt(p)], "fill": clear, "glow": rim})
    for c, r in fig["circles"]:
        shapes.append({"type": "circle", "center": [r2(c[0]), r2(c[1])], "radius": r2(r), "fill": clear, "glow": rim})
    for p in fig["polys"]:
        shapes.append({"type": "polygon", "points": [[r2(x), r2(y)] for x, y in p], "fill": SILHOUETTE})
    for c, r in fig["circles"]:
        shapes.append({"type": "circle", "center": [r2(c[0]), r2(c[1])], "radius": r2(r), "fill": SILHOUETTE})
    n = fig["neck"]
    shapes.append({"type": "polygon", "points": [[r2(x), r2(y)] for x, y in ellipse_pts(n, 0.085, 0.05, pose.get("lean", 0) * -1)],
                   "fill": SCARF, "glow": {"width": 0.05, "color": SCARF + "80"}})
    e = fig["eye"]
    shapes.append({"type": "circle", "center": [r2(e[0]), r2(e[1])], "radius": 0.045, "fill": EYE,
                   "glow": {"width": 0.1, "color": EYE + "a0"}})
    return {"pivot": [0, 0], "shapes": shapes}, fig


def run_pose(k, frames=8):
    """Frame k of the run: the near leg at phase 2 pi k / frames, the far leg half a stride on."""
    def leg(phi):
        thigh = 14 + 44 * math.sin(phi)
        knee = 16 + 88 * max(0.0, math.cos(phi + 0.35)) ** 2
        return (thigh, knee)
    phi = 2 * math.pi * k / frames
    return {"lean": 15, "head": -8, "ground": True, "lift": 0.03 * max(0.0, math.sin(2 * phi + 0.6)),
            "legs": [leg(phi + math.pi), leg(phi)], "arm": (8 + 52 * math.sin(phi), 75), "flare": 0.24}


RUN_FRAMES = 8
# The poses by name; each becomes sprites/hero/pose/<name>.json (the standing one is sprites/hero/orvalen.json).
POSES = {
    "stand": {"lean": 3, "head": -4, "ground": True, "legs": [(-6, 8), (6, 6)], "arm": (8, 20), "flare": 0.1},
    **{f"run{k}": run_pose(k, RUN_FRAMES) for k in range(RUN_FRAMES)},
    # off the ground: the push, then the rise with a knee up
    "jump0": {"lean": 10, "head": -6, "legs": [(-22, 12), (62, 95)], "arm": (125, 25), "flare": 0.28, "centre": -0.02},
    "jump1": {"lean": 5, "head": -4, "legs": [(-4, 40), (42, 75)], "arm": (150, 15), "flare": 0.22, "centre": 0.0},
    # the double jump: gather, tuck, turn (the streak goes round, the figure stays upright), open
    "tuck0": {"lean": 16, "head": 4, "legs": [(72, 110), (88, 104)], "arm": (60, 70), "flare": 0.12, "centre": 0.08},
    "tuck1": {"lean": 32, "head": 14, "legs": [(104, 140), (116, 146)], "arm": (78, 100), "flare": 0.06,
              "centre": 0.1, "swoosh": (170, 320), "swooshAngle": 180},
    "tuck2": {"lean": 38, "head": 16, "legs": [(108, 142), (118, 148)], "arm": (82, 105), "flare": 0.04,
              "centre": 0.1, "swoosh": (250, 420), "swooshAngle": 90},
    "tuck3": {"lean": 28, "head": 10, "legs": [(98, 130), (110, 136)], "arm": (90, 80), "flare": 0.08,
              "centre": 0.1, "swoosh": (340, 500), "swooshAngle": 0},
    "tuck4": {"lean": 10, "head": -2, "legs": [(12, 34), (46, 44)], "arm": (125, 25), "flare": 0.2, "centre": 0.02},
    # falling: legs reaching down, the free arm up for balance, two frames that alternate
    "fall0": {"lean": -4, "head": 6, "legs": [(6, 48), (28, 30)], "arm": (105, 30), "flare": 0.3, "centre": 0.0},
    "fall1": {"lean": -2, "head": 4, "legs": [(10, 40), (24, 36)], "arm": (122, 22), "flare": 0.34, "centre": 0.0},
    # the landing's crouch (the animator squashes it further)
    "land0": {"lean": 26, "head": -14, "ground": True, "legs": [(44, 104), (74, 112)], "arm": (40, 55), "flare": 0.3},
    # struck: thrown back (the death animation then topples and fades him)
    "hurt": {"lean": -16, "head": -24, "ground": True, "legs": [(10, 22), (32, 44)], "arm": (140, 30), "flare": 0.3},
    # the goal: the free arm raised
    "cheer": {"lean": 0, "head": -10, "ground": True, "legs": [(-6, 6), (8, 6)], "arm": (172, 4), "flare": 0.1},
}


def pose_path(name):
    return "sprites/hero/orvalen" if name == "stand" else f"sprites/hero/pose/{name}"
