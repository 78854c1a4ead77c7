#!/usr/bin/env python3
"""Writes the witch of the City of Rain and everything her fight uses: her sprites (a dark silhouette on
a broom, lit by the cold blue of the city's neon), her animation controller, her glowing water bullets
with their trails and their flight, the six bullet-set templates A to F, the bursts, and her sounds.

Coordinates of the fight: the witch and the bullet sets ride with the camera, so their positions are in
the camera's frame, where the hero runs at x -5 (the camera keeps 5 units ahead of him) with his feet at
-3.5 and his head at -2.0. A low bullet (y -2.9) must be jumped, a middle one (y -1.75) passes over a
hero who stays down, an upper one (y -0.6) over a single jump, so a wall of all three takes both jumps.
Every bullet shows for at least 1.5 game seconds before it reaches the hero, and its contact circle
(0.26) sits inside the drop drawn (0.3). Run it after a change and commit the JSON it writes;
`--check` exits 1 when a file is stale."""
import json
import math
import sys

import art_kit as kit

ASSETS = kit.ASSETS
# Physics layers by name: assets/settings/physics.json is the one place that numbers them.
LAYERS = {layer["name"]: int(number) for number, layer in json.loads(
    (ASSETS / "settings/physics.json").read_text())["layers"].items()}
INK = "#04060d"        # the silhouette, a shade darker than the city's nearest towers
RIM = "#7fe0ff"        # the city's cold edge light
GLOW = "#52f0e0"       # her accent: the staff's light, her eyes, the ward
WATER = "#bff6ff"

# The fight's geometry in the camera's frame.
HOME = (5.3, -1.9)     # where she hovers, at the right of the view (inside it at 4:3 too)
STRIKE = (-3.3, -2.3)  # where her swoop ends, inside the reach of the hero's sword
BOX = (1.0, 1.8)       # her contact box, inside the cloak drawn
LOW, MID, UPPER = -2.9, -1.75, -0.6
BULLET_SPEED = 8.0     # units per game second toward the hero, in the camera's frame
BULLET_HOLD = 0.45     # a bullet gathers at its anchor this long before it flies
LATE_HOLD = 0.95       # ... and a late one this long


def write(rel, doc):
    kit.write(ASSETS / rel, doc)


poly, circle, r3 = kit.poly, kit.circle, kit.r2


def sprite(name, shapes):
    write(f"sprites/raincity/{name}.json", {"pivot": [0, 0], "shapes": shapes})


# ---- sprites -------------------------------------------------------------------------------------

def sprites():
    # The cloak: a hooded figure seated side-saddle, facing left toward the hero, its hem torn into
    # points that stream back to the right in the wind.
    hem = [(0.55, -0.55), (0.78, -0.78), (0.5, -0.66), (0.62, -0.95), (0.3, -0.74), (0.22, -0.98),
           (0.02, -0.72), (-0.14, -0.9), (-0.26, -0.62)]
    cloak = [(-0.3, 0.42), (-0.42, 0.1), (-0.44, -0.3), (-0.26, -0.62)] + hem[::-1][1:] + [
        (0.55, -0.55), (0.62, -0.1), (0.4, 0.35), (0.16, 0.6)]
    hat = [(-0.52, 0.52), (0.52, 0.6), (0.18, 0.66), (0.34, 1.05), (0.6, 1.3), (0.2, 1.18), (0.02, 0.9), (-0.16, 0.64)]
    sprite("witch_cloak", [
        poly(cloak, INK, glow={"width": 0.12, "color": RIM + "70"}),
        circle(-0.06, 0.56, 0.26, INK),
        poly(hat, INK, glow={"width": 0.1, "color": RIM + "60"}),
        poly([(-0.5, 0.52), (0.52, 0.6), (0.5, 0.64), (-0.48, 0.57)], RIM + "90"),  # the hat's lit brim
        poly([(-0.44, 0.1), (-0.78, -0.08), (-0.84, -0.16), (-0.7, -0.14), (-0.38, -0.04)], INK),  # the arm
    ])
    sprite("witch_eyes", [circle(-0.2, 0.52, 0.045, GLOW, glow={"width": 0.09, "color": GLOW + "c0"}),
                          circle(-0.05, 0.54, 0.04, GLOW, glow={"width": 0.08, "color": GLOW + "a0"})])
    broom = [(-0.9, -0.62), (0.7, -0.74), (0.72, -0.68), (-0.9, -0.56)]
    bristles = [(0.66, -0.6), (1.32, -0.42), (1.5, -0.66), (1.36, -0.96), (0.68, -0.82)]
    sprite("witch_broom", [poly(broom, INK), poly(bristles, INK, glow={"width": 0.08, "color": RIM + "50"}),
                           poly([(0.68, -0.66), (0.78, -0.62), (0.8, -0.84), (0.7, -0.82)], RIM + "a0")])
    sprite("witch_staff", [
        poly([(-0.86, -0.2), (-0.8, -0.2), (-0.72, 0.62), (-0.78, 0.62)], INK),
        circle(-0.75, 0.72, 0.13, {"type": "radial", "inner": "#ffffff", "outer": GLOW},
               glow={"width": 0.32, "color": GLOW + "b0"})])
    # The ward she raises while she casts: a thin ring of light around her.
    ring = []
    for i in range(32):
        a0, a1 = 2 * math.pi * i / 32, 2 * math.pi * (i + 1.05) / 32
        ring.append(poly([(1.15 * math.cos(a0), 1.3 * math.sin(a0)), (1.15 * math.cos(a1), 1.3 * math.sin(a1)),
                          (1.07 * math.cos(a1), 1.22 * math.sin(a1)), (1.07 * math.cos(a0), 1.22 * math.sin(a0))],
                         GLOW + "70"))
    sprite("witch_ward", ring)
    # A drop flying left, its tail streaming back to the right.
    tail = [(0.05, 0.29), (0.62, 0.04), (0.66, 0), (0.62, -0.04), (0.05, -0.29)]
    sprite("water_bullet", [poly(tail, "#5fc8ffd0", glow={"width": 0.16, "color": "#7fe0ff70"}),
                            circle(0, 0, 0.3, {"type": "radial", "inner": "#ffffff", "outer": "#4ab8f5"},
                                   glow={"width": 0.26, "color": "#7fe0ffa0"}),
                            circle(-0.08, 0.09, 0.08, "#ffffffd0")])


# ---- particles and effects -----------------------------------------------------------------------

def particles():
    write("particles/witch_bullet_trail.json", {
        "duration": 1, "looping": True, "emissionRate": 45, "lifetime": [0.18, 0.34], "startSpeed": [0.1, 0.5],
        "startSize": [0.12, 0.26], "startColor": "#9fe8ff", "gravity": [0, -0.6],
        "shape": {"type": "circle", "radius": 0.16},
        "colorOverLife": [{"t": 0, "color": "#ffffffc0"}, {"t": 1, "color": "#7fe0ff00"}],
        "sizeOverLife": [{"t": 0, "value": 1.0}, {"t": 1, "value": 0.3}],
        "space": "world", "maxParticles": 24})
    write("particles/witch_cast.json", {
        "duration": 0.4, "looping": False, "emissionRate": 0, "bursts": [{"time": 0, "count": 18}],
        "lifetime": [0.3, 0.6], "startSpeed": [0.6, 2.0], "startSize": [0.08, 0.18], "startColor": GLOW,
        "gravity": [0, 0.8], "shape": {"type": "circle", "radius": 0.2},
        "colorOverLife": [{"t": 0, "color": "#ffffffe0"}, {"t": 1, "color": "#52f0e000"}],
        "sizeOverLife": [{"t": 0, "value": 1.0}, {"t": 1, "value": 0.4}],
        "space": "local", "maxParticles": 24})
    write("particles/witch_burst.json", {
        "duration": 0.6, "looping": False, "emissionRate": 0, "bursts": [{"time": 0, "count": 60},
                                                                         {"time": 0.25, "count": 30}],
        "lifetime": [0.5, 1.3], "startSpeed": [1.5, 7.0], "startSize": [0.1, 0.36], "startColor": WATER,
        "gravity": [0, -4.0], "shape": {"type": "circle", "radius": 0.5},
        "colorOverLife": [{"t": 0, "color": "#ffffffff"}, {"t": 0.3, "color": "#7fe0ffe0"},
                          {"t": 0.7, "color": "#52f0e080"}, {"t": 1, "color": "#16263d00"}],
        "sizeOverLife": [{"t": 0, "value": 0.6}, {"t": 0.5, "value": 1.3}, {"t": 1, "value": 1.7}],
        "space": "world", "maxParticles": 96})


# ---- the witch's animations ----------------------------------------------------------------------

def keys(*pairs):
    return [{"time": r3(t), "value": v if isinstance(v, (bool, str, list)) else r3(v)} for t, v in pairs]


def curve(path, prop, *pairs, interpolation=None):
    c = {"path": path, "property": prop, "keys": keys(*pairs)}
    if interpolation:
        c["interpolation"] = interpolation
    return c


def at_home(length, bob=True):
    """Her root at home for the whole clip, and the body bobbing on the broom."""
    curves = [curve("", "position.x", (0, HOME[0])), curve("", "position.y", (0, HOME[1]))]
    if bob:
        curves.append(curve("Body", "position.y", (0, 0), (length / 2, 0.14), (length, 0)))
    return curves


def body_pose(rotation=0, scale=1):
    return [curve("Body", "rotation", (0, rotation)), curve("Body", "scale.x", (0, scale)),
            curve("Body", "scale.y", (0, scale))]


PARTS = ["Body/Broom", "Body/Cloak", "Body/Staff", "Body/Eyes"]


def opaque(alpha=1.0):
    return [curve(p, "color", (0, [1, 1, 1, alpha])) for p in PARTS]


def collider(on):
    return [curve("", "BoxCollider2D.enabled", (0, on))]


def ward(on):
    return [curve("Ward", "active", (0, on))]


# The attack, in game seconds: she raises her staff and casts behind her ward (0 to 0.5), hovers while
# her bullets fly (to 2.4), swoops down to the hero (to 2.75), lingers within his sword's reach (to
# 3.3) and flies back (to 3.6). She can be hit only while she is out of her ward: in the swoop and the
# linger, and at home between attacks.
SWOOP, LINGER, BACK, END = 2.4, 2.75, 3.3, 3.6


def witch_controller():
    states = [
        {"name": "hidden", "clip": {"length": 1, "loop": True, "curves":
            at_home(1, bob=False) + body_pose(0, 0.01) + opaque(0) + collider(False) + ward(False)}},
        {"name": "show", "clip": {"length": 1.0, "loop": False, "curves":
            at_home(1, bob=False) + collider(False) + ward(False)
            + [curve("Body", "scale.x", (0, 0.2), (0.55, 1.15), (0.8, 1)),
               curve("Body", "scale.y", (0, 0.2), (0.55, 1.15), (0.8, 1)),
               curve("Body", "rotation", (0, -25), (0.55, 6), (0.8, 0))]
            + [curve(p, "color", (0, [1, 1, 1, 0]), (0.45, [1, 1, 1, 1])) for p in PARTS]
            + [curve("Cast", "active", (0, False), (0.02, True))],
            "events": [{"time": 0, "operation": "PlaySound", "argument": "witch_attack"},
                       {"time": 1.0, "operation": "Homing"}]}},
        {"name": "idle", "clip": {"length": 1.6, "loop": True, "curves":
            at_home(1.6) + body_pose() + opaque() + collider(True) + ward(False)
            + [curve("Cast", "active", (0, False))]}},
        {"name": "attack", "clip": {"length": END, "loop": False, "curves": [
            curve("", "position.x", (0, HOME[0]), (SWOOP, HOME[0]), (LINGER, STRIKE[0]), (BACK, STRIKE[0]),
                  (END, HOME[0])),
            curve("", "position.y", (0, HOME[1]), (SWOOP, HOME[1]), (SWOOP + 0.2, STRIKE[1] - 0.3),
                  (LINGER, STRIKE[1]), (BACK, STRIKE[1]), (END, HOME[1])),
            curve("Body", "position.y", (0, 0), (0.25, 0.3), (0.5, 0), (SWOOP, 0.1), (LINGER, 0),
                  (BACK, 0.12), (END, 0)),
            curve("Body", "rotation", (0, 0), (0.2, 14), (0.5, 0), (SWOOP, -8), (SWOOP + 0.15, -22),
                  (LINGER, -6), (LINGER + 0.25, 10), (BACK, 0), (END, 0)),
            curve("Body", "scale.x", (0, 1)), curve("Body", "scale.y", (0, 1)),
            curve("", "BoxCollider2D.enabled", (0, False), (SWOOP, True), (BACK, False)),
            curve("Ward", "active", (0, True), (SWOOP, False)),
            curve("Cast", "active", (0, False), (0.05, True), (1.2, False)),
        ] + opaque(), "events": [{"time": 0.05, "operation": "PlaySound", "argument": "witch_attack"}]}},
        # Hit at home: a shudder where she is.
        {"name": "hurt", "clip": {"length": 0.45, "loop": False, "curves":
            at_home(0.45, bob=False) + collider(True) + ward(False) + opaque()
            + [curve("Body", "rotation", (0, 0), (0.06, 16), (0.14, -12), (0.24, 7), (0.34, -3), (0.45, 0)),
               curve("Body", "scale.x", (0, 1.12), (0.2, 0.95), (0.45, 1)),
               curve("Body", "scale.y", (0, 0.88), (0.2, 1.04), (0.45, 1))],
            "events": [{"time": 0, "operation": "PlaySound", "argument": "witch_hurt"}]}},
        # Hit in her swoop: she is knocked back and flies home behind her ward.
        {"name": "hurtSwoop", "clip": {"length": 0.7, "loop": False, "curves": [
            curve("", "position.x", (0, STRIKE[0]), (0.15, STRIKE[0] + 1.2), (0.7, HOME[0])),
            curve("", "position.y", (0, STRIKE[1]), (0.15, STRIKE[1] + 0.6), (0.7, HOME[1])),
            curve("Body", "rotation", (0, 0), (0.08, 24), (0.3, 10), (0.7, 0)),
            curve("Body", "scale.x", (0, 1)), curve("Body", "scale.y", (0, 1)),
            curve("", "BoxCollider2D.enabled", (0, False)), curve("Ward", "active", (0, False), (0.25, True))]
            + opaque(), "events": [{"time": 0, "operation": "PlaySound", "argument": "witch_hurt"}]}},
        # The fifth hit: she spins, bursts into rain and fades; the game slows for the moment.
        {"name": "dead", "clip": {"length": 1.6, "loop": False, "curves":
            collider(False) + ward(False)
            + [curve("Body", "rotation", (0, 0), (0.5, -140), (1.2, -300)),
               curve("Body", "scale.x", (0, 1.2), (0.3, 1), (1.2, 0.5)),
               curve("Body", "scale.y", (0, 1.2), (0.3, 1), (1.2, 0.5)),
               curve("Body", "position.y", (0, 0), (0.4, 0.5), (1.2, -1.6)),
               curve("Burst", "active", (0, False), (0.02, True))]
            + [curve(p, "color", (0, [1, 1, 1, 1]), (0.6, [1, 1, 1, 0.9]), (1.2, [1, 1, 1, 0])) for p in PARTS],
            "events": [{"time": 0, "operation": "BossDeath"},
                       {"time": 0, "operation": "PlaySound", "argument": "witch_death"}]}},
    ]
    transitions = [
        {"from": "any", "to": "dead", "conditions": [{"parameter": "Dead"}]},
        {"from": "hidden", "to": "show", "conditions": [{"parameter": "Showing"}]},
        {"from": "attack", "to": "hurtSwoop", "conditions": [{"parameter": "Hurt"}]},
        {"from": "idle", "to": "hurt", "conditions": [{"parameter": "Hurt"}]},
        {"from": "show", "to": "attack", "conditions": [{"parameter": "Attack"}]},
        {"from": "idle", "to": "attack", "conditions": [{"parameter": "Attack"}]},
        {"from": "hurt", "to": "idle", "exitTime": 1},
        {"from": "hurtSwoop", "to": "idle", "exitTime": 1},
        {"from": "attack", "to": "idle", "exitTime": 1},
        {"from": "show", "to": "idle", "exitTime": 1},
    ]
    write("Resources/Animations/Witch.controller.json", {
        "parameters": [{"name": n, "type": "trigger"} for n in ("Showing", "Attack", "Hurt", "Dead")],
        "defaultState": "hidden", "states": states, "transitions": transitions})


def witch_object():
    """The witch as the level holds her: inactive, riding with the camera (tools/levels/witch_fight.py
    hangs her on it and sets her bullet sets)."""
    def part(name, stem, order):
        return {"id": "witch" + name, "name": name,
                "components": [{"type": "SpriteRenderer", "sprite": f"sprites/raincity/{stem}",
                                "sortingLayerName": "Default", "sortingOrder": order}]}
    body = {"name": "Body", "children": [part("Broom", "witch_broom", 17), part("Cloak", "witch_cloak", 18),
                                          part("Staff", "witch_staff", 19), part("Eyes", "witch_eyes", 20)]}
    effect = lambda name, particles, order, position=(0, 0): {  # noqa: E731
        "name": name, "active": False, "transform": {"position": [position[0], position[1], 0]},
        "components": [{"type": "ParticleSystem", "def": f"particles/{particles}.json", "playOnAwake": True,
                        "sortingLayerName": "Default", "sortingOrder": order}]}
    return {
        "id": "witch", "name": "Witch", "tag": "Boss", "layer": LAYERS["Enemy"], "active": False,
        "transform": {"position": [HOME[0], HOME[1], 0]},
        "components": [
            {"type": "BoxCollider2D", "size": list(BOX), "offset": [0, -0.05], "isTrigger": True},
            {"type": "Witch", "isHarm": False, "bulletSet": [f"Prefabs/Enemies/WitchBulletSet{p}" for p in "ABCDEF"],
             "sprites": [{"ref": "witch" + n, "component": "SpriteRenderer"} for n in ("Broom", "Cloak", "Staff", "Eyes")]},
            {"type": "Animator", "controller": "Animations/Witch"},
            {"type": "AnimationSound"}],
        "children": [
            body,
            {"name": "Ward", "active": False, "components": [
                {"type": "SpriteRenderer", "sprite": "sprites/raincity/witch_ward", "sortingLayerName": "Default",
                 "sortingOrder": 21}]},
            effect("Cast", "witch_cast", 22, (-0.75, 0.72)),
            effect("Burst", "witch_burst", 24),
        ]}


# ---- bullets and their sets ----------------------------------------------------------------------

def bullet(name, hold):
    """A water bullet: harmful to the hero (an Enemy with isHarm, not tagged, so the sword and the light
    ball pass it), gathering at its anchor for `hold` seconds and then flying toward the hero."""
    fly = 18.0 / BULLET_SPEED
    write(f"Resources/Animations/{name}.controller.json", {
        "parameters": [], "defaultState": "fly", "states": [{"name": "fly", "clip": {
            "length": r3(hold + fly), "loop": False, "curves": [
                curve("", "position.x", (0, 0), (hold, 0), (hold + fly, -18.0)),
                curve("", "scale.x", (0, 0.2), (hold * 0.8, 1.15), (hold, 1)),
                curve("", "scale.y", (0, 0.2), (hold * 0.8, 1.15), (hold, 1)),
                curve("Trail", "active", (0, False), (hold, True))]}}],
        "transitions": []})
    write(f"Resources/Prefabs/Enemies/{name}.json", {
        "name": name, "layer": LAYERS["Enemy"],
        "components": [{"type": "CircleCollider2D", "radius": 0.26, "isTrigger": True},
                       {"type": "Enemy", "isHarm": True},
                       {"type": "Animator", "controller": f"Animations/{name}"}],
        "children": [
            {"name": "Trail", "active": False, "components": [
                {"type": "ParticleSystem", "def": "particles/witch_bullet_trail.json", "playOnAwake": True,
                 "sortingLayerName": "Default", "sortingOrder": 23}]},
            {"name": "Drop", "components": [
                {"type": "SpriteRenderer", "sprite": "sprites/raincity/water_bullet", "sortingLayerName": "Default",
                 "sortingOrder": 24}]}]})


# Each set: three anchors (x, y) in the camera's frame and the bullet at each (None: the slot is empty).
# A: three low drops in a row, one jump.   B: a low drop and a late one (B empty): a jump, then the
# second jump or a landing and a jump.   C: two middle drops to stay under, then a late low one.
# D: a low and a middle drop together, one high jump.   E: a wall of three, both jumps.
# F: two low drops and a late low one.
SETS = {
    "A": [((4.6, LOW), "WitchWaterBullet"), ((5.6, LOW), "WitchWaterBullet"), ((6.6, LOW), "WitchWaterBullet")],
    "B": [((4.8, LOW), "WitchWaterBullet"), ((5.8, MID), None), ((4.8, LOW), "WitchWaterBulletLate")],
    "C": [((4.6, MID), "WitchWaterBullet"), ((6.2, MID), "WitchWaterBullet"), ((5.0, LOW), "WitchWaterBulletLate")],
    "D": [((5.0, LOW), "WitchWaterBullet"), ((5.0, MID), "WitchWaterBullet"), ((6.6, UPPER), None)],
    "E": [((5.0, LOW), "WitchWaterBullet"), ((5.0, MID), "WitchWaterBullet"), ((5.0, UPPER), "WitchWaterBullet")],
    "F": [((4.4, LOW), "WitchWaterBullet"), ((5.4, LOW), "WitchWaterBullet"), ((4.9, LOW), "WitchWaterBulletLate")],
}


def bullet_sets():
    for letter, slots in SETS.items():
        name = f"WitchBulletSet{letter}"
        comp = {"type": "WaterBulletSet"}
        for key, (_, template) in zip(("objectA", "objectB", "objectC"), slots):
            if template:
                comp[key] = f"Prefabs/Enemies/{template}"
        write(f"Resources/Prefabs/Enemies/{name}.json", {
            "name": name, "components": [comp],
            "children": [{"name": f"Anchor{k}", "transform": {"position": [x, y, 0]}}
                         for k, ((x, y), _) in zip("ABC", slots)]})


def witch_fight_doc():
    """The witch object, written beside the templates for the level script to read."""
    write("Resources/Prefabs/Enemies/Witch.json", witch_object())


def main():
    sprites()
    particles()
    witch_controller()
    bullet("WitchWaterBullet", BULLET_HOLD)
    bullet("WitchWaterBulletLate", LATE_HOLD)
    bullet_sets()
    witch_fight_doc()
    if kit.STALE:
        print("stale (run tools/art/witch_art.py):\n  " + "\n  ".join(kit.STALE), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
